#pragma once
// The desktop's stand-ins for the phone's Java side, registered on the host bridge under the
// same class names: the player class with its current activity (package name, application
// context, launch intent with string extras), the native SDK's three classes and the
// notification plugin. So the desktop game runs the phone's code paths without a JVM.
//
// The stand-in SDK reports its start-up `reportSeconds` of game time after "init" (or "start"),
// from a thread of its own, as the phone's may; `never` leaves it silent (the network popup's
// case) and `crash` makes "init" throw. It has no list of other apps (getMoreApp gives null).
// Reminders are kept in a list and written to the log; nothing is shown on a desktop.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/platform/HostBridge.h"

namespace eng {
class Runtime;
}

namespace game {

struct SdkReport {
    /// Game seconds from "init" to the start-up report on a desktop.
    static constexpr double kDefaultSeconds = 1.0;
    double seconds = kDefaultSeconds;
    bool never = false;
    bool crash = false;

    /// A number of seconds (0 to 3600), "never" or "crash"; nothing for any other text.
    static std::optional<SdkReport> parse(const std::string& text);
};

class DesktopSdk : public eng::Subsystem {
public:
    static constexpr const char* kPackageName = "org.tumbleroot.game";
    static constexpr const char* kActivityClass = "org.tumbleroot.app.GameActivity";
    

    struct Reminder {
        int id = 0;
        std::string title;
        std::string body;
        int delaySeconds = 0;
        std::string callBack;
    };

    DesktopSdk(eng::Runtime& runtime, eng::HostBridge& bridge, SdkReport report);

    void endFrame(eng::Runtime& rt) override;

    /// Puts a tag into the launch intent, as opening the app from a reminder would.
    void setLaunchExtra(const std::string& name, const std::string& value);
    const std::vector<Reminder>& reminders() const { return reminders_; }
    int reports() const { return reports_; }

private:
    void defineClasses(eng::HostBridge& bridge);
    void armReport(const eng::JavaValue& listener);

    eng::Runtime& runtime_;
    SdkReport report_;
    eng::JavaRef listener_;
    double due_ = -1.0;
    int reports_ = 0;
    std::vector<Reminder> reminders_;
    std::shared_ptr<eng::HostObject> intent_;
    std::shared_ptr<std::vector<std::pair<std::string, std::string>>> extras_;
};

}  // namespace game
