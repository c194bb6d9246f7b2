// The SDK bridge on the desktop's host backend: every client slot reaches its native method with
// the arguments in order, the facade survives a failing Java method, the dummy's lines, the
// listener proxy from another thread, the rating link and the more-apps list.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/services/AndroidSDKClient.h"
#include "game/services/DummyClient.h"
#include "game/services/SDKControl.h"
#include "game/services/ServicesScene.h"
#include "support/RecordingHost.h"

namespace {

struct NoListener : game::ISDKListener {
    void onFinish(int, const std::string&) override {}
};

class SlotCalls : public ::testing::TestWithParam<test::SlotCase> {};

TEST_P(SlotCalls, ReachTheNativeMethodWithTheArgumentsInOrder) {
    eng::HostBridge bridge;
    test::RecordingHost host;
    host.define(bridge);
    NoListener listener;
    game::AndroidSDKClient client(bridge, &listener);
    GetParam().call(client);
    // Exactly one call also shows that constructing the client calls nothing that the host
    // records.
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotCalls, ::testing::ValuesIn(test::sdkSlotCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdkBridge, ResultsComeBackFromTheNativeSide) {
    eng::HostBridge bridge;
    test::RecordingHost host;
    host.moreApps = "[]";
    host.define(bridge);
    game::SDKControl sdk(&bridge);
    EXPECT_TRUE(sdk.isExitAdsLoad());
    EXPECT_EQ(sdk.getMoreApp(), "[]");
    EXPECT_EQ(sdk.getRatingDialog(), "rate");
    // A default JavaValue stands for a Java null. The host answers with the field's current value,
    // so it can be changed after define.
    host.moreApps = eng::JavaValue();
    EXPECT_EQ(sdk.getMoreApp(), "") << "a null text reads as no list";
}

TEST(SdkBridge, AFailingJavaMethodIsLoggedAndAnsweredAsTheDummyWould) {
    eng::HostBridge bridge;
    test::RecordingHost host;
    // These are the Java method names, which can differ from the facade's: isExitAdsLoad on the
    // facade calls isExitAdLoaded.
    host.throwing = {"isExitAdLoaded", "getMoreApp", "showTest", "init"};
    // The host has a list to give, so the empty answer below can only come from the failure.
    host.moreApps = "[{}]";
    host.define(bridge);
    game::SDKControl sdk(&bridge);
    eng::LogCapture log;
    EXPECT_FALSE(sdk.isExitAdsLoad());
    EXPECT_EQ(sdk.getMoreApp(), "");
    sdk.showTest("x");
    EXPECT_TRUE(log.contains("native SDK call showTest failed: java.lang.RuntimeException: showTest failed\n"))
        << log.text();
    // One line for each of the three failing calls above; the capture starts after the facade is
    // built, so its construction adds none.
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 3);
    sdk.OnPause();  // the next call goes on as usual
    EXPECT_EQ(host.calls.back(), "b.a.App.onPause()");
    // The start-up's own guard is the caller's.
    EXPECT_THROW(sdk.initSDK("a", "b", "c"), eng::JavaError);
}

TEST(SdkBridge, WithoutTheNativeClassesTheDummyTakesOver) {
    eng::HostBridge bridge;  // no classes at all
    // The capture has to exist before the facade, because the choice of client is logged in the
    // constructor.
    eng::LogCapture log;
    game::SDKControl sdk(&bridge);
    EXPECT_TRUE(log.contains("native SDK not available (java.lang.ClassNotFoundException"));
    EXPECT_TRUE(log.contains("Created DummyClient\n"));
    EXPECT_FALSE(sdk.isExitAdsLoad());
    EXPECT_EQ(sdk.getMoreApp(), "");
}

TEST(SdkBridge, TheDummyWritesItsLinesAndNeverTheStartUpSettings) {
    eng::LogCapture log;
    NoListener listener;
    game::DummyClient dummy(&listener);
    // Runs the same slot cases as the native client's test, so a case added to that list also
    // needs its line in the text below.
    for (const auto& c : test::sdkSlotCases()) c.call(dummy);
    EXPECT_EQ(log.text(),
              "Created DummyClient\n"
              "Dummy start SDK\n"
              "Dummy init SDK\n"
              "Dummy call tracking Firebase\n"
              "Dummy call initialize Facbook Audience\n"
              "Dummy call onPause\n"
              "Dummy call onResume\n"
              "Dummy call Log Event Firebase : level  won\n"
              "Dummy exit App\n"
              "Dummy show Test :  t\n"
              "Dummy Show exit ads\n"
              "Dummy Load exit ads\n"
              "Dummy Load exit ads false !\n"
              "Dummy Load data more app !\n"
              "Get Data to popup Rate !\n"
              "Dummy Set Ads Default With Param: p type: admob ids: id\n"
              "Dummy Set Ads Default With All Param- Type= admob ids: id\n");
    // Kept apart from the exact comparison, so an edit of the expected text cannot let a start-up
    // setting into the log unnoticed.
    EXPECT_FALSE(log.contains("K1"));
}

TEST(SdkBridge, OnFinishWithNoSubscriberRunsTheBuiltInOneAndEachSubscriberInOrder) {
    // Without a bridge there is no native side; the reports are made by calling onFinish directly.
    game::SDKControl sdk(nullptr);
    sdk.onFinish(1, "none yet");  // only the do-nothing subscriber
    std::vector<std::string> order;
    // The returned number is the handle for unsubscribing. The second subscriber's handle is
    // dropped, so that one stays for both reports.
    int a = sdk.subscribeOnFinish([&](game::SDKControl& sender, const game::SDKInitListenerEventArgs& e) {
        EXPECT_EQ(&sender, &sdk);
        order.push_back("a" + std::to_string(e.paramInt) + e.paramString);
    });
    sdk.subscribeOnFinish([&](game::SDKControl&, const game::SDKInitListenerEventArgs&) { order.push_back("b"); });
    sdk.onFinish(7, "ok");
    sdk.unsubscribeOnFinish(a);
    sdk.onFinish(8, "again");
    // Report 7 runs both in order of subscription, giving "a7ok" and "b"; report 8 comes after the
    // first has left and adds only "b".
    EXPECT_EQ(order, (std::vector<std::string>{"a7ok", "b", "b"}));
}

TEST(SdkBridge, RateGameAsksThePackageNameEveryTimeAndOpensItsStorePage) {
    eng::HostBridge bridge;
    test::RecordingHost host;
    host.define(bridge);
    game::SDKControl sdk(&bridge);
    std::vector<std::string> opened;
    // The handler is global and captures a local list, so the previous one must be put back before
    // the test ends.
    auto previous = eng::setUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    sdk.RateGame();
    host.packageName = "org.tumbleroot.other";
    sdk.RateGame();
    // The facade keeps the last name it asked for, yet the changed name was picked up, so that
    // copy does not replace the question to the host.
    EXPECT_EQ(sdk.packagename, "org.tumbleroot.other");
    host.packageName = "x&id=evil";  // not a package name: nothing is opened
    sdk.RateGame();
    eng::setUrlHandler(previous);
    // Three questions but two opened pages: the name is asked for first and checked before
    // anything is opened.
    EXPECT_EQ(host.callsOf(std::string(test::kActivityClass) + ".getPackageName").size(), 3u);
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(game::SDKControl::kStoreWebPage) + "org.tumbleroot.game",
                                                std::string(game::SDKControl::kStoreWebPage) + "org.tumbleroot.other"}));
}

TEST(SdkBridge, AReportFromAnotherThreadReachesTheControllerOnTheMainLoop) {
    test::RecordingHost host;
    host.moreApps = R"([{"icon":"i1","name":"One","id":"1","package_name":"p.one","url":"u1"},
                        {"icon":"i2","name":"Two","id":"2","package_name":"p.two"},
                        {"icon":3,"name":"Three","id":"3","package_name":"p.three","url":"u3"}])";
    test::ServicesScene s({.desktopSdk = false, .before = [&](eng::Runtime&, eng::HostBridge& b) { host.define(b); }});
    ASSERT_NE(host.listener, nullptr);
    EXPECT_EQ(host.callsOf("b.a.App.init(").size(), 1u);
    auto* proxy = dynamic_cast<eng::HostObject*>(host.listener.get());
    ASSERT_NE(proxy, nullptr);
    // Joining at once makes the next checks certain: the report has been handed over, and no frame
    // has run to handle it.
    std::thread([proxy] { proxy->invoke("onFinish", {1, "done"}); }).join();
    EXPECT_EQ(s.rt->sceneName(), "splpage");
    EXPECT_EQ(s.queue->pending(), 1u) << "handed to the main thread, not run on the caller's";
    eng::LogCapture log;
    s.frames(1);
    EXPECT_EQ(s.rt->sceneName(), "Menu");
    // The scene's constructor clears this shared list, so a value here comes from this run's
    // report.
    ASSERT_TRUE(game::ConstantSdk::listMoreApp);
    const auto& list = *game::ConstantSdk::listMoreApp;
    ASSERT_EQ(list.size(), 3u);
    // The second and sixth values belong to fields that the JSON entry does not give; they read as
    // empty, like the second entry's url.
    EXPECT_EQ(list[0], (game::MoreAppObject{"i1", "", "1", "One", "p.one", "", "u1"}));
    EXPECT_EQ(list[1].url, "");
    EXPECT_EQ(list[2].icon, "") << "a value that is not a string reads as empty";
    EXPECT_EQ(list[2].name, "Three");
    EXPECT_TRUE(log.contains("dataMoreApp[{\"icon\":\"i1\""));

    // A later report, now that the menu shows: the list is fetched again, the scene stays.
    host.moreApps = R"([{"name":"Only"}])";
    std::thread([proxy] { proxy->invoke("onFinish", {1, "again"}); }).join();
    // The level is requested while the second report still waits in the queue, so a report that
    // asked for the menu again would show in the scene name.
    s.rt->loadScene("Play 0");
    s.frames(2);
    EXPECT_EQ(s.rt->sceneName(), "Play 0");
    // A new list replaces the old one: one entry, not four.
    ASSERT_EQ(game::ConstantSdk::listMoreApp->size(), 1u);
    EXPECT_EQ(s.reportOf(":AdsControl")["menuRequests"], 1);

    // No text: the list keeps what it had, and the line has nothing after its name.
    host.moreApps = eng::JavaValue();
    std::thread([proxy] { proxy->invoke("onFinish", {1, ""}); }).join();
    // Early enough although the report was already made, because its line is written only when the
    // next frame handles it.
    eng::LogCapture quiet;
    s.frames(1);
    EXPECT_TRUE(quiet.contains("dataMoreApp\n")) << quiet.text();
    EXPECT_EQ(game::ConstantSdk::listMoreApp->size(), 1u);
}

TEST(SdkBridge, TheControllerStartsTheSdkInItsOrderAndForwardsPauseResumeAndQuit) {
    test::RecordingHost host;
    test::ServicesScene s({.desktopSdk = false, .before = [&](eng::Runtime&, eng::HostBridge& b) { host.define(b); }});
    const std::string a = std::string("<") + test::kActivityClass + ">";
    // Copied before the first frame: the SDK start is complete by the time the scene is
    // constructed.
    std::vector<std::string> startUp(host.calls.begin(), host.calls.end());
    // The package name questions are not part of the order under test and would shift the indexes
    // below.
    std::erase_if(startUp, [](const std::string& c) { return c.find("getPackageName") != std::string::npos; });
    ASSERT_EQ(startUp.size(), 3u);
    EXPECT_EQ(startUp[0], "b.a.App.initializeF(" + a + ")");
    EXPECT_EQ(startUp[1], "b.a.AdConfig.setDefaultAds(" + a + ", \"admob\", \"\", 1, 1, 0, 0, 0, 0)");
    // Finding the text at position 0 is a prefix test. It stops at the first quote, so the
    // settings' values stay out of the comparison.
    EXPECT_EQ(startUp[2].rfind("b.a.App.init(183, " + a + ", \"", 0), 0u) << startUp[2];
    host.calls.clear();
    eng::LogCapture log;
    s.frames(1);
    s.rt->applicationPause(true);
    s.rt->applicationPause(false);
    s.rt->applicationQuit();
    // Quitting reaches the native side as a second onPause, but writes no second "ONPaused" line.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"b.a.App.onPause()", "b.a.App.onResume()", "b.a.App.onPause()"}));
    EXPECT_EQ(log.text(), "ONPaused\nOnResume\n");
}

}  // namespace

namespace {

TEST(SdkBridge, AReportThatComesAfterTheFacadeIsGoneIsDropped) {
    eng::HostBridge bridge;
    test::RecordingHost host;
    host.define(bridge);
    // Lives outside the block, so a late report would still have a valid counter to raise.
    int reports = 0;
    {
        game::SDKControl sdk(&bridge);
        sdk.subscribeOnFinish([&](game::SDKControl&, const game::SDKInitListenerEventArgs&) { ++reports; });
        // Hands the listener to the native side; the host keeps the proxy from here on, beyond the
        // facade's life.
        sdk.startSDK();
        auto* proxy = dynamic_cast<eng::HostObject*>(host.listener.get());
        ASSERT_NE(proxy, nullptr);
        proxy->invoke("onFinish", {0, "in time"});
    }
    // The native side keeps its proxy; the game's facade went with its run.
    dynamic_cast<eng::HostObject*>(host.listener.get())->invoke("onFinish", {0, "late"});
    // Only the report made inside the block counts. The late one must find that its facade is gone
    // and do nothing.
    EXPECT_EQ(reports, 1);
}

}  // namespace
