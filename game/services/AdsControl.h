#pragma once
// The services controller. It lives on the "Services" object that every run creates before its
// first scene and keeps across scene loads, so every screen reaches it through `Instance`.
//
// At creation it keeps the screen awake, asks for 50 frames a second, hides the network popup,
// starts the network check and the native SDK; just before its first frame it initialises the
// video-ad service with the game id setting. The launch scene gives way to the menu as soon as the
// native SDK reports that its start-up is done; if that takes 7 s of game time the network popup
// shows with a start button that leads on. The popup and the menu request act only while the
// launch scene is showing: a run started in a level, or a late report, never pulls the player
// out of where they are.
//
// Rewarded videos: screens ask `ReadyReward()`, then `ShowRewardedAds(callback)`. The callback
// runs on the main thread once for every result (finished, skipped or failed) of the video
// service; a second request before the first result replaces the pending callback, so both
// results run the second one. A screen wraps its callback with eng::whileAlive(*this, ...) so a
// reward never reaches a screen that is gone.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/InstanceSlot.h"
#include "game/services/SDKInitListenerEventArgs.h"
#include "game/services/ServiceSettings.h"

namespace eng {
class Button;
class GameObject;
enum class VideoResult;
}  // namespace eng

namespace game {

class SDKControl;

class AdsControl : public eng::Component {
public:
    /// The video-ad service's placement for every rewarded video of the game.
    static constexpr const char* kPlacement = "rewardedVideo";
    /// Game seconds without a start-up report before the network popup shows.
    static constexpr float kNetworkCheckSeconds = 7.0f;
    /// The launch scene asks for this many frames a second.
    static constexpr int kTargetFrameRate = 50;
    /// The screen never dims while the game runs.
    static constexpr int kNeverSleep = -1;
    static constexpr const char* kLaunchScene = "splpage";
    /// The menu's build index.
    static constexpr int kMenuBuildIndex = 1;
    static constexpr const char* kNetworkCheck = "CheckNetWorkError1";

    static inline AdsControl* Instance = nullptr;

    eng::GameObject* popupNetwork = nullptr;
    eng::Button* btnStartGame = nullptr;
    /// Title of every local notification.
    std::string GameTitle = "Tumbleroot";

    /// The ad network the native side falls back to, and its default frequencies.
    static constexpr const char* kDefaultAdsType = "admob";

    bool ReadyReward() const;
    void ShowRewardedAds(std::function<void()> callback);
    /// The start-up report, on the main thread (the subscription hands it over).
    void HandleOnFinish(SDKControl& sender, const SDKInitListenerEventArgs& args);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    void report(eng::Json& out) const override;

    static void describe(eng::TypeBuilder<AdsControl>& t);

private:
    eng::Routine CheckNetWorkError1();
    void TaskOnClickPopUp();
    /// Clears every reminder and schedules the ten of the return schedule. Nothing in the game
    /// calls it; it is reachable by name.
    void InitPush();
    /// Requests the menu, only while the launch scene shows.
    void requestMenu();
    bool onLaunchScene() const;
    void showPopup(bool on);
    void startNativeSdk();
    void videoEnded(eng::VideoResult r);

    eng::InstanceSlot<AdsControl> slot_{Instance};
    std::function<void()> action;
    ServiceSettings settings_;
    std::shared_ptr<SDKControl> sdk_;
    int subscription_ = 0;
    bool menuBeforeFirstScene_ = false;
    int reports_ = 0;
    bool popupWired_ = false;
    bool popupShownAtMenuRequest_ = false;
    int menuRequests_ = 0;
    int videoRequests_ = 0;
    int videoResults_ = 0;
    std::string lastVideoResult_;
};

}  // namespace game
