/*
 * Writes input changes to a text file, one line each, stamped with tick_ as it stands at that
 * moment. The calls go open, attach, close: attach installs the observer that feeds note, and
 * close removes it before finishing the file.
 */
#include "app/InputRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace app {

bool InputRecorder::open(const std::string& path, const std::string& scene, std::string& error) {
    path_ = path;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = path + ": cannot be written";
        return false;
    }
    out_ << "# recorded in \"" << scene << "\"\n";
    return true;
}

void InputRecorder::attach(eng::Runtime& runtime) {
    runtime_ = &runtime;
    // The observer holds this object's address, so the recorder must live until close has removed
    // it.
    if (auto* in = runtime.get<eng::Input>()) in->setObserver([this](const eng::InputChange& c) { note(c); });
}

// A change at tick 12 on a button named Play reads "12 press Play"; keys get the prefix "key:".
std::string InputRecorder::line(std::int64_t tick, const eng::InputChange& c) {
    std::string what = c.isKey ? "key:" + std::string(eng::keyName(c.key)) : c.button;
    return std::to_string(tick) + (c.press ? " press " : " release ") + what;
}

void InputRecorder::note(const eng::InputChange& c) { out_ << line(tick_, c) << "\n"; }

bool InputRecorder::close(std::string& error) {
    if (runtime_)
        if (auto* in = runtime_->get<eng::Input>()) in->setObserver({});
    // The replays' runner reads how long to play from this line.
    out_ << "# frames " << tick_ << "\n";
    // Closing flushes the buffer, and a stream keeps its failed state, so the check after it also
    // catches earlier failed writes.
    out_.close();
    if (!out_) {
        error = path_ + ": the recording could not be written whole";
        return false;
    }
    return true;
}

}  // namespace app
