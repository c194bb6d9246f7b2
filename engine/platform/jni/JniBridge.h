#pragma once
// The phone's Java bridge: JNI on a running JVM (the phone's, or one a test started). Methods and
// fields are found through Java's reflection by name and by the number and kinds of the
// arguments, and called with boxed arguments, so no signature strings live in the game.
//
// Every call checks for a pending Java exception, clears it and throws eng::JavaError with the
// exception's text (the cause's, for an exception thrown inside the called method). Local
// references are released before a call returns; objects handed back are global references held
// by their JavaRef. A thread the JVM did not start is attached on its first call and detached when
// it ends. Proxies need the helper class org.tumbleroot.bridge.NativeHandler on the class path;
// their handlers run on the calling Java thread, and a C++ exception there becomes a Java
// RuntimeException for the caller.
//
// Classes are looked up with FindClass: on a phone, a thread attached natively sees only the
// system class loader, so the game's first lookups belong on the main thread.
#include <jni.h>

#include <memory>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace eng {

class JniBridge : public JavaBridge {
public:
    static constexpr const char* kHandlerClass = "org/tumbleroot/bridge/NativeHandler";

    /// Binds the proxy helper's native method; throws JavaError when the helper is missing.
    explicit JniBridge(JavaVM* vm);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    JavaRef findClass(const std::string& name) override;
    JavaValue getStatic(const JavaRef& cls, const std::string& field) override;
    JavaValue callStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args) override;
    JavaValue call(const JavaRef& object, const std::string& method, const JavaArgs& args) override;
    JavaRef proxy(const std::string& interfaceName, ProxyHandler handler) override;

    /// The calling thread's JNIEnv, attaching the thread when it is not yet.
    JNIEnv* env();

    /// Internal (the proxy callback uses them): a Java value as a JavaValue and back.
    JavaValue toValue(JNIEnv* e, jobject o);
    jobject toJava(JNIEnv* e, const JavaValue& v);

    /// Internal: the classes and methods of the reflection the bridge uses, looked up once.
    struct Cache;

private:
    JavaValue invoke(jobject cls, jobject target, const std::string& method, const JavaArgs& args, bool isStatic);
    bool matches(JNIEnv* e, jobject m, const std::string& name, const JavaArgs& args, bool isStatic);

    JavaVM* vm_;
    std::unique_ptr<Cache> c_;
    std::vector<jlong> handlers_;  // the proxy handlers this bridge registered
};

}  // namespace eng
