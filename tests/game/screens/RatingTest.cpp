// The rating popups as the game builds them from their templates: which stars light, when the
// store page opens (once), what writes "rate", and when each popup goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/GameRegistry.h"
#include "game/screens/RateControl.h"
#include "game/screens/RateGameCallColtrol.h"
#include "game/screens/starControl.h"
#include "game/services/ConstantSdk.h"
#include "game/services/SDKControl.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"

namespace {

// Drives the rating popups through real button taps, frame by frame, and checks lit stars, opened
// links, the stored "rate" value and which popups remain. SetUp builds a runtime with an in-memory
// store and swaps the URL handler for one that records into opened, so no browser is needed. Tests
// then create a popup, run a frame, tap by input name and count with lit() and alive(). TearDown
// undoes the global handler and SDK pointer, which would otherwise outlive the fixture they point
// into.
struct RatingTest : ::testing::Test {
    void SetUp() override {
        rt = test::makeRuntime(TR_SOURCE_ASSETS);
        eng::registerEngineKinds(rt->registry());
        game::registerGameComponents(rt->registry());
        store = rt->add(eng::PreferencesStore::inMemory());
        previous = eng::setUrlHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        hud = rt->createObject("Hud");
        hud->addComponent<eng::Canvas>();
        host.define(bridge);
        game::ConstantSdk::sdkControl = std::make_shared<game::SDKControl>(&bridge);
    }
    void TearDown() override {
        // The runtime goes first, while the bridge, the SDK control and the recording handler that
        // its objects may use still exist.
        rt.reset();
        game::ConstantSdk::sdkControl.reset();
        eng::setUrlHandler(previous);
    }
    /// The level's popup, as the win makes it.
    game::RateControl* levelPopup() {
        eng::GameObject* o = rt->instantiate(std::string("Rate"), {}, {}, &hud->transform());
        return o ? o->getComponent<game::RateControl>() : nullptr;
    }
    void tap(const std::string& inputName) {
        eng::Button* b = eng::Canvas::findButton(*rt, inputName);
        ASSERT_NE(b, nullptr) << inputName;
        b->click();
    }
    int alive(const std::string& name) const {
        int n = 0;
        // Destroyed objects are skipped because they can still be in the list; the comparison
        // yields 0 or 1, which is added to n.
        for (const auto& o : rt->objects()) n += o->name == name && !o->destroyed();
        return n;
    }
    static int lit(const game::RateControl& r) {
        int n = 0;
        for (auto* s : {r.star1, r.star2, r.star3, r.star4, r.star5}) n += s && s->activeSelf();
        return n;
    }
    std::unique_ptr<eng::Runtime> rt;
    eng::PreferencesStore* store = nullptr;
    eng::GameObject* hud = nullptr;
    std::vector<std::string> opened;
    eng::UrlHandler previous;
    eng::HostBridge bridge;
    test::RecordingHost host;
};

const std::string kStoreLink = std::string(game::SDKControl::kStoreWebPage) + "org.tumbleroot.game";

TEST_F(RatingTest, LevelPopupLightsExactlyTheTappedStarsAndOnlyFiveGoToTheStore) {
    game::RateControl* r = levelPopup();
    ASSERT_NE(r, nullptr);
    test::runFrames(*rt, 1);
    EXPECT_EQ(lit(*r), 0);
    // The order goes down and then up again: after star 4, a tap on star 2 must put out stars 3
    // and 4, and star 3 after star 1 must light two more. Code that only added stars would still
    // show 4 at the second step.
    for (auto [button, stars] : std::vector<std::pair<std::string, int>>{
             {"rate_star4", 4}, {"rate_star2", 2}, {"rate_star1", 1}, {"rate_star3", 3}}) {
        tap(button);
        EXPECT_EQ(lit(*r), stars) << button;
    }
    // Longer than the wait of about 60 frames before a five-star popup goes, so a delayed close
    // would have shown by now.
    test::runFrames(*rt, 90);
    EXPECT_TRUE(opened.empty());  // four stars and fewer stay inside the game
    EXPECT_EQ(store->getInt("rate"), 0);
    EXPECT_EQ(alive("Rate"), 1);

    // The feedback button swaps the star panel for the feedback panel inside the same popup;
    // "rate" stays unwritten until that panel's own button is tapped.
    tap("rate_feedback");
    EXPECT_FALSE(r->rateObj->activeSelf());
    EXPECT_TRUE(r->feedBack->activeSelf());
    tap("rate_ok");
    EXPECT_EQ(store->getInt("rate"), 1);
    test::runFrames(*rt, 1);
    EXPECT_EQ(alive("Rate"), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatingTest, FiveStarsOpenTheStoreOnceAndThePopupGoesASecondLater) {
    game::RateControl* r = levelPopup();
    ASSERT_NE(r, nullptr);
    test::runFrames(*rt, 1);
    tap("rate_star5");
    test::runFrames(*rt, 30);
    tap("rate_star5");  // an impatient second tap while it waits
    EXPECT_EQ(lit(*r), 5);
    EXPECT_EQ(opened, std::vector<std::string>{kStoreLink});
    EXPECT_EQ(store->getInt("rate"), 1);
    test::runFrames(*rt, 27);  // 58 frames: just short of the second
    EXPECT_EQ(alive("Rate"), 1);
    // 61 frames have now passed since the first tap but only 31 since the second, so a second tap
    // that restarted the wait would leave the popup alive here.
    test::runFrames(*rt, 4);
    EXPECT_EQ(alive("Rate"), 0);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatingTest, ClosingThePopupCountsAsAnAnswerAndRemovesItAtOnce) {
    ASSERT_NE(levelPopup(), nullptr);
    test::runFrames(*rt, 1);
    tap("rate_close");
    EXPECT_EQ(store->getInt("rate"), 1);
    test::runFrames(*rt, 1);
    EXPECT_EQ(alive("Rate"), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatingTest, StarRowSendsHighRatingsToTheStoreAndAsksLowOnesForFeedback) {
    // The launcher holds two template lists: CallRate(1) takes its popup from hc, and the other
    // values tried below take theirs from vc.
    auto* launcher = rt->createObject("RateLauncher")->addComponent<game::RateGameCallColtrol>();
    launcher->hc = {"RateRow"};
    launcher->vc = {"RateColumn"};
    EXPECT_EQ(game::RateGameCallColtrol::Instance, launcher);
    EXPECT_TRUE(launcher->gameObject().keptAcrossLoads());
    // index counts stars from zero, so lit is index + 1, and the store opens from index 3 (four
    // stars) up. In the level popup four stars still stay in the game.
    struct Case {
        int index;
        int lit;
        bool store;
    } cases[] = {{0, 1, false}, {2, 3, false}, {3, 4, true}, {4, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Each case counts its own links, so those of the case before must go.
        opened.clear();
        eng::GameObject* popup = launcher->CallRate(1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->name, "RateRow");
        auto* row = popup->getComponent<game::starControl>();
        test::runFrames(*rt, 1);
        for (auto* s : row->starObj) EXPECT_FALSE(s->activeSelf());  // none lit at first
        tap("raterow_star" + std::to_string(c.index + 1));
        row->clickStar(c.index);  // a second tap in the same frame opens nothing more
        int shown = 0;
        for (auto* s : row->starObj) shown += s->activeSelf();
        EXPECT_EQ(shown, c.lit);
        EXPECT_EQ(opened.size(), c.store ? 1u : 0u);
        // Exactly one of the two panels is left showing: FeedBack after a low rating, khung after
        // a high one.
        EXPECT_EQ(row->FeedBack->activeSelf(), !c.store);
        EXPECT_EQ(row->khung->activeSelf(), c.store);
        if (!c.store) tap("raterow_ok");  // the feedback panel's button closes the popup
        // A high rating removes the popup without another tap. It must be gone before the next
        // round, which looks up buttons by the same names.
        test::runFrames(*rt, 1);
        EXPECT_EQ(alive("RateRow"), 0);
    }
    EXPECT_EQ(store->getInt("rate"), 0);  // the row writes no key
    // Values on both sides of 1, including a negative one, fall to the column popup, which is
    // created without a parent.
    for (int index : {0, 2, -1}) {
        eng::GameObject* popup = launcher->CallRate(index);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->name, "RateColumn") << index;
        EXPECT_EQ(popup->transform().parent(), nullptr);
        rt->destroy(popup);
        test::runFrames(*rt, 1);
    }
}

}  // namespace
