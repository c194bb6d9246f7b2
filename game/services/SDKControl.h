#pragma once
// The facade the game calls for everything of the native SDK. Each operation forwards to one
// slot of the client. A Java failure inside a slot never reaches the game: it is logged in one
// line and the operation returns what the dummy client would (false, ""). The one exception is
// initSDK, whose failure the services controller guards itself: it passes through.
//
// onFinish: the native side's start-up report. Subscribers run in subscription order, on the
// thread that delivered the report (any thread), after a built-in do-nothing subscriber; a
// subscriber that changes scenes must hand itself to the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/ISDKListener.h"
#include "game/services/SDKClient.h"
#include "game/services/SDKInitListenerEventArgs.h"

namespace eng {
class JavaBridge;
}

namespace game {

class SDKControl : public ISDKListener {
public:
    using FinishHandler = std::function<void(SDKControl& sender, const SDKInitListenerEventArgs& args)>;
    /// The web form of the store's app page, where no store app takes "market" links.
    static constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";
    /// The store app's own link to an app's page.
    static constexpr const char* kStoreAppPage = "market://details?id=";

    /// `bridge` may be null (no Java side at all: the dummy client).
    explicit SDKControl(eng::JavaBridge* bridge);

    void startSDK();
    /// Throws what the client throws.
    void initSDK(const std::string& flurryId, const std::string& firebaseAppId, const std::string& firebaseKey);
    void initializeFirebaseTracking(const std::string& s1, const std::string& s2, const std::string& s3,
                                    const std::string& s4, const std::string& s5);
    void initializeFacbookAds();
    void OnPause();
    void OnResume();
    void LogEventFirebase(const std::string& s1, const std::string& s2);
    void exitApp();
    void showTest(const std::string& str);
    void showExitAds();
    void loadExitAds();
    bool isExitAdsLoad();
    std::string getMoreApp();
    std::string getRatingDialog();
    void setDefaultAds(const std::string& param, const std::string& type, const std::string& idads, int first,
                       int next, int freAds, int freBottomAds, int back, int color);
    void setDefaultAdsAllParam(const std::string& type, const std::string& idads, int first, int next, int freAds,
                               int freBottomAds, int back, int color);
    /// Opens the store page of the game's own package, its name asked afresh each call.
    void RateGame();

    /// Returns a token for unsubscribe. Safe from any thread.
    int subscribeOnFinish(FinishHandler h);
    void unsubscribeOnFinish(int token);

    void onFinish(int intfinish, const std::string& str) override;

    /// The package name RateGame last read ("" before).
    std::string packagename;

private:
    std::string GetPackageName();
    template <class R, class F>
    R guarded(const char* what, R fallback, F&& f);
    template <class F>
    void guardedCall(const char* what, F&& f);

    eng::JavaBridge* bridge_;
    std::unique_ptr<SDKClient> client_;
    std::mutex mutex_;
    std::vector<std::pair<int, FinishHandler>> onFinish_;
    int nextToken_ = 1;
};

}  // namespace game
