/*
 * Sends each line to one process-wide sink, or to stderr while that sink is empty.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogCapture::LogCapture() {
    // The sink points at this object, and nested captures must end in reverse order, since each
    // restores the one it replaced.
    previous_ = setLogSink([this](const std::string& line) {
        text_ += line;
        text_ += '\n';
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

}  // namespace eng
