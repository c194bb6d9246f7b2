/*
 * Registers host classes that answer the game's Java calls on a desktop, and plays the part of the
 * native SDK's start-up report. "start" or "init" hands over a listener and sets a due time;
 * `endFrame` compares it with game time and, once it is reached, calls the listener from a
 * short-lived thread. The handlers share the launch extras and the reminder list with the
 * accessors, so what one side changes the other sees.
 */
#include "game/services/DesktopSdk.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/services/MyNotification.h"
#include "game/services/Utils.h"

namespace game {
namespace {

using eng::JavaArgs;
using eng::JavaValue;

// Inclusive limit: 3600 is accepted, anything above it refused.
constexpr double kMaxReportSeconds = 3600.0;

// Shared handler for calls that need no effect here; its empty value is also the answer of
// getMoreApp and getRatingDialog.
JavaValue nothing(const JavaArgs&) { return {}; }

}  // namespace

std::optional<SdkReport> SdkReport::parse(const std::string& text) {
    SdkReport r;
    if (text == "never") {
        r.never = true;
        return r;
    }
    if (text == "crash") {
        r.crash = true;
        return r;
    }
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be one number: "2.5" gives 2.5, while "2.5s" stops before the s and is
    // refused. Writing the test as !(v >= 0.0) also refuses "nan", which from_chars reads as a
    // number.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(v >= 0.0) || v > kMaxReportSeconds)
        return std::nullopt;
    r.seconds = v;
    return r;
}

DesktopSdk::DesktopSdk(eng::Runtime& runtime, eng::HostBridge& bridge, SdkReport report)
    : runtime_(runtime), report_(report) {
    // Several handlers capture `this`, so this object must live as long as the bridge may call
    // them.
    defineClasses(bridge);
}

void DesktopSdk::defineClasses(eng::HostBridge& bridge) {
    // Held by shared pointer because the intent's handlers keep their own copy of it; extras added
    // after registration are still found.
    extras_ = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
    auto extras = extras_;
    auto find = [extras](const JavaArgs& a) {
        std::string name = a.empty() ? std::string() : a[0].asString();
        return std::find_if(extras->begin(), extras->end(), [&](const auto& e) { return e.first == name; });
    };
    intent_ = std::make_shared<eng::HostObject>("android.content.Intent");
    intent_->method("hasExtra", [extras, find](const JavaArgs& a) { return JavaValue(find(a) != extras->end()); })
        .method("getStringExtra",
                [extras, find](const JavaArgs& a) {
                    auto it = find(a);
                    // An absent extra gives an empty value, not an empty string, so the two stay
                    // distinct.
                    return it == extras->end() ? JavaValue() : JavaValue(it->second);
                })
        .method("removeExtra", [extras, find](const JavaArgs& a) {
            if (auto it = find(a); it != extras->end()) extras->erase(it);
            return JavaValue();
        });
    auto context = std::make_shared<eng::HostObject>("android.app.Application");
    auto activity = std::make_shared<eng::HostObject>(kActivityClass);
    auto intent = intent_;
    activity->method("getPackageName", [](const JavaArgs&) { return JavaValue(kPackageName); })
        .method("getApplicationContext", [context](const JavaArgs&) { return JavaValue(eng::JavaRef(context)); })
        .method("getIntent", [intent](const JavaArgs&) { return JavaValue(eng::JavaRef(intent)); });
    auto player = std::make_shared<eng::HostClass>(Utils::PlayerClassName);
    player->field(Utils::CurrentActivityField, eng::JavaRef(activity));
    bridge.define(player);

    auto app = std::make_shared<eng::HostClass>(Utils::SDKNewClassName);
    app->method("start", [this](const JavaArgs& a) {
           armReport(a.size() > 2 ? a[2] : JavaValue());
           return JavaValue();
       })
        .method("init",
                [this](const JavaArgs& a) {
                    // Checked before arming, so a failed init leaves no report due. "start" does
                    // not look at this flag.
                    if (report_.crash)
                        throw eng::JavaError("java.lang.IllegalStateException: the native SDK failed to start");
                    armReport(a.size() > 5 ? a[5] : JavaValue());
                    return JavaValue();
                })
        .method("initializeF", nothing)
        .method("onPause", nothing)
        .method("onResume", nothing);
    bridge.define(app);

    auto adConfig = std::make_shared<eng::HostClass>(Utils::AdsClassName);
    for (const char* m : {"onBackPress", "showTest", "showExitAds", "loadExitAds", "setDefaultAds"})
        adConfig->method(m, nothing);
    adConfig->method("isExitAdLoaded", [](const JavaArgs&) { return JavaValue(false); })
        .method("getMoreApp", nothing)
        .method("getRatingDialog", nothing);
    bridge.define(adConfig);

    auto fb = std::make_shared<eng::HostClass>(Utils::FirebaseTrackingClassName);
    fb->method("initializeAppX", nothing).method("logEvent", nothing);
    bridge.define(fb);

    auto push = std::make_shared<eng::HostClass>(MyNotification::PluginActivityClassName);
    // Serves both "start" and "startSpecial". Arguments are read by position, index 4 is skipped,
    // and one that is missing falls back to 0 or an empty text.
    auto schedule = [this](const JavaArgs& a) {
        // context, id, title, body, 1, delay, tag
        Reminder r;
        r.id = a.size() > 1 ? a[1].asInt() : 0;
        r.title = a.size() > 2 ? a[2].asString() : "";
        r.body = a.size() > 3 ? a[3].asString() : "";
        r.delaySeconds = a.size() > 5 ? a[5].asInt() : 0;
        r.callBack = a.size() > 6 ? a[6].asString() : "";
        eng::logLine("reminder \"" + r.callBack + "\" scheduled in " + std::to_string(r.delaySeconds) + " s");
        reminders_.push_back(r);
        return JavaValue();
    };
    push->method("start", schedule)
        .method("startSpecial", schedule)
        .method("clearAllNotification", nothing)
        .method("CancelScheduledNotification", [this](const JavaArgs& a) {
            int id = a.size() > 1 ? a[1].asInt() : 0;
            // Scheduling appends without comparing ids, so one cancel may remove several entries.
            std::erase_if(reminders_, [id](const Reminder& r) { return r.id == id; });
            return JavaValue();
        });
    bridge.define(push);
}

// Arming again replaces the listener and restarts the wait. With 1 second set, an init at game
// time 2.0 makes the report due at 3.0.
void DesktopSdk::armReport(const JavaValue& listener) {
    listener_ = listener.asObject();
    if (!listener_ || report_.never) return;
    due_ = runtime_.time().time() + report_.seconds;
}

void DesktopSdk::endFrame(eng::Runtime& rt) {
    // A negative due time means nothing is armed. The small margin absorbs rounding in the game
    // time, so 2.9999999999 already counts as 3.0.
    if (due_ < 0.0 || rt.time().time() + 1e-9 < due_) return;
    // Disarmed before the call, so one arming gives one report and a listener that arms again
    // keeps its new due time.
    due_ = -1.0;
    ++reports_;
    // This local handle keeps the listener alive while the thread uses the bare pointer, even if
    // `listener_` is replaced meanwhile.
    eng::JavaRef listener = listener_;
    auto* proxy = dynamic_cast<eng::HostObject*>(listener.get());
    if (!proxy) return;
    // The phone's SDK reports from a thread of its own; so does this one.
    std::thread([proxy] {
        // An exception leaving a thread's function would end the program, so it is logged here.
        // The join makes the main thread wait for the listener, which therefore must not wait for
        // the main thread; AdsControl posts its work to a queue instead.
        try {
            proxy->invoke("onFinish", {0, "ok"});
        } catch (const std::exception& e) {
            eng::logLine(std::string("start-up report failed: ") + e.what());
        }
    }).join();
}

// Appends without replacing: of two extras with one name the first is read, and removing it
// uncovers the second.
void DesktopSdk::setLaunchExtra(const std::string& name, const std::string& value) {
    extras_->emplace_back(name, value);
}

}  // namespace game
