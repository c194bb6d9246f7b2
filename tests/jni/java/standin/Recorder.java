package standin;

import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;

/** Writes down every call the stand-ins get, in the form the C++ tests compare with. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    /** The name of the method that throws next time it is called ("" for none). */
    public static String failing = "";

    private Recorder() {}

    public static synchronized void record(String cls, String method, Object... args) {
        StringBuilder s = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) s.append(", ");
            s.append(describe(args[i]));
        }
        calls.add(s.append(')').toString());
        if (method.equals(failing)) throw new IllegalStateException(method + " failed");
    }

    static String describe(Object o) {
        if (o == null) return "null";
        if (o instanceof Integer || o instanceof Boolean) return o.toString();
        if (o instanceof String) return "\"" + o + "\"";
        Class<?> c = o.getClass();
        if (Proxy.isProxyClass(c)) return "<" + c.getInterfaces()[0].getName() + ">";
        return "<" + c.getName() + ">";
    }

    public static void failOn(String method) { failing = method; }

    /** Hands a text back unchanged (the bridge's strings both ways). */
    public static String echo(String s) { return s; }

    /** Every call since the last take, one a line, and forgets them. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
