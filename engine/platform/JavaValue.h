#pragma once
// A value that crosses the Java bridge: null, a boolean, a 32-bit int, a string, or a handle to a
// Java object (a class, an activity, a proxy). Arguments travel as a list of these in the order
// the Java method takes them; ints and booleans travel boxed, as Integer and Boolean.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

/// A Java object held by a backend (a global reference, or an in-process host object). Freed
/// when the last JavaValue naming it goes.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    /// The fully qualified name of its class, dotted ("b.a.App").
    virtual std::string className() const = 0;
};

using JavaRef = std::shared_ptr<JavaObject>;

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(bool b) : v_(b) {}
    JavaValue(std::int32_t i) : v_(i) {}
    JavaValue(std::string s) : v_(std::move(s)) {}
    JavaValue(const char* s) : v_(std::string(s)) {}
    JavaValue(JavaRef o) {
        if (o) v_ = std::move(o);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<std::int32_t>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isObject() const { return std::holds_alternative<JavaRef>(v_); }

    /// The value, or the type's default when it holds something else.
    bool asBool() const { return isBool() ? std::get<bool>(v_) : false; }
    std::int32_t asInt() const { return isInt() ? std::get<std::int32_t>(v_) : 0; }
    std::string asString() const { return isString() ? std::get<std::string>(v_) : std::string(); }
    JavaRef asObject() const { return isObject() ? std::get<JavaRef>(v_) : nullptr; }

    /// "null", "Boolean", "Integer", "String", or the object's class name.
    std::string typeName() const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::string, JavaRef> v_;
};

using JavaArgs = std::vector<JavaValue>;

}  // namespace eng
