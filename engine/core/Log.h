#pragma once
// The developer log: plain lines, no levels or timestamps. Lines go to stderr unless a sink is
// installed (tests capture lines to assert on what was reported).
#include <functional>
#include <string>

namespace eng {

using LogSink = std::function<void(const std::string& line)>;

void logLine(const std::string& line);
/// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

/// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return text_; }
    bool contains(const std::string& s) const { return text_.find(s) != std::string::npos; }

private:
    std::string text_;
    LogSink previous_;
};

}  // namespace eng
