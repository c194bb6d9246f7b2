#pragma once
// A failure on the Java side of the bridge (an exception a Java method threw, a class or method
// that is not there), as the C++ caller sees it. `what()` is the Java exception's own text
// ("java.lang.IllegalStateException: ..."); the pending Java exception is already cleared.
#include <stdexcept>
#include <string>

namespace eng {

class JavaError : public std::runtime_error {
public:
    explicit JavaError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
