#pragma once
// The SDK client of a build without the native SDK: every operation writes one log line and
// does nothing else; it never reports a start-up, so such a build reaches the menu through the
// network popup. initSDK's line names the call only, never the three settings.
#include "game/services/ISDKListener.h"
#include "game/services/SDKClient.h"

namespace game {

class DummyClient : public SDKClient {
public:
    explicit DummyClient(ISDKListener* listener);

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

private:
    [[maybe_unused]] ISDKListener* listener;  // kept, never called
};

}  // namespace game
