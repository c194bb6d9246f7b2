#include "game/services/AdsControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/VideoAds.h"
#include "engine/ui/Button.h"
#include "engine/store/PreferencesStore.h"
#include "game/services/ConstantSdk.h"
#include "game/services/MyNotification.h"
#include "game/services/SDKControl.h"

namespace game {
namespace {

struct Reminder {
    int delaySeconds;
    const char* tag;
    const char* body;
};

// The return schedule, from 12 hours to about 15 days. The texts are the game's own as they
// stand (the day-three body ends in a space, the last one has none after "game.").
constexpr Reminder kReminders[] = {
    {43200, "test", "Thank you for download my game. Do you want to play game now?"},
    {86400, "day1", "Thank you for download my game. Do you want to play game now?"},
    {172800, "day2", "Start game to get reward now !"},
    {259200, "day3", "Hey! It's time for relax. "},
    {345600, "day4", "Now you can get back to finish mission."},
    {432000, "day5", "Go get your daily reward !"},
    {518400, "day6", "Ready to return for an adventure ?"},
    {604800, "day7", "Don't forget to relax your mind"},
    {864000, "day10", "Hey! It's time for relax."},
    {1295000, "day15", "Thank you for download my game.Do you want to play game now?"},
};

// The native side's fallback ad configuration: its first and next ad switched on; the ad
// frequencies, the back-button ad and the colour left at the SDK's own (0).
constexpr int kDefaultAdsFirst = 1;
constexpr int kDefaultAdsNext = 1;
constexpr int kDefaultAdsOwn = 0;

}  // namespace

void AdsControl::awake() {
    std::vector<std::string> problems;
    settings_ = ServiceSettings::load(runtime().assetPath(ServiceSettings::kFile), problems);
    for (const auto& p : problems) eng::logLine(p);

    MyNotification::use(runtime().get<eng::JavaBridge>(), runtime().get<eng::PreferencesStore>());
    slot_.claim(this);
    runtime().time().setSleepTimeout(kNeverSleep);
    runtime().time().setTargetFrameRate(kTargetFrameRate);
    showPopup(false);
    startRoutine(kNetworkCheck, CheckNetWorkError1());
    startNativeSdk();
}

void AdsControl::startNativeSdk() {
    sdk_ = std::make_shared<SDKControl>(runtime().get<eng::JavaBridge>());
    ConstantSdk::sdkControl = sdk_;
    sdk_->initializeFacbookAds();
    sdk_->setDefaultAdsAllParam(kDefaultAdsType, "", kDefaultAdsFirst, kDefaultAdsNext, kDefaultAdsOwn, kDefaultAdsOwn,
                                kDefaultAdsOwn, kDefaultAdsOwn);
    try {
        sdk_->initSDK(settings_.analyticsKey, settings_.cloudAppId, settings_.cloudApiKey);
        // The report may come on a thread of the native side: it goes to the main thread first,
        // and only while this controller lives.
        eng::MainThreadQueue* queue = runtime().get<eng::MainThreadQueue>();
        subscription_ = sdk_->subscribeOnFinish(
            [queue, life = lifetime(), this](SDKControl& sender, const SDKInitListenerEventArgs& args) {
                auto handle = [life, this, &sender, args] {
                    if (!life.expired()) HandleOnFinish(sender, args);
                };
                if (queue) queue->post(handle);
                else handle();
            });
    } catch (const std::exception& e) {
        // The message may quote what the call was given.
        eng::logLine("Crash : " + settings_.redact(e.what()));
        stopRoutine(kNetworkCheck);
        requestMenu();
    }
}

void AdsControl::HandleOnFinish(SDKControl& /*sender*/, const SDKInitListenerEventArgs& /*args*/) {
    ++reports_;
    stopAllRoutines();
    requestMenu();
    SDKControl* sdk = ConstantSdk::sdkControl.get();
    if (!sdk) return;
    std::string text = sdk->getMoreApp();
    eng::logLine("dataMoreApp" + text);
    if (text.empty()) return;  // the list keeps what it had
    auto list = MoreAppObject::parseList(text);
    if (!list) eng::logLine("the more-apps text is not a list of apps; the list is now empty");
    ConstantSdk::listMoreApp = list ? std::move(*list) : std::vector<MoreAppObject>{};
}

void AdsControl::InitPush() {
    try {
        MyNotification::CancelAllDisplayNotification();
        MyNotification::CancelAllScheduleNotification();
        for (const Reminder& r : kReminders) MyNotification::SendPush(GameTitle, r.body, r.delaySeconds, true, r.tag);
    } catch (const std::exception& e) {
        // Reminders are a nicety: the game goes on without them.
        eng::logLine(std::string("reminders could not be scheduled: ") + e.what());
    }
}

void AdsControl::onDestroy() {
    MyNotification::use(nullptr, nullptr);
    // The facade's client reaches Java through this run's bridge, which goes with the run.
    if (sdk_) sdk_->unsubscribeOnFinish(subscription_);
    if (ConstantSdk::sdkControl == sdk_) ConstantSdk::sdkControl.reset();
}

void AdsControl::onApplicationPause(bool paused) {
    if (!sdk_) return;
    if (paused) {
        eng::logLine("ONPaused");
        sdk_->OnPause();
    } else {
        eng::logLine("OnResume");
        sdk_->OnResume();
    }
}

void AdsControl::onApplicationQuit() {
    if (sdk_) sdk_->OnPause();
}

void AdsControl::start() {
    // Default mode, not the test mode: the game id decides what the service serves.
    auto* video = runtime().get<eng::VideoAds>();
    if (!video) return;
    if (!settings_.videoAds) {
        eng::logLine("rewarded videos are turned off in the service settings");
        return;
    }
    if (settings_.videoGameId.empty()) return;  // refused by name at creation
    video->initialize(settings_.videoGameId, false);
}

void AdsControl::update() {
    if (menuBeforeFirstScene_) {
        menuBeforeFirstScene_ = false;
        requestMenu();
    }
    // The popup belongs to the launch screen; once another scene shows, it has nothing to offer.
    if (popupNetwork && popupNetwork->activeSelf() && !onLaunchScene()) showPopup(false);
}

eng::Routine AdsControl::CheckNetWorkError1() {
    co_await eng::WaitForSeconds{kNetworkCheckSeconds};
    if (!onLaunchScene()) co_return;
    showPopup(true);
    if (btnStartGame && !popupWired_) {
        popupWired_ = true;
        btnStartGame->onClick.addListener(eng::whileAlive(*this, [this] { TaskOnClickPopUp(); }));
    }
}

void AdsControl::TaskOnClickPopUp() { requestMenu(); }

bool AdsControl::onLaunchScene() const { return runtime().sceneName() == kLaunchScene; }

void AdsControl::showPopup(bool on) {
    if (popupNetwork) popupNetwork->setActive(on);
}

void AdsControl::requestMenu() {
    // Created before the first scene (every run's services are): wait to see where the run starts.
    if (runtime().sceneName().empty()) {
        menuBeforeFirstScene_ = true;
        return;
    }
    if (!onLaunchScene()) return;
    ++menuRequests_;
    popupShownAtMenuRequest_ = popupNetwork && popupNetwork->activeSelf();
    eng::Runtime& rt = runtime();
    if (!rt.sceneByIndex(kMenuBuildIndex)) {
        eng::logLine("no scene with build index " + std::to_string(kMenuBuildIndex) +
                     " (the menu) to go to from the launch screen");
        return;
    }
    rt.loadScene(kMenuBuildIndex);
    showPopup(false);
}

bool AdsControl::ReadyReward() const {
    auto* video = runtime().get<eng::VideoAds>();
    return video && video->isReady(kPlacement);
}

void AdsControl::ShowRewardedAds(std::function<void()> callback) {
    action = std::move(callback);
    if (!ReadyReward()) return;
    ++videoRequests_;
    runtime().get<eng::VideoAds>()->show(kPlacement, [life = lifetime(), this](eng::VideoResult r) {
        if (!life.expired()) videoEnded(r);
    });
}

void AdsControl::videoEnded(eng::VideoResult r) {
    ++videoResults_;
    lastVideoResult_ = eng::videoResultName(r);
    // Whatever the result: the player's reward does not depend on how the video ended.
    if (action) action();
}

void AdsControl::report(eng::Json& out) const {
    out["popupNetwork"] = popupNetwork && popupNetwork->activeSelf();
    out["menuRequests"] = menuRequests_;
    out["popupShownAtMenuRequest"] = popupShownAtMenuRequest_;
    out["startUpReports"] = reports_;
    out["moreApps"] = ConstantSdk::listMoreApp ? static_cast<int>(ConstantSdk::listMoreApp->size()) : -1;
    out["videoReady"] = ReadyReward();
    out["videoRequests"] = videoRequests_;
    out["videoResults"] = videoResults_;
    out["lastVideoResult"] = lastVideoResult_;
}

void AdsControl::describe(eng::TypeBuilder<AdsControl>& t) {
    t.field("popupNetwork", &AdsControl::popupNetwork)
        .field("btnStartGame", &AdsControl::btnStartGame)
        .field("GameTitle", &AdsControl::GameTitle)
        .op("InitPush", &AdsControl::InitPush);
}

}  // namespace game
