/*
 * Builds Java-like classes and objects from closures and registers them with an in-process
 * HostBridge, so game code that calls through the bridge lands here. A recorded call is turned
 * into text, appended to the shared list, and then either throws or answers from the public
 * fields. Those fields are read at call time, so a test may change them after define. The closures
 * hold a raw pointer to this object, so it must stay in place and outlive their use by the bridge.
 */
#pragma once
// Stand-ins for the phone's Java side on the host bridge that write every call down (in the
// form of SdkCalls.h) and answer with what a test sets: the native SDK's three classes, the
// player class's activity (package name, context, launch intent) and the notification plugin.
// A method named in `throwing` throws, as a failing Java method would.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "game/services/MyNotification.h"
#include "game/services/Utils.h"
#include "support/SdkCalls.h"

namespace test {

class RecordingHost {
public:
    std::vector<std::string> calls;
    std::string packageName = "org.tumbleroot.game";
    eng::JavaValue moreApps;  // what getMoreApp answers (null by default)
    bool exitAdLoaded = true;
    // Matched by method name alone, so "start" fails both the SDK's and the notification plugin's.
    // The context getter and the intent's own methods do not go through record and ignore it.
    std::set<std::string> throwing;
    /// The last listener proxy "start" or "init" got.
    eng::JavaRef listener;
    // Launch extras as name and value pairs; with duplicate names the first one wins.
    std::vector<std::pair<std::string, std::string>> extras;

    void define(eng::HostBridge& bridge) {
        auto activity = std::make_shared<eng::HostObject>(kActivityClass);
        auto context = std::make_shared<eng::HostObject>("android.app.Application");
        auto intent = std::make_shared<eng::HostObject>("android.content.Intent");
        activity->method("getPackageName", record(kActivityClass, "getPackageName", [this] { return eng::JavaValue(packageName); }))
            .method("getApplicationContext", [context](const eng::JavaArgs&) { return eng::JavaValue(eng::JavaRef(context)); })
            .method("getIntent", record(kActivityClass, "getIntent", [intent] { return eng::JavaValue(eng::JavaRef(intent)); }));
        // Finds an extra by the call's first argument, or gives end(). The three methods below
        // copy this closure, since the local one is gone when they run.
        auto extraAt = [this](const eng::JavaArgs& a) {
            std::string n = a.empty() ? "" : a[0].asString();
            return std::find_if(extras.begin(), extras.end(), [&](auto& e) { return e.first == n; });
        };
        intent->method("hasExtra", [this, extraAt](const eng::JavaArgs& a) { return eng::JavaValue(extraAt(a) != extras.end()); })
            .method("getStringExtra", [this, extraAt](const eng::JavaArgs& a) {
                auto it = extraAt(a);
                // A missing extra reads as a Java null, not as an empty string.
                return it == extras.end() ? eng::JavaValue() : eng::JavaValue(it->second);
            })
            .method("removeExtra", [this, extraAt](const eng::JavaArgs& a) {
                if (auto it = extraAt(a); it != extras.end()) extras.erase(it);
                return eng::JavaValue();
            });
        auto player = std::make_shared<eng::HostClass>(game::Utils::PlayerClassName);
        player->field(game::Utils::CurrentActivityField, eng::JavaRef(activity));
        bridge.define(player);

        auto app = std::make_shared<eng::HostClass>(game::Utils::SDKNewClassName);
        for (const char* m : {"initializeF", "onPause", "onResume"}) app->method(m, record("b.a.App", m));
        // The listener's position differs: it is the third argument of start and the sixth of
        // init, counted from zero as 2 and 5.
        app->method("start", record("b.a.App", "start", [this](const eng::JavaArgs& a) { keepListener(a, 2); }))
            .method("init", record("b.a.App", "init", [this](const eng::JavaArgs& a) { keepListener(a, 5); }));
        bridge.define(app);
        auto ads = std::make_shared<eng::HostClass>(game::Utils::AdsClassName);
        for (const char* m : {"onBackPress", "showTest", "showExitAds", "loadExitAds", "setDefaultAds"})
            ads->method(m, record("b.a.AdConfig", m));
        ads->method("isExitAdLoaded", record("b.a.AdConfig", "isExitAdLoaded", [this] { return eng::JavaValue(exitAdLoaded); }))
            .method("getMoreApp", record("b.a.AdConfig", "getMoreApp", [this] { return moreApps; }))
            .method("getRatingDialog", record("b.a.AdConfig", "getRatingDialog", [] { return eng::JavaValue("rate"); }));
        bridge.define(ads);
        auto fb = std::make_shared<eng::HostClass>(game::Utils::FirebaseTrackingClassName);
        for (const char* m : {"initializeAppX", "logEvent"}) fb->method(m, record("b.a.FB", m));
        bridge.define(fb);
        // Recorded under the short name PushUtil, whatever class name the plugin is registered
        // with.
        auto push = std::make_shared<eng::HostClass>(game::MyNotification::PluginActivityClassName);
        for (const char* m : {"start", "startSpecial", "clearAllNotification", "CancelScheduledNotification"})
            push->method(m, record("PushUtil", m));
        bridge.define(push);
    }

    // Strings are quoted and not escaped, so the text "1" stays distinct from the number 1. What
    // is none of the simple kinds shows as its type name in angle brackets.
    static std::string describe(const eng::JavaValue& v) {
        if (v.isNull()) return "null";
        if (v.isInt()) return std::to_string(v.asInt());
        if (v.isBool()) return v.asBool() ? "true" : "false";
        if (v.isString()) return "\"" + v.asString() + "\"";
        return "<" + v.typeName() + ">";
    }
    static std::string describe(const std::string& cls, const std::string& method, const eng::JavaArgs& args) {
        std::string s = cls + "." + method + "(";
        // The separator goes before each argument but the first: 183 and true give "(183, true)".
        for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + describe(args[i]);
        return s + ")";
    }
    /// The calls of one method, in order.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        // A plain prefix match: "b.a.App.init" also picks up initializeF, while "b.a.App.init("
        // does not.
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

private:
    void keepListener(const eng::JavaArgs& a, size_t at) {
        // A call with too few arguments leaves the earlier listener in place.
        if (a.size() > at) listener = a[at].asObject();
    }
    eng::HostMethod record(std::string cls, std::string method) {
        return record(std::move(cls), std::move(method), [] { return eng::JavaValue(); });
    }
    template <class F>
    eng::HostMethod record(std::string cls, std::string method, F answer) {
        // The names and the answer are captured by value, as the closure outlives this call.
        return [this, cls, method, answer](const eng::JavaArgs& args) -> eng::JavaValue {
            // Written down before the throw, so a failing call still appears in the record.
            calls.push_back(describe(cls, method, args));
            if (throwing.count(method)) throw eng::JavaError("java.lang.RuntimeException: " + method + " failed");
            // Chosen at compile time: an answer that takes the arguments runs for its effect and
            // the call returns null, while one without parameters supplies the result.
            if constexpr (std::is_invocable_v<F, const eng::JavaArgs&>) {
                answer(args);
                return eng::JavaValue();
            } else {
                return answer();
            }
        };
    }
};

}  // namespace test
