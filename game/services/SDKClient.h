#pragma once
// The native SDK as the facade sees it: sixteen operations, in slot order. AndroidSDKClient calls
// the native classes through the Java bridge (and throws eng::JavaError when the Java side
// fails); DummyClient only writes log lines, for builds without the native SDK.
#include <string>

namespace game {

class SDKClient {
public:
    virtual ~SDKClient() = default;
    /*  0 */ virtual void startSDK() = 0;
    /*  1 */ virtual void initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                                  const std::string& firebaseKey) = 0;
    /*  2 */ virtual void initializeAppX(const std::string& s1, const std::string& s2, const std::string& s3,
                                         const std::string& s4, const std::string& s5) = 0;
    /*  3 */ virtual void initializeF() = 0;
    /*  4 */ virtual void onPause() = 0;
    /*  5 */ virtual void onResume() = 0;
    /*  6 */ virtual void logEvent(const std::string& s1, const std::string& s2) = 0;
    /*  7 */ virtual void exitApp() = 0;
    /*  8 */ virtual void showTest(const std::string& str) = 0;
    /*  9 */ virtual void showExitAds() = 0;
    /* 10 */ virtual void loadExitAds() = 0;
    /* 11 */ virtual bool isExitAdLoaded() = 0;
    /// The more-apps JSON text; "" when the native side returned none.
    /* 12 */ virtual std::string getMoreApp() = 0;
    /* 13 */ virtual std::string getRatingDialog() = 0;
    /* 14 */ virtual void setDefaultAds(const std::string& param, const std::string& type, const std::string& idads,
                                        int first, int next, int freAds, int freBottomAds, int back, int color) = 0;
    /* 15 */ virtual void setDefaultAdsAllParam(const std::string& type, const std::string& idads, int first, int next,
                                                int freAds, int freBottomAds, int back, int color) = 0;
};

}  // namespace game
