// Rewarded videos through the services controller: every result runs the pending reward once,
// a second request replaces the first's reward, "none" and "never" run nothing, the settings'
// switch turns videos off, and a reward whose screen is gone is dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/services/ServicesScene.h"

namespace {

namespace fs = std::filesystem;
using eng::VideoOutcome;

// Follows a reward from the request to its callback. ShowRewardedAds keeps the callback, the
// desktop video service settles the outcome, and the result comes back in a later frame, where the
// controller runs the reward and updates the counters in its report. The tests therefore run one
// frame so the controller is up, make the request, and advance frames before they count rewards.
// Some scenes let the video finish by itself, while those with autoFinish off need a click on the
// overlay.
struct OutcomeCase {
    const char* name;
    VideoOutcome outcome;
    bool ready;
    int rewards;  // reward callbacks after the video
    const char* result;
};

class RewardedVideoOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RewardedVideoOutcomes, EachResultRunsTheRewardOnce) {
    const OutcomeCase& c = GetParam();
    test::ServicesScene s({.video = c.outcome});
    s.frames(1);
    ASSERT_NE(s.ads(), nullptr);
    // Only the None outcome reads as not ready; Never looks ready and then gives no result.
    EXPECT_EQ(s.ads()->ReadyReward(), c.ready);
    int rewards = 0;
    s.ads()->ShowRewardedAds([&] { ++rewards; });
    // Never inside the request itself: the result comes through the main loop.
    EXPECT_EQ(rewards, 0);
    // The time is counted from the start of the runtime, not from the request.
    s.until(2.0);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(s.reportOf(":AdsControl")["lastVideoResult"], c.result);
    // Holds for NoAnswer as well: a request without a result must not leave the service marked as
    // playing.
    EXPECT_FALSE(s.video->playing());
}

// Skipped and failed videos still pay one reward. Where no result arrives, the report's last
// result stays an empty string.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedVideoOutcomes,
    ::testing::Values(OutcomeCase{"Finished", VideoOutcome::Ready, true, 1, "finished"},
                      OutcomeCase{"Skipped", VideoOutcome::Skip, true, 1, "skipped"},
                      OutcomeCase{"Failed", VideoOutcome::Fail, true, 1, "failed"},
                      OutcomeCase{"NoVideo", VideoOutcome::None, false, 0, ""},
                      OutcomeCase{"NoAnswer", VideoOutcome::Never, true, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewardedVideo, ASecondRequestBeforeTheResultReplacesTheReward) {
    test::ServicesScene s;
    s.frames(1);
    int first = 0, second = 0;
    s.ads()->ShowRewardedAds([&] { ++first; });
    // One frame lets the first video start, so the second request meets a service that is already
    // busy.
    s.frames(1);
    ASSERT_TRUE(s.video->playing());
    s.ads()->ShowRewardedAds([&] { ++second; });  // the first video still plays
    s.until(2.0);
    // Both results (the refused second show, then the first video) run the latest reward.
    EXPECT_EQ(first, 0);
    // The refused show makes it 1 and the end of the first video makes it 2, so the reward stays
    // pending after it has run once.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(s.reportOf(":AdsControl")["videoResults"], 2);
}

TEST(RewardedVideo, TheOverlayShowsTheCountdownAndThePlayerClosesItAfterIt) {
    // A window: nobody but the player ends the video.
    test::ServicesScene s({.autoFinish = false});
    s.frames(1);
    int rewards = 0;
    s.ads()->ShowRewardedAds([&] { ++rewards; });
    s.frames(2);
    // The object stays in the scene when the overlay closes and is only made inactive, so this
    // pointer is still good for the last check.
    eng::GameObject* panel = s.rt->find("Services/Video/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    eng::Button* close = s.button("video_close");
    EXPECT_EQ(close, nullptr) << "no close button before the countdown ends";
    auto* countdown = s.rt->find("Services/Video/Panel/Countdown")->getComponent<eng::Text>();
    EXPECT_EQ(countdown->text, "Reward in 5");

    // The half second on top covers the frames that ran before and during the request, so the
    // countdown is surely over.
    s.until(eng::DesktopVideoAds::kWatchSeconds + 0.5);
    EXPECT_EQ(rewards, 0) << "the video waits for the player";
    // Looked up again because the first search ran while the button could not be found and gave
    // null.
    close = s.button("video_close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(s.button("video_skip"), nullptr);
    close->click();
    // The click only ends the video; the result still needs the main loop to reach the reward.
    s.frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(s.reportOf(":AdsControl")["lastVideoResult"], "finished");
}

TEST(RewardedVideo, SkippingDuringTheCountdownStillRewards) {
    test::ServicesScene s({.autoFinish = false});
    s.frames(1);
    int rewards = 0;
    s.ads()->ShowRewardedAds([&] { ++rewards; });
    s.frames(30);
    ASSERT_NE(s.button("video_skip"), nullptr);
    s.button("video_skip")->click();
    s.frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(s.reportOf(":AdsControl")["lastVideoResult"], "skipped");
}

// Carries no data or behaviour: it only gives whileAlive a component whose lifetime decides
// whether the reward may still run.
struct RewardOwner : eng::Component {
    static void describe(eng::TypeBuilder<RewardOwner>&) {}
};

TEST(RewardedVideo, ARewardWhoseScreenIsGoneIsDropped) {
    test::ServicesScene s;
    s.rt->registry().add<RewardOwner>("RewardOwner");
    s.frames(1);
    eng::GameObject* screen = s.rt->createObject("Screen");
    auto* owner = static_cast<RewardOwner*>(screen->addComponent(std::make_unique<RewardOwner>()));
    int rewards = 0;
    // The wrapper is what drops the reward. The controller itself still gets the result, as the
    // count of 1 at the end shows.
    s.ads()->ShowRewardedAds(eng::whileAlive(*owner, [&] { ++rewards; }));
    // The load destroys "Screen" with its owner component, while the services object survives
    // because it was marked to be kept across loads.
    s.rt->loadScene("Play 0");  // the screen goes while the video plays
    s.until(2.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(s.reportOf(":AdsControl")["videoResults"], 1);
}

TEST(RewardedVideo, TheSettingsSwitchMakesNoVideoAvailable) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    fs::path assets = fs::temp_directory_path() / ("tr_video_off_" + std::to_string(::getpid()));
    fs::create_directories(assets / "settings");
    fs::create_directories(assets / "templates");
    fs::copy_file(fs::path(TR_SOURCE_ASSETS) / "templates/Services.json", assets / "templates/Services.json",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(fs::path(TR_SOURCE_ASSETS) / "settings/services.json");
    eng::Json settings = eng::Json::parse(in);
    settings["videoAds"] = false;
    // The temporary stream closes at the end of the statement, so the settings are fully written
    // before the scene reads them.
    std::ofstream(assets / "settings/services.json") << settings.dump();
    {
        // The inner block ends the scene before its asset folder is removed.
        test::ServicesScene s({.assets = assets.string()});
        s.frames(1);
        EXPECT_FALSE(s.ads()->ReadyReward());
        int rewards = 0;
        s.ads()->ShowRewardedAds([&] { ++rewards; });
        s.until(2.0);
        EXPECT_EQ(rewards, 0);
        // The scene's outcome is the default Ready, so zero requests show that the switch stops
        // the controller before it asks the video service.
        EXPECT_EQ(s.video->requests(), 0);
    }
    fs::remove_all(assets);
}

}  // namespace
