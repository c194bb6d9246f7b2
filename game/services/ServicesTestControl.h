#pragma once
// The developers' test screen for the services (scene "servicetest"; no screen of the game leads
// there): a button that asks for a rewarded video as every reward screen does (ask ReadyReward,
// say so when none is available, else show one and count the reward), and one that schedules the
// reminders by name. Whole-program tests and the real-window check drive it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {
class Text;
}

namespace game {

class ServicesTestControl : public eng::Component {
public:
    static constexpr const char* kNoVideo = "No video available now.";

    eng::Text* txtStatus = nullptr;

    void WatchVideo();
    void ScheduleReminders();

    void report(eng::Json& out) const override;
    static void describe(eng::TypeBuilder<ServicesTestControl>& t);

private:
    void show(const std::string& text);
    int rewards_ = 0;
    int noVideo_ = 0;
};

}  // namespace game
