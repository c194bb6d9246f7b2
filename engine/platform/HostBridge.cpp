/*
 * Answers Java-style calls from in-process C++ objects. HostBridge finds classes by name, casts
 * the handles it is given back to host types, and passes calls to invoke(), which looks up a
 * registered function or, for a proxy, runs its single handler. Lookups that fail become JavaError
 * with a Java exception's name in the text. Each table has its own mutex.
 */
#include "engine/platform/HostBridge.h"

namespace eng {
namespace {

/// Answers every method of its interface through one handler.
class HostProxy : public HostObject {
public:
    HostProxy(std::string iface, JavaBridge::ProxyHandler handler)
        : HostObject(std::move(iface)), handler_(std::move(handler)) {}
    // Overrides the table lookup, so functions added to a proxy with method() are not consulted.
    JavaValue invoke(const std::string& name, const JavaArgs& args) override { return handler_(name, args); }

private:
    JavaBridge::ProxyHandler handler_;
};

HostObject& hostObject(const JavaRef& ref, const std::string& what) {
    // The cast gives null both for an empty handle and for an object that is not a HostObject, so
    // both raise this error.
    auto* o = dynamic_cast<HostObject*>(ref.get());
    if (!o) throw JavaError("java.lang.NullPointerException: " + what + " on a null object");
    return *o;
}

}  // namespace

HostObject& HostObject::method(const std::string& name, HostMethod m) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering a name again replaces its function.
    methods_[name] = std::move(m);
    return *this;
}

JavaValue HostObject::invoke(const std::string& name, const JavaArgs& args) {
    HostMethod m;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = methods_.find(name);
        if (it == methods_.end())
            throw JavaError("java.lang.NoSuchMethodException: " + className_ + "." + name);
        // The function is copied so that it stays valid if another thread replaces the entry
        // during the call.
        m = it->second;
    }
    // Outside the lock: a stand-in may call back into the bridge.
    return m(args);
}

// Returns HostClass, while method() returns HostObject, so in a chain the fields must come before
// the methods.
HostClass& HostClass::field(const std::string& name, JavaValue value) {
    std::lock_guard<std::mutex> lock(fieldMutex_);
    fields_[name] = std::move(value);
    return *this;
}

JavaValue HostClass::getField(const std::string& name) {
    std::lock_guard<std::mutex> lock(fieldMutex_);
    auto it = fields_.find(name);
    if (it == fields_.end()) throw JavaError("java.lang.NoSuchFieldException: " + className() + "." + name);
    return it->second;
}

void HostBridge::define(std::shared_ptr<HostClass> cls) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The name comes from the class itself; handles already given out for a replaced class are not
    // redirected to the new one.
    classes_[cls->className()] = std::move(cls);
}

JavaRef HostBridge::findClass(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = classes_.find(name);
    if (it == classes_.end()) throw JavaError("java.lang.ClassNotFoundException: " + name);
    return it->second;
}

JavaValue HostBridge::getStatic(const JavaRef& cls, const std::string& field) {
    auto* c = dynamic_cast<HostClass*>(cls.get());
    if (!c) throw JavaError("java.lang.NullPointerException: static field " + field + " of a null class");
    return c->getField(field);
}

JavaValue HostBridge::callStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args) {
    // hostObject() alone would accept an instance, so a handle that is not a class is refused
    // first.
    if (!dynamic_cast<HostClass*>(cls.get()))
        throw JavaError("java.lang.NullPointerException: static " + method + " of a null class");
    return hostObject(cls, method).invoke(method, args);
}

JavaValue HostBridge::call(const JavaRef& object, const std::string& method, const JavaArgs& args) {
    return hostObject(object, method).invoke(method, args);
}

JavaRef HostBridge::proxy(const std::string& interfaceName, ProxyHandler handler) {
    return std::make_shared<HostProxy>(interfaceName, std::move(handler));
}

}  // namespace eng
