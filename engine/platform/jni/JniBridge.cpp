/*
 * Calls Java from C++ through reflection, and lets Java call back into C++ through proxies. A call
 * boxes its JavaValue arguments, searches the class's public methods for one that takes them,
 * invokes it and turns the result back into a JavaValue. Going the other way, a proxy's Java
 * handler carries a numeric id, which proxyCall looks up in a process-wide table to find the C++
 * handler. Java exceptions become JavaError on the way out, and C++ exceptions become Java ones on
 * the way back. The constructor must fill the cache of classes and method ids before anything else
 * runs.
 */
#include "engine/platform/jni/JniBridge.h"

#include <map>
#include <mutex>
#include <utility>

namespace eng {
namespace {

/// java.lang.reflect.Modifier.STATIC
constexpr jint kStaticModifier = 0x0008;

// Detaches its thread from the JVM when the thread ends, through the thread_local below. The
// pointer stays null on threads that were attached already, so a thread Java started is not
// detached here.
struct Detacher {
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Detacher tDetacher;

// Gives the JNIEnv of the calling thread, attaching the thread first if the JVM does not know it.
// A JNIEnv belongs to one thread, so it is fetched anew here rather than stored. Returns null on
// failure and does not throw, which lets destructors use it.
JNIEnv* envOf(JavaVM* vm) {
    JNIEnv* e = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
    if (rc == JNI_OK) return e;
    if (rc != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
    // Threads the JVM did not start leave it when they end.
    tDetacher.vm = vm;
    return e;
}

/// Frees every local reference made while it lives.
struct LocalFrame {
    // Must be the env of the thread that made the frame, since local references belong to a
    // thread.
    JNIEnv* e;
    LocalFrame(JNIEnv* env, jint capacity) : e(env) { e->PushLocalFrame(capacity); }
    ~LocalFrame() { e->PopLocalFrame(nullptr); }
};

// Owns one global reference, which stays valid across threads and after the native call that made
// it returns. The class name is taken once at construction, so className() needs no JVM call.
class JniObject : public JavaObject {
public:
    JniObject(JavaVM* vm, jobject global, std::string cls) : vm_(vm), ref_(global), class_(std::move(cls)) {}
    ~JniObject() override {
        // The last JavaRef may go on any thread, so the env is looked up here. Without one the
        // reference is left alone, as a destructor cannot report the failure.
        if (JNIEnv* e = envOf(vm_)) e->DeleteGlobalRef(ref_);
    }
    std::string className() const override { return class_; }
    jobject ref() const { return ref_; }

private:
    JavaVM* vm_;
    jobject ref_;
    std::string class_;
};

// Gives the reference inside a handle without passing on ownership: it is valid only while the
// JavaRef lives. An empty handle, or an object of some other backend, fails the cast and throws.
jobject refOf(const JavaRef& r, const char* what) {
    auto* o = dynamic_cast<JniObject*>(r.get());
    if (!o) throw JavaError(std::string("java.lang.NullPointerException: ") + what + " is not a Java object");
    return o->ref();
}

// Java strings are UTF-16; the game's are UTF-8.
std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is
        // 4. Anything else, such as a stray 0x80, gives 0. That case and a sequence cut off by the
        // end of the string each yield U+FFFD and skip one byte, so the loop always moves on.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
        } else {
            cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
            // Each further byte adds six bits. For E2 82 AC the lead leaves 0x2, then 0x82, then
            // 0x20AC, the euro sign.
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            i += len;
        }
        // Code points past 16 bits become a surrogate pair. 0x1F600 less 0x10000 is 0xF600, whose
        // upper ten bits are 0x3D and lower ten 0x200, giving D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string toUtf8(const jchar* p, jsize n) {
    std::string out;
    for (jsize i = 0; i < n; ++i) {
        char32_t cp = p[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The test on i + 1 keeps a high half at the very end from reading past the
        // buffer, and the ++i consumes the low half.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[++i] - 0xDC00);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// A null string reads as empty. It goes through UTF-16 because JNI's own UTF calls use a modified
// UTF-8, which writes characters beyond U+FFFF as two three-byte halves. The length is passed
// along since the characters need not end in a zero.
std::string fromJString(JNIEnv* e, jstring s) {
    if (!s) return {};
    const jchar* chars = e->GetStringChars(s, nullptr);
    std::string out = toUtf8(chars, e->GetStringLength(s));
    e->ReleaseStringChars(s, chars);
    return out;
}

// Copied out of the table for each call, so the handler can run without the lock. The bridge
// pointer is not owned: the bridge's destructor removes its entries.
struct ProxyEntry {
    JniBridge* bridge;
    JavaBridge::ProxyHandler handler;
};

// The ids only count up from 1, so the id of a removed proxy is not given to a later one. The
// mutex guards both the map and the counter.
struct ProxyTable {
    std::mutex mutex;
    std::map<jlong, ProxyEntry> entries;
    jlong next = 1;
};

ProxyTable& proxies() {
    static ProxyTable t;
    return t;
}

// The native side of the Java handler class's "call" method. It runs on whatever thread Java used
// for the call, so the C++ handler must be ready for that.
jobject JNICALL proxyCall(JNIEnv* e, jclass, jlong id, jstring method, jobjectArray args) {
    ProxyEntry entry{};
    {
        // The lock covers only the lookup. A handler that makes another proxy takes this same
        // mutex in JniBridge::proxy, and would deadlock if it were still held.
        std::lock_guard<std::mutex> lock(proxies().mutex);
        auto it = proxies().entries.find(id);
        if (it != proxies().entries.end()) entry = it->second;
    }
    if (!entry.bridge) {
        // ThrowNew only marks the exception as pending. Java sees it once this function returns,
        // so the return must follow at once.
        e->ThrowNew(e->FindClass("java/lang/IllegalStateException"), "the game no longer answers this proxy");
        return nullptr;
    }
    try {
        JavaArgs values;
        // Java passes a null array, not an empty one, when the interface method takes no
        // arguments.
        jsize n = args ? e->GetArrayLength(args) : 0;
        for (jsize i = 0; i < n; ++i) {
            jobject a = e->GetObjectArrayElement(args, i);
            values.push_back(entry.bridge->toValue(e, a));
            // Objects were given a global reference of their own by toValue, so the local one can
            // go now. Otherwise a long argument list would pile them up until the return.
            e->DeleteLocalRef(a);
        }
        JavaValue r = entry.handler(fromJString(e, method), values);
        return entry.bridge->toJava(e, r);
    } catch (const std::exception& ex) {
        // A C++ failure must not unwind through the JVM's frames: the Java caller gets it.
        e->ThrowNew(e->FindClass("java/lang/RuntimeException"), ex.what());
        return nullptr;
    }
}

}  // namespace

// Classes and method ids looked up once, in the constructor. The classes are global references
// because a method id stays valid only while its class is loaded. A global reference added here
// must also be added to the list in the destructor.
struct JniBridge::Cache {
    jclass objectClass, classClass, stringClass, integerClass, booleanClass, methodClass, fieldClass, proxyClass,
        invocationTargetClass, throwableClass, handlerClass;
    jobject intType, booleanType;
    jmethodID getClass, className, getMethods, getField, getClassLoader, isAssignableFrom, isInstance, isPrimitive;
    jmethodID methodName, parameterTypes, modifiers, methodInvoke, fieldGet, newProxyInstance, handlerInit;
    jmethodID integerValueOf, intValue, booleanValueOf, booleanValue, throwableToString, targetException;
};

namespace {

/// Turns a pending Java exception into a JavaError (the called method's own, not the reflection
/// wrapper's), leaving nothing pending.
void check(JNIEnv* e, const JniBridge::Cache* c = nullptr);

}  // namespace

// For code that may throw: the result is not null, so callers use it unchecked. Destructors use
// envOf instead.
JNIEnv* JniBridge::env() {
    JNIEnv* e = envOf(vm_);
    if (!e) throw JavaError("java.lang.IllegalStateException: this thread cannot attach to the JVM");
    return e;
}

namespace {

void check(JNIEnv* e, const JniBridge::Cache* c) {
    if (!e->ExceptionCheck()) return;
    jthrowable t = e->ExceptionOccurred();
    // Must come before the calls below, since JNI forbids most calls while an exception is
    // pending.
    e->ExceptionClear();
    std::string text = "java.lang.Throwable";
    if (c) {
        jobject shown = t;
        // Method.invoke wraps what the called method threw in an InvocationTargetException.
        // Unwrapping it makes the text name the real failure. If the cause cannot be had, the
        // wrapper itself is shown.
        if (e->IsInstanceOf(t, c->invocationTargetClass)) {
            jobject cause = e->CallObjectMethod(t, c->targetException);
            if (!e->ExceptionCheck() && cause) shown = cause;
            e->ExceptionClear();
        }
        auto s = static_cast<jstring>(e->CallObjectMethod(shown, c->throwableToString));
        // If toString itself throws or gives null, the text stays "java.lang.Throwable". The
        // second exception is cleared, so the caller still gets exactly one JavaError.
        if (!e->ExceptionCheck() && s) text = fromJString(e, s);
        e->ExceptionClear();
        if (s) e->DeleteLocalRef(s);
        if (shown != t) e->DeleteLocalRef(shown);
    } else {
        // Before the bridge has its cache (while it starts): look the method up here.
        jclass th = e->FindClass("java/lang/Throwable");
        jmethodID ts = th ? e->GetMethodID(th, "toString", "()Ljava/lang/String;") : nullptr;
        auto s = ts ? static_cast<jstring>(e->CallObjectMethod(t, ts)) : nullptr;
        if (!e->ExceptionCheck() && s) text = fromJString(e, s);
        e->ExceptionClear();
        if (s) e->DeleteLocalRef(s);
        if (th) e->DeleteLocalRef(th);
    }
    e->DeleteLocalRef(t);
    throw JavaError(text);
}

// The local reference from FindClass would die when control returns to Java, so the cache keeps a
// global one. The check passes no cache because the constructor is still filling it.
jclass globalClass(JNIEnv* e, const char* name) {
    jclass local = e->FindClass(name);
    check(e);
    auto g = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    return g;
}

jmethodID method(JNIEnv* e, jclass cls, const char* name, const char* sig) {
    jmethodID m = e->GetMethodID(cls, name, sig);
    check(e);
    return m;
}

jmethodID staticMethod(JNIEnv* e, jclass cls, const char* name, const char* sig) {
    jmethodID m = e->GetStaticMethodID(cls, name, sig);
    check(e);
    return m;
}

// Reads Integer.TYPE or Boolean.TYPE, the class objects for the primitives int and boolean.
// FindClass cannot look up a primitive, and int.class is a different object from Integer.class.
jobject primitiveType(JNIEnv* e, jclass box) {
    jfieldID f = e->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    check(e);
    jobject local = e->GetStaticObjectField(box, f);
    jobject g = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    return g;
}

}  // namespace

// The order matters: the method ids are looked up on the classes cached before them, and
// primitiveType needs the box classes. The cache is handed to check only at the end, when all of
// it is filled.
JniBridge::JniBridge(JavaVM* vm) : vm_(vm), c_(std::make_unique<Cache>()) {
    JNIEnv* e = env();
    Cache& c = *c_;
    c.objectClass = globalClass(e, "java/lang/Object");
    c.classClass = globalClass(e, "java/lang/Class");
    c.stringClass = globalClass(e, "java/lang/String");
    c.integerClass = globalClass(e, "java/lang/Integer");
    c.booleanClass = globalClass(e, "java/lang/Boolean");
    c.methodClass = globalClass(e, "java/lang/reflect/Method");
    c.fieldClass = globalClass(e, "java/lang/reflect/Field");
    c.proxyClass = globalClass(e, "java/lang/reflect/Proxy");
    c.invocationTargetClass = globalClass(e, "java/lang/reflect/InvocationTargetException");
    c.throwableClass = globalClass(e, "java/lang/Throwable");
    c.handlerClass = globalClass(e, kHandlerClass);
    c.intType = primitiveType(e, c.integerClass);
    c.booleanType = primitiveType(e, c.booleanClass);
    c.getClass = method(e, c.objectClass, "getClass", "()Ljava/lang/Class;");
    c.className = method(e, c.classClass, "getName", "()Ljava/lang/String;");
    c.getMethods = method(e, c.classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    c.getField = method(e, c.classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    c.getClassLoader = method(e, c.classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    c.isAssignableFrom = method(e, c.classClass, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    c.isInstance = method(e, c.classClass, "isInstance", "(Ljava/lang/Object;)Z");
    c.isPrimitive = method(e, c.classClass, "isPrimitive", "()Z");
    c.methodName = method(e, c.methodClass, "getName", "()Ljava/lang/String;");
    c.parameterTypes = method(e, c.methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    c.modifiers = method(e, c.methodClass, "getModifiers", "()I");
    c.methodInvoke =
        method(e, c.methodClass, "invoke", "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;");
    c.fieldGet = method(e, c.fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    c.newProxyInstance = staticMethod(
        e, c.proxyClass, "newProxyInstance",
        "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)Ljava/lang/Object;");
    c.handlerInit = method(e, c.handlerClass, "<init>", "(J)V");
    c.integerValueOf = staticMethod(e, c.integerClass, "valueOf", "(I)Ljava/lang/Integer;");
    c.intValue = method(e, c.integerClass, "intValue", "()I");
    c.booleanValueOf = staticMethod(e, c.booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;");
    c.booleanValue = method(e, c.booleanClass, "booleanValue", "()Z");
    c.throwableToString = method(e, c.throwableClass, "toString", "()Ljava/lang/String;");
    c.targetException = method(e, c.invocationTargetClass, "getTargetException", "()Ljava/lang/Throwable;");
    // Binds the handler class's native "call" to proxyCall. The signature (long, String, Object[])
    // returning Object must agree with proxyCall's parameters and with the Java declaration.
    JNINativeMethod natives[] = {{const_cast<char*>("call"),
                                  const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
                                  reinterpret_cast<void*>(&proxyCall)}};
    e->RegisterNatives(c.handlerClass, natives, 1);
    check(e, c_.get());
}

JniBridge::~JniBridge() {
    {
        // The entries go first: a Java call that looks up its id from here on finds nothing and
        // gets an IllegalStateException, before the cached classes are released.
        std::lock_guard<std::mutex> lock(proxies().mutex);
        for (jlong id : handlers_) proxies().entries.erase(id);
    }
    JNIEnv* e = envOf(vm_);
    if (!e) return;
    Cache& c = *c_;
    for (jobject g : {static_cast<jobject>(c.objectClass), static_cast<jobject>(c.classClass),
                      static_cast<jobject>(c.stringClass), static_cast<jobject>(c.integerClass),
                      static_cast<jobject>(c.booleanClass), static_cast<jobject>(c.methodClass),
                      static_cast<jobject>(c.fieldClass), static_cast<jobject>(c.proxyClass),
                      static_cast<jobject>(c.invocationTargetClass), static_cast<jobject>(c.throwableClass),
                      static_cast<jobject>(c.handlerClass), c.intType, c.booleanType})
        e->DeleteGlobalRef(g);
}

// Converts by the object's runtime class. String, Integer and Boolean are copied out as plain
// values; anything else, a Long for instance, becomes a handle. The caller keeps its local
// reference.
JavaValue JniBridge::toValue(JNIEnv* e, jobject o) {
    const Cache& c = *c_;
    if (!o) return {};
    if (e->IsInstanceOf(o, c.stringClass)) return JavaValue(fromJString(e, static_cast<jstring>(o)));
    if (e->IsInstanceOf(o, c.integerClass)) {
        jint v = e->CallIntMethod(o, c.intValue);
        check(e, &c);
        return JavaValue(static_cast<std::int32_t>(v));
    }
    if (e->IsInstanceOf(o, c.booleanClass)) {
        jboolean v = e->CallBooleanMethod(o, c.booleanValue);
        check(e, &c);
        return JavaValue(v == JNI_TRUE);
    }
    jobject cls = e->CallObjectMethod(o, c.getClass);
    check(e, &c);
    auto name = static_cast<jstring>(e->CallObjectMethod(cls, c.className));
    check(e, &c);
    std::string className = fromJString(e, name);
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(cls);
    // The global reference lets the handle outlive the LocalFrame or native call in which the
    // object arrived.
    return JavaValue(JavaRef(std::make_shared<JniObject>(vm_, e->NewGlobalRef(o), className)));
}

// Returns a local reference that the caller may delete, or null for a null value.
jobject JniBridge::toJava(JNIEnv* e, const JavaValue& v) {
    const Cache& c = *c_;
    jobject out = nullptr;
    if (v.isBool()) out = e->CallStaticObjectMethod(c.booleanClass, c.booleanValueOf, v.asBool() ? JNI_TRUE : JNI_FALSE);
    else if (v.isInt()) out = e->CallStaticObjectMethod(c.integerClass, c.integerValueOf, static_cast<jint>(v.asInt()));
    else if (v.isString()) {
        std::u16string s = toUtf16(v.asString());
        // An object gets a new local reference below, so that deleting the result does not touch
        // the global one its handle owns.
        out = e->NewString(reinterpret_cast<const jchar*>(s.data()), static_cast<jsize>(s.size()));
    } else if (v.isObject()) out = e->NewLocalRef(refOf(v.asObject(), "an argument"));
    check(e, &c);
    return out;
}

// Tells whether a reflected method has this name, is static or not as asked, and accepts these
// arguments one by one. The parameters come last, as they cost the most JNI calls.
bool JniBridge::matches(JNIEnv* e, jobject m, const std::string& name, const JavaArgs& args, bool isStatic) {
    const Cache& c = *c_;
    // This runs for one public method after another, and the frame frees the name and parameter
    // array on each of the early returns too.
    LocalFrame frame(e, 16);
    auto n = static_cast<jstring>(e->CallObjectMethod(m, c.methodName));
    check(e, &c);
    if (fromJString(e, n) != name) return false;
    jint mods = e->CallIntMethod(m, c.modifiers);
    check(e, &c);
    if (((mods & kStaticModifier) != 0) != isStatic) return false;
    auto params = static_cast<jobjectArray>(e->CallObjectMethod(m, c.parameterTypes));
    check(e, &c);
    if (e->GetArrayLength(params) != static_cast<jsize>(args.size())) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        jobject p = e->GetObjectArrayElement(params, static_cast<jsize>(i));
        const JavaValue& a = args[i];
        bool ok = false;
        // Null fits any parameter but a primitive. An int fits int itself, or any type an Integer
        // can be assigned to, such as Number or Object, but not long. The primitive is compared
        // separately because int.class.isAssignableFrom(Integer.class) is false. An object fits
        // when it is an instance of the parameter type.
        if (a.isNull()) ok = !e->CallBooleanMethod(p, c.isPrimitive);
        else if (a.isInt()) ok = e->IsSameObject(p, c.intType) || e->CallBooleanMethod(p, c.isAssignableFrom, c.integerClass);
        else if (a.isBool()) ok = e->IsSameObject(p, c.booleanType) || e->CallBooleanMethod(p, c.isAssignableFrom, c.booleanClass);
        else if (a.isString()) ok = e->CallBooleanMethod(p, c.isAssignableFrom, c.stringClass);
        else ok = e->CallBooleanMethod(p, c.isInstance, refOf(a.asObject(), "an argument"));
        check(e, &c);
        e->DeleteLocalRef(p);
        if (!ok) return false;
    }
    return true;
}

// The shared path of call and callStatic. The search covers public methods, inherited ones
// included, and takes the first that matches in the order getMethods lists them.
JavaValue JniBridge::invoke(jobject cls, jobject target, const std::string& name, const JavaArgs& args,
                            bool isStatic) {
    JNIEnv* e = env();
    const Cache& c = *c_;
    // Room for the arguments on top of the fixed needs. The frame also cleans up when a JavaError
    // is thrown halfway.
    LocalFrame frame(e, 32 + static_cast<jint>(args.size()));
    jobjectArray boxed = e->NewObjectArray(static_cast<jsize>(args.size()), c.objectClass, nullptr);
    check(e, &c);
    for (size_t i = 0; i < args.size(); ++i) {
        jobject v = toJava(e, args[i]);
        e->SetObjectArrayElement(boxed, static_cast<jsize>(i), v);
        if (v) e->DeleteLocalRef(v);
    }
    auto methods = static_cast<jobjectArray>(e->CallObjectMethod(cls, c.getMethods));
    check(e, &c);
    jobject chosen = nullptr;
    for (jsize i = 0, n = e->GetArrayLength(methods); i < n && !chosen; ++i) {
        jobject m = e->GetObjectArrayElement(methods, i);
        if (matches(e, m, name, args, isStatic)) chosen = m;
        else e->DeleteLocalRef(m);
    }
    if (!chosen)
        throw JavaError("java.lang.NoSuchMethodException: " + name + " taking " + std::to_string(args.size()) +
                        " arguments of these kinds");
    // Reflection boxes a primitive result and gives null for a void method, so toValue covers
    // both. An int comes back as an Integer and a void call as a null value.
    jobject result = e->CallObjectMethod(chosen, c.methodInvoke, isStatic ? nullptr : target, boxed);
    check(e, &c);
    return toValue(e, result);
}

JavaRef JniBridge::findClass(const std::string& name) {
    JNIEnv* e = env();
    std::string path = name;
    // FindClass wants slashes: "b.a.App" is looked up as "b/a/App", while the handle and the error
    // text keep the dotted name.
    for (char& ch : path)
        if (ch == '.') ch = '/';
    LocalFrame frame(e, 4);
    jclass local = e->FindClass(path.c_str());
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        throw JavaError("java.lang.ClassNotFoundException: " + name);
    }
    // The handle refers to the Class object but reports the name of the class it stands for, where
    // toValue would report "java.lang.Class".
    return std::make_shared<JniObject>(vm_, e->NewGlobalRef(local), name);
}

JavaValue JniBridge::getStatic(const JavaRef& cls, const std::string& field) {
    JNIEnv* e = env();
    const Cache& c = *c_;
    LocalFrame frame(e, 8);
    std::u16string n16 = toUtf16(field);
    jstring n = e->NewString(reinterpret_cast<const jchar*>(n16.data()), static_cast<jsize>(n16.size()));
    jobject f = e->CallObjectMethod(refOf(cls, "a class"), c.getField, n);
    check(e, &c);
    // A static field needs no target, hence the null. A primitive field arrives boxed, so an int
    // constant becomes an int value.
    jobject v = e->CallObjectMethod(f, c.fieldGet, nullptr);
    check(e, &c);
    return toValue(e, v);
}

JavaValue JniBridge::callStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args) {
    return invoke(refOf(cls, "a class"), nullptr, method, args, true);
}

JavaValue JniBridge::call(const JavaRef& object, const std::string& method, const JavaArgs& args) {
    JNIEnv* e = env();
    const Cache& c = *c_;
    // An empty handle throws here, before any Java code runs.
    jobject target = refOf(object, "the object of a call");
    LocalFrame frame(e, 4);
    // The runtime class of the object, not a declared type, decides which methods are found. The
    // reference lives in this outer frame, so it stays valid inside the frame that invoke pushes.
    jobject cls = e->CallObjectMethod(target, c.getClass);
    check(e, &c);
    return invoke(cls, target, method, args, false);
}

JavaRef JniBridge::proxy(const std::string& interfaceName, ProxyHandler handler) {
    JavaRef iface = findClass(interfaceName);
    JNIEnv* e = env();
    const Cache& c = *c_;
    jlong id = 0;
    {
        // The entry is stored before the Java proxy exists, so the proxy can be called from the
        // moment it is created.
        std::lock_guard<std::mutex> lock(proxies().mutex);
        id = proxies().next++;
        proxies().entries[id] = ProxyEntry{this, std::move(handler)};
    }
    // Remembered so that the destructor removes this bridge's proxies and leaves those of other
    // bridges in the shared table.
    handlers_.push_back(id);
    LocalFrame frame(e, 8);
    jobject h = e->NewObject(c.handlerClass, c.handlerInit, id);
    check(e, &c);
    // The proxy class must be defined by a loader that can see the interface, so the interface's
    // own loader is used.
    jobject loader = e->CallObjectMethod(refOf(iface, "an interface"), c.getClassLoader);
    check(e, &c);
    jobjectArray ifaces = e->NewObjectArray(1, c.classClass, refOf(iface, "an interface"));
    check(e, &c);
    jobject p = e->CallStaticObjectMethod(c.proxyClass, c.newProxyInstance, loader, ifaces, h);
    check(e, &c);
    return toValue(e, p).asObject();
}

}  // namespace eng
