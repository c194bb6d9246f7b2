#pragma once
// The bridge to the phone's Java classes: read a static field, call static and instance methods
// with boxed arguments, and expose C++ code as an implementation of a Java interface. Two
// backends stand behind it: JNI on the phone (JniBridge) and in-process host classes on the
// desktop (HostBridge), which register C++ stand-ins under the same class names.
//
// Every call either returns the method's result (null for void) or throws JavaError; a Java
// exception never stays pending and never ends the program by itself. A method is found by its
// name and the number and kinds of the arguments, as Java's reflection would choose it.
// Calls may come from any thread.
#include <functional>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaValue.h"

namespace eng {

class JavaBridge : public Subsystem {
public:
    /// Runs a call of a proxy's interface method; may be called on a thread the game did not
    /// start. What it returns goes back to the Java caller (null for void methods).
    using ProxyHandler = std::function<JavaValue(const std::string& method, const JavaArgs& args)>;

    /// A handle to the class (dotted name); throws when there is no such class.
    virtual JavaRef findClass(const std::string& name) = 0;
    virtual JavaValue getStatic(const JavaRef& cls, const std::string& field) = 0;
    virtual JavaValue callStatic(const JavaRef& cls, const std::string& method, const JavaArgs& args) = 0;
    virtual JavaValue call(const JavaRef& object, const std::string& method, const JavaArgs& args) = 0;
    /// A new object implementing the interface (dotted name) whose every method runs `handler`.
    virtual JavaRef proxy(const std::string& interfaceName, ProxyHandler handler) = 0;
};

}  // namespace eng
