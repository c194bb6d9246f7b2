#pragma once
// The SDK client that calls the native classes through the Java bridge: every slot is one static
// call with its arguments in the native method's order (ints boxed), on the class handles opened
// at construction. Failures of the Java side come out as eng::JavaError; the facade decides what
// to do with them. Construction throws when the activity or a class cannot be had.
#include "engine/platform/JavaBridge.h"
#include "game/services/ISDKListener.h"
#include "game/services/SDKClient.h"

namespace game {

class AndroidSDKClient : public SDKClient {
public:
    /// The integer the native "start" and "init" take: first in "init", second in "start".
    static constexpr int kSdkCode = 183;

    AndroidSDKClient(eng::JavaBridge& bridge, ISDKListener* lis);

    void startSDK() override;
    void initSDK(const std::string& flurryId, const std::string& firebaseAppId, const std::string& firebaseKey) override;
    void initializeAppX(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4,
                        const std::string& s5) override;
    void initializeF() override;
    void onPause() override;
    void onResume() override;
    void logEvent(const std::string& s1, const std::string& s2) override;
    void exitApp() override;
    void showTest(const std::string& str) override;
    void showExitAds() override;
    void loadExitAds() override;
    bool isExitAdLoaded() override;
    std::string getMoreApp() override;
    std::string getRatingDialog() override;
    void setDefaultAds(const std::string& param, const std::string& type, const std::string& idads, int first,
                       int next, int freAds, int freBottomAds, int back, int color) override;
    void setDefaultAdsAllParam(const std::string& type, const std::string& idads, int first, int next, int freAds,
                               int freBottomAds, int back, int color) override;

    /// The host activity, from the player class's "currentActivity" (throws when it cannot).
    static eng::JavaRef currentActivity(eng::JavaBridge& bridge);

private:
    eng::JavaValue proxy();

    eng::JavaBridge& bridge_;
    eng::JavaRef activity;
    eng::JavaRef sdk;
    eng::JavaRef ads;
    eng::JavaRef fb_tracking;
    ISDKListener* listener;
};

}  // namespace game
