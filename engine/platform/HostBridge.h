#pragma once
// The desktop's Java bridge: C++ stand-ins registered under the Java class names, so the game
// runs its phone code paths without a JVM. A host class has static methods and static fields; a
// host object (an activity, an intent, a proxy) has instance methods. A stand-in reports a
// failure by throwing JavaError, as the JNI backend does for a Java exception.
//
//   auto app = std::make_shared<eng::HostClass>("b.a.App");
//   app->method("onPause", [](const eng::JavaArgs&) { return eng::JavaValue(); });
//   bridge.define(app);
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace eng {

using HostMethod = std::function<JavaValue(const JavaArgs& args)>;

/// An object of the host side: a class name and its methods by name. Overloads share one
/// method, which looks at the arguments it got.
class HostObject : public JavaObject {
public:
    explicit HostObject(std::string className) : className_(std::move(className)) {}
    std::string className() const override { return className_; }
    HostObject& method(const std::string& name, HostMethod m);
    /// Calls `name`; throws JavaError when it has no such method.
    virtual JavaValue invoke(const std::string& name, const JavaArgs& args);

private:
    std::string className_;
    std::mutex mutex_;
    std::map<std::string, HostMethod> methods_;
};

/// A class of the host side: its methods are the static methods, plus static fields.
class HostClass : public HostObject {
public:
    explicit HostClass(std::string name) : HostObject(std::move(name)) {}
    HostClass& field(const std::string& name, JavaValue value);
    /// Throws JavaError when there is no such field.
    JavaValue getField(const std::string& name);

private:
    std::mutex fieldMutex_;
    std::map<std::string, JavaValue> fields_;
};

class HostBridge : public JavaBridge {
public:
    /// Adds or replaces the class of that name.
    void define(std::shared_ptr<HostClass> cls);

    JavaRef findClass(const std::string& name) override;
    JavaValue getStatic(const JavaRef& cls, const std::string& field) override;
    JavaValue callStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args) override;
    JavaValue call(const JavaRef& object, const std::string& method, const JavaArgs& args) override;
    JavaRef proxy(const std::string& interfaceName, ProxyHandler handler) override;

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<HostClass>> classes_;
};

}  // namespace eng
