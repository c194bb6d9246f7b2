/*
 * Passes the game's SDK calls to the client chosen at construction and carries the native start-up
 * report back to subscribers. Outgoing client calls run through guarded, which turns a
 * std::exception into a log line and a fallback value; initSDK goes around it. Reports come in
 * through onFinish, possibly on another thread, so mutex_ covers the subscriber list and the token
 * counter. RateGame needs no client: it asks the bridge for the package name and opens a link
 * built from it.
 */
#include "game/services/SDKControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UrlOpener.h"
#include "game/services/AndroidSDKClient.h"
#include "game/services/SDKClientFactory.h"

namespace game {
namespace {

/// A Java package name: dotted letters, digits and underscores; nothing else may go into a link.
bool isPackageName(const std::string& s) {
    // A dot at either end is refused, as is an empty name: "org.a_b" passes, "org." and "a&id=b"
    // do not.
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    });
}

}  // namespace

SDKControl::SDKControl(eng::JavaBridge* bridge) : bridge_(bridge) {
    // Raising the event always finds a subscriber.
    onFinish_.emplace_back(0, [](SDKControl&, const SDKInitListenerEventArgs&) {});
    // The client gets this object as its listener, so the subscriber list is filled before the
    // client exists.
    client_ = SDKClientFactory::GetISDKClient(this, bridge_);
}

// guarded needs a result to return, so an operation without one is wrapped to give a 0 that is
// thrown away.
template <class F>
void SDKControl::guardedCall(const char* what, F&& f) {
    guarded(what, 0, [&] {
        f();
        return 0;
    });
}

// R comes from the type of fallback, which is why callers pass std::string() and not "": a literal
// would make R a const char*. Only std::exception and types derived from it are caught.
template <class R, class F>
R SDKControl::guarded(const char* what, R fallback, F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        eng::logLine(std::string("native SDK call ") + what + " failed: " + e.what());
        return fallback;
    }
}

void SDKControl::startSDK() {
    guardedCall("startSDK", [&] { client_->startSDK(); });
}
void SDKControl::initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                         const std::string& firebaseKey) {
    client_->initSDK(flurryId, firebaseAppId, firebaseKey);
}
void SDKControl::initializeFirebaseTracking(const std::string& s1, const std::string& s2, const std::string& s3,
                                            const std::string& s4, const std::string& s5) {
    guardedCall("initializeAppX", [&] { client_->initializeAppX(s1, s2, s3, s4, s5); });
}
void SDKControl::initializeFacbookAds() {
    guardedCall("initializeF", [&] { client_->initializeF(); });
}
void SDKControl::OnPause() {
    guardedCall("onPause", [&] { client_->onPause(); });
}
void SDKControl::OnResume() {
    guardedCall("onResume", [&] { client_->onResume(); });
}
void SDKControl::LogEventFirebase(const std::string& s1, const std::string& s2) {
    guardedCall("logEvent", [&] { client_->logEvent(s1, s2); });
}
void SDKControl::exitApp() {
    guardedCall("exitApp", [&] { client_->exitApp(); });
}
void SDKControl::showTest(const std::string& str) {
    guardedCall("showTest", [&] { client_->showTest(str); });
}
void SDKControl::showExitAds() {
    guardedCall("showExitAds", [&] { client_->showExitAds(); });
}
void SDKControl::loadExitAds() {
    guardedCall("loadExitAds", [&] { client_->loadExitAds(); });
}
bool SDKControl::isExitAdsLoad() {
    return guarded("isExitAdLoaded", false, [&] { return client_->isExitAdLoaded(); });
}
std::string SDKControl::getMoreApp() {
    return guarded("getMoreApp", std::string(), [&] { return client_->getMoreApp(); });
}
std::string SDKControl::getRatingDialog() {
    return guarded("getRatingDialog", std::string(), [&] { return client_->getRatingDialog(); });
}
void SDKControl::setDefaultAds(const std::string& param, const std::string& type, const std::string& idads,
                               int first, int next, int freAds, int freBottomAds, int back, int color) {
    guardedCall("setDefaultAds", [&] { client_->setDefaultAds(param, type, idads, first, next, freAds, freBottomAds, back, color); });
}
void SDKControl::setDefaultAdsAllParam(const std::string& type, const std::string& idads, int first, int next,
                                       int freAds, int freBottomAds, int back, int color) {
    guardedCall("setDefaultAdsAllParam", [&] { client_->setDefaultAdsAllParam(type, idads, first, next, freAds, freBottomAds, back, color); });
}

std::string SDKControl::GetPackageName() {
    // With no bridge there is nothing to ask and no failed call to log; RateGame then refuses the
    // empty name with its own line.
    if (!bridge_) return {};
    return guarded("getPackageName", std::string(), [&] {
        return bridge_->call(AndroidSDKClient::currentActivity(*bridge_), "getPackageName", {}).asString();
    });
}

void SDKControl::RateGame() {
    packagename = GetPackageName();
    // Checked before the link is built, since the name is appended to it unescaped.
    if (!isPackageName(packagename)) {
        eng::logLine("cannot open the store page: the package name \"" + packagename + "\" is not one");
        return;
    }
#ifdef __ANDROID__
    eng::openUrl(kStoreAppPage + packagename);
#else
    eng::openUrl(kStoreWebPage + packagename);
#endif
}

// Tokens count up from 1, so the first subscriber gets 1 and the next 2; 0 belongs to the built-in
// one.
int SDKControl::subscribeOnFinish(FinishHandler h) {
    std::lock_guard<std::mutex> lock(mutex_);
    int token = nextToken_++;
    onFinish_.emplace_back(token, std::move(h));
    return token;
}

void SDKControl::unsubscribeOnFinish(int token) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Token 0 is kept whatever the caller passes, and an unknown token removes nothing.
    std::erase_if(onFinish_, [token](const auto& p) { return p.first == token && token != 0; });
}

void SDKControl::onFinish(int intfinish, const std::string& str) {
    SDKInitListenerEventArgs args;
    args.paramInt = intfinish;
    args.paramString = str;
    std::vector<std::pair<int, FinishHandler>> handlers;
    {
        // A copy: a subscriber may subscribe or unsubscribe while the report runs.
        std::lock_guard<std::mutex> lock(mutex_);
        handlers = onFinish_;
    }
    // Runs without the lock: mutex_ is not recursive, so a handler could not subscribe on this
    // thread while it was held. A handler unsubscribed during the report still runs in this round,
    // because it is in the copy.
    for (auto& [token, h] : handlers) h(*this, args);
}

}  // namespace game
