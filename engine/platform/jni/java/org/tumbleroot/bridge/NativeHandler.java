package org.tumbleroot.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

/**
 * The Java half of a proxy made by the game's bridge: every call of the proxy's interface goes to
 * the native handler registered under {@code id}. Object's own methods are answered here, so a
 * proxy can sit in Java collections without calling into the game.
 */
public final class NativeHandler implements InvocationHandler {
    private final long id;

    public NativeHandler(long id) {
        this.id = id;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "hashCode": return System.identityHashCode(proxy);
                case "equals": return proxy == args[0];
                case "toString": return "NativeHandler proxy " + id;
                default: return null;
            }
        }
        return call(id, method.getName(), args == null ? new Object[0] : args);
    }

    private static native Object call(long id, String method, Object[] args);
}
