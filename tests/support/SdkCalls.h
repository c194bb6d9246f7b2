/*
 * Pairs calls on a game::SDKClient with the text each should leave in a recorder. A test takes the
 * list from sdkSlotCases(), runs a case's call on its own client, and compares what was recorded
 * with that case's expected string. The table holds no client and keeps no state between cases, so
 * one list serves different clients.
 */
#pragma once
// What every slot of the SDK client must send to the native side, as the stand-ins write a call
// down: "Class.method(args)" with ints bare, strings quoted, null as null and objects as
// <their class> (a proxy as <its interface>). Both backends' tests compare with this one table.
#include <functional>
#include <string>
#include <vector>

#include "game/services/SDKClient.h"

namespace test {

// Goes into the expected strings between angle brackets, so the activity object a test supplies
// must be recorded under this exact name.
inline constexpr const char* kActivityClass = "org.tumbleroot.app.GameActivity";

struct SlotCase {
    const char* name;
    // Returns void, so the answer of isExitAdLoaded is dropped and only the outgoing call is
    // checked.
    std::function<void(game::SDKClient&)> call;
    // Spacing counts too: arguments are joined by a comma and one space.
    std::string expected;
};

inline std::vector<SlotCase> sdkSlotCases() {
    const std::string a = std::string("<") + kActivityClass + ">";
    const std::string proxy = "<b.a.RequestListener>";
    // Argument order is part of the check: start takes the activity before 183, init takes it
    // after. The numbers 1 to 6 differ so that swapped arguments show. Both setDefaultAds slots
    // reach the same native name and differ only by the leading "p".
    return {
        {"startSDK", [](game::SDKClient& c) { c.startSDK(); }, "b.a.App.start(" + a + ", 183, " + proxy + ")"},
        {"initSDK", [](game::SDKClient& c) { c.initSDK("K1", "K2", "K3"); },
         "b.a.App.init(183, " + a + ", \"K1\", \"K2\", \"K3\", " + proxy + ")"},
        {"initializeAppX", [](game::SDKClient& c) { c.initializeAppX("a", "b", "c", "d", "e"); },
         "b.a.FB.initializeAppX(" + a + ", \"a\", \"b\", \"c\", \"d\", \"e\")"},
        {"initializeF", [](game::SDKClient& c) { c.initializeF(); }, "b.a.App.initializeF(" + a + ")"},
        {"onPause", [](game::SDKClient& c) { c.onPause(); }, "b.a.App.onPause()"},
        {"onResume", [](game::SDKClient& c) { c.onResume(); }, "b.a.App.onResume()"},
        {"logEvent", [](game::SDKClient& c) { c.logEvent("level", "won"); },
         "b.a.FB.logEvent(" + a + ", \"level\", \"won\")"},
        {"exitApp", [](game::SDKClient& c) { c.exitApp(); }, "b.a.AdConfig.onBackPress(" + a + ")"},
        {"showTest", [](game::SDKClient& c) { c.showTest("t"); }, "b.a.AdConfig.showTest(" + a + ", \"t\")"},
        {"showExitAds", [](game::SDKClient& c) { c.showExitAds(); }, "b.a.AdConfig.showExitAds(" + a + ")"},
        {"loadExitAds", [](game::SDKClient& c) { c.loadExitAds(); }, "b.a.AdConfig.loadExitAds(" + a + ")"},
        {"isExitAdLoaded", [](game::SDKClient& c) { c.isExitAdLoaded(); }, "b.a.AdConfig.isExitAdLoaded()"},
        {"getMoreApp", [](game::SDKClient& c) { c.getMoreApp(); }, "b.a.AdConfig.getMoreApp(" + a + ")"},
        {"getRatingDialog", [](game::SDKClient& c) { c.getRatingDialog(); },
         "b.a.AdConfig.getRatingDialog(" + a + ")"},
        {"setDefaultAds", [](game::SDKClient& c) { c.setDefaultAds("p", "admob", "id", 1, 2, 3, 4, 5, 6); },
         "b.a.AdConfig.setDefaultAds(" + a + ", \"p\", \"admob\", \"id\", 1, 2, 3, 4, 5, 6)"},
        {"setDefaultAdsAllParam", [](game::SDKClient& c) { c.setDefaultAdsAllParam("admob", "id", 1, 2, 3, 4, 5, 6); },
         "b.a.AdConfig.setDefaultAds(" + a + ", \"admob\", \"id\", 1, 2, 3, 4, 5, 6)"},
    };
}

}  // namespace test
