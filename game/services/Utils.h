#pragma once
// The Java class names the services reach through the bridge. The native SDK's names are the
// SDK's own; the player class and the notification plugin are the phone build's.
namespace game {

struct Utils {
    static constexpr const char* SDKNewClassName = "b.a.App";
    static constexpr const char* AdsClassName = "b.a.AdConfig";
    static constexpr const char* FirebaseTrackingClassName = "b.a.FB";
    static constexpr const char* SDKListenerClassName = "b.a.RequestListener";
    /// The phone build's player class; its static field holds the running activity.
    static constexpr const char* PlayerClassName = "org.tumbleroot.app.GamePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";
};

}  // namespace game
