// The Java bridge's JNI backend on a real JVM with stand-in Java classes that write every call
// down: the sixteen slots of the SDK client, the listener proxy called from a Java thread, the
// rating link, a Java exception, the reminders and the launch tag, native threads, and strings.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>

#include "engine/EngineKinds.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopVideoAds.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/store/PreferencesStore.h"
#include "game/GameRegistry.h"
#include "game/screens/SavedState.h"
#include "game/services/AdsControl.h"
#include "game/services/AndroidSDKClient.h"
#include "game/services/ConstantSdk.h"
#include "game/services/MyNotification.h"
#include "game/services/SDKControl.h"
#include "support/SdkCalls.h"

namespace {

// Set once by JvmEnvironment::SetUp. gtest builds each fixture after the global environments are
// up, so the bridge member of Jni is constructed from a live VM.
JavaVM* gVm = nullptr;

/// The one JVM of the process (a second one cannot start after the first is gone).
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + TR_JNI_CLASSES;
        // The options array points into classPath, so both must live until JNI_CreateJavaVM
        // returns. -Xcheck:jni makes the JVM check the bridge's JNI calls as the tests run.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JNIEnv* env = nullptr;
        // The calling thread becomes attached to the new JVM, so tests on the main thread need no
        // attach. gtest runs no tests if this assertion fails, so no fixture gets a null VM.
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    }
};

struct NoListener : game::ISDKListener {
    void onFinish(int, const std::string&) override {}
};

struct Jni : ::testing::Test {
    eng::JniBridge bridge{gVm};
    void SetUp() override {
        take();
        callStatic("standin.Recorder", "failOn", {""});
    }
    // Looks the class up anew on each call. A missing class or a method that does not fit the
    // arguments comes out as eng::JavaError.
    eng::JavaValue callStatic(const std::string& cls, const std::string& m, const eng::JavaArgs& a) {
        return bridge.callStatic(bridge.findClass(cls), m, a);
    }
    /// The calls the stand-ins wrote down since the last take.
    std::string take() { return callStatic("standin.Recorder", "take", {}).asString(); }
    // Asks the JVM about the current thread only, since a pending exception belongs to the thread
    // that raised it.
    bool pendingException() { return bridge.env()->ExceptionCheck() == JNI_TRUE; }
};

TEST_F(Jni, EverySlotReachesItsNativeMethodWithTheArgumentsInOrderAndKind) {
    NoListener listener;
    game::AndroidSDKClient client(bridge, &listener);
    // Taking the record after each case keeps one slot's line out of the next comparison. The
    // first case also shows that constructing the client writes nothing down.
    for (const auto& c : test::sdkSlotCases()) {
        c.call(client);
        EXPECT_EQ(take(), c.expected) << c.name;
    }
}

TEST_F(Jni, ResultsComeBackAsTheirTypes) {
    NoListener listener;
    game::AndroidSDKClient client(bridge, &listener);
    EXPECT_TRUE(client.isExitAdLoaded());
    EXPECT_EQ(client.getRatingDialog(), "rate");
    callStatic("b.a.AdConfig", "setMoreApps", {eng::JavaValue()});
    EXPECT_EQ(client.getMoreApp(), "") << "null reads as no list";
    // JNI's own UTF functions use modified UTF-8, which spells the four-byte F0 9F 98 80 as two
    // three-byte surrogates. Standard UTF-8 bytes handed straight to them would not survive the
    // round trip.
    const std::string odd = "h\xC3\xA9llo \xF0\x9F\x98\x80 \"x\"";  // accents and a character past 16 bits
    EXPECT_EQ(callStatic("standin.Recorder", "echo", {odd}).asString(), odd);
}

TEST_F(Jni, AJavaExceptionIsLoggedClearedAndTheGameGoesOn) {
    game::SDKControl sdk(&bridge);
    // Drops whatever building SDKControl wrote down, so the final comparison sees the two calls
    // below and nothing else.
    take();
    callStatic("standin.Recorder", "failOn", {"showTest"});
    eng::LogCapture log;
    sdk.showTest("boom");
    // Most JNI functions must not be called while an exception is pending, so one left behind here
    // would spoil the next call.
    EXPECT_FALSE(pendingException());
    EXPECT_TRUE(log.contains("native SDK call showTest failed: java.lang.IllegalStateException: showTest failed\n"))
        << log.text();
    sdk.OnPause();
    EXPECT_EQ(take(), "b.a.AdConfig.showTest(<org.tumbleroot.app.GameActivity>, \"boom\")\nb.a.App.onPause()");
    // The bridge itself: a missing class or method is a failure the caller sees, nothing pending.
    EXPECT_THROW(bridge.findClass("b.a.Missing"), eng::JavaError);
    // The class exists, but its onPause takes no parameters, so one integer argument finds no
    // matching method.
    EXPECT_THROW(callStatic("b.a.App", "onPause", {1}), eng::JavaError);
    EXPECT_FALSE(pendingException());
}

TEST_F(Jni, RateGameReadsThePackageNameOnEveryCall) {
    game::SDKControl sdk(&bridge);
    std::vector<std::string> opened;
    // The handler captures the local vector by reference, so the previous one must be back before
    // this test returns. That happens ahead of the assertions, where a failed ASSERT could not
    // skip it.
    auto previous = eng::setUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    take();
    sdk.RateGame();
    callStatic("org.tumbleroot.app.GamePlayer", "setPackageName", {"org.tumbleroot.second"});
    sdk.RateGame();
    // The name lives in the JVM, not in the fixture, so it is put back for the tests that follow.
    callStatic("org.tumbleroot.app.GamePlayer", "setPackageName", {"org.tumbleroot.game"});
    eng::setUrlHandler(previous);
    // Two reads for two RateGame calls show the name is not cached, and the second link below
    // carries the changed name.
    EXPECT_EQ(take(), "org.tumbleroot.app.GameActivity.getPackageName()\norg.tumbleroot.app.GameActivity.getPackageName()");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], std::string(game::SDKControl::kStoreWebPage) + "org.tumbleroot.second");
    EXPECT_EQ(sdk.packagename, "org.tumbleroot.second");
}

TEST_F(Jni, CallsFromThreadsTheJvmDidNotStartAreAttachedAndLeaveNoReferences) {
    // Far more calls than a local frame holds: each call must release what it made.
    std::thread([this] {
        // The new thread is unknown to the JVM, so the bridge must attach it before the first
        // call. Joining straight away keeps the fixture alive while the thread uses it.
        for (int i = 0; i < 20000; ++i) callStatic("standin.Recorder", "echo", {std::to_string(i)});
    }).join();
    // The main thread must still be attached and working after the other thread has come and gone.
    EXPECT_EQ(callStatic("standin.Recorder", "echo", {"main"}).asString(), "main");
}

/// The services as a phone run has them, on the JNI bridge: the controller in the launch scene.
struct JniServices : Jni {
    std::unique_ptr<eng::Runtime> rt;
    eng::MainThreadQueue* queue = nullptr;
    eng::PreferencesStore* store = nullptr;
    void SetUp() override {
        // The record is emptied before the services start, so a test's first take holds the calls
        // made during start-up.
        Jni::SetUp();
        // A static list would otherwise carry over from an earlier test in the same process.
        game::ConstantSdk::listMoreApp.reset();
        rt = std::make_unique<eng::Runtime>(TR_SOURCE_ASSETS);
        eng::registerEngineKinds(rt->registry());
        game::registerGameComponents(rt->registry());
        queue = rt->add(std::make_unique<eng::MainThreadQueue>());
        store = rt->add(eng::PreferencesStore::inMemory());
        // The runtime borrows the fixture's bridge.
        struct Borrowed : eng::JavaBridge {
            // The runtime owns the modules it is given, so it gets this forwarding wrapper and the
            // real bridge stays with the fixture. The reference holds because TearDown destroys
            // the runtime while the fixture still exists.
            eng::JavaBridge& b;
            explicit Borrowed(eng::JavaBridge& x) : b(x) {}
            eng::JavaRef findClass(const std::string& n) override { return b.findClass(n); }
            eng::JavaValue getStatic(const eng::JavaRef& c, const std::string& f) override { return b.getStatic(c, f); }
            eng::JavaValue callStatic(const eng::JavaRef& c, const std::string& m, const eng::JavaArgs& a) override {
                return b.callStatic(c, m, a);
            }
            eng::JavaValue call(const eng::JavaRef& o, const std::string& m, const eng::JavaArgs& a) override {
                return b.call(o, m, a);
            }
            eng::JavaRef proxy(const std::string& i, ProxyHandler h) override { return b.proxy(i, std::move(h)); }
        };
        rt->add<eng::JavaBridge>(std::make_unique<Borrowed>(bridge));
        rt->add<eng::VideoAds>(std::make_unique<eng::DesktopVideoAds>(*queue, eng::VideoOutcome::Ready, true));
        // Scenes that build nothing: the tests need the scene names and the switch between them,
        // not their content.
        auto empty = [](eng::Runtime&, std::string&) { return true; };
        rt->addScene({"splpage", 0, empty});
        rt->addScene({"Menu", 1, empty});
        // Services is created before the first load, so it must be kept across loads to survive
        // this one and the later change to Menu.
        rt->instantiate("Services", eng::Vec3{})->keepAcrossLoads();
        rt->loadSceneNow("splpage");
    }
    void TearDown() override { rt.reset(); }
    // Reads the ids back from the saved record, so the tests see what a next start would load.
    std::vector<std::int32_t> ids() const { return game::loadNotificationRecord(*store).notificationID; }
};

TEST_F(JniServices, TheListenerCalledFromAJavaThreadReachesTheControllerOnTheMainThread) {
    std::string startUp = take();
    // The match stops at the opening quote of the third argument, which leaves the rest of the
    // call open.
    EXPECT_NE(startUp.find("b.a.App.init(183, <org.tumbleroot.app.GameActivity>, \""), std::string::npos) << startUp;
    callStatic("b.a.AdConfig", "setMoreApps", {R"([{"name":"A","url":"u"},{"name":"B"},{"name":"C"}])"});
    callStatic("b.a.App", "reportFromThread", {0, "done"});  // returns once the Java thread has called
    EXPECT_EQ(rt->sceneName(), "splpage");
    // The Java thread's report has only been queued: the scene is unchanged and one action waits.
    // The next frame runs it on the main thread, which loads Menu and fills the list.
    EXPECT_EQ(queue->pending(), 1u);
    rt->frame(1.0 / 60.0);
    EXPECT_EQ(rt->sceneName(), "Menu");
    ASSERT_TRUE(game::ConstantSdk::listMoreApp);
    ASSERT_EQ(game::ConstantSdk::listMoreApp->size(), 3u);
    EXPECT_EQ((*game::ConstantSdk::listMoreApp)[1].name, "B");
    // An entry without a url is kept, with an empty string in its place.
    EXPECT_EQ((*game::ConstantSdk::listMoreApp)[1].url, "");
}

TEST_F(JniServices, InitPushTwiceLeavesTenIdsAndCancelsTheFirstTen) {
    ASSERT_TRUE(game::AdsControl::Instance->callOperation("InitPush"));
    std::vector<std::int32_t> first = ids();
    ASSERT_EQ(first.size(), 10u);
    std::string calls = take();
    // first[9] is the tenth and last id, so this checks the final reminder of the series with its
    // full argument list.
    EXPECT_NE(calls.find("PushUtil.startSpecial(<android.app.Application>, " + std::to_string(first[9]) +
                         ", \"Tumbleroot\", \"Thank you for download my game.Do you want to play game now?\", 1, "
                         "1295000, \"day15\")"),
              std::string::npos)
        << calls;
    game::AdsControl::Instance->callOperation("InitPush");
    calls = take();
    for (std::int32_t id : first)
        EXPECT_NE(calls.find("PushUtil.CancelScheduledNotification(<org.tumbleroot.app.GameActivity>, " +
                             std::to_string(id) + ")"),
                  std::string::npos);
    // Ten rather than twenty: the second run replaces the saved ids instead of adding to them.
    EXPECT_EQ(ids().size(), 10u);
}

TEST_F(JniServices, AnEmptyRecordMakesNoPluginCallAndSavesAnEmptyList) {
    take();
    game::MyNotification::CancelAllScheduleNotification();
    EXPECT_EQ(take(), "");
    // The empty list is still written out, so the key exists afterwards even though no reminder
    // was cancelled.
    EXPECT_EQ(store->getString("notification_data"), "{\"notificationID\":[]}");
}

TEST_F(JniServices, TheLaunchTagComesOnceThenIsEmpty) {
    EXPECT_EQ(game::MyNotification::GetNotificationCallback(), "");
    callStatic("org.tumbleroot.app.GamePlayer", "putLaunchExtra", {"call_back", "day2"});
    EXPECT_EQ(game::MyNotification::GetNotificationCallback(), "day2");
    // Reading the tag uses it up, so the same launch is not reported twice.
    EXPECT_EQ(game::MyNotification::GetNotificationCallback(), "");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    // Runs JvmEnvironment::SetUp before the first test. gtest owns and deletes the environment
    // registered above.
    return RUN_ALL_TESTS();
}
