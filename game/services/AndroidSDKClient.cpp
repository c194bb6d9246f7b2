/*
 * Passes SDK calls on to static Java methods. The constructor looks up the activity and three
 * class handles, and the methods reuse them for the client's whole life. `startSDK` and `initSDK`
 * also hand over a listener proxy, the path by which the native side answers later; the getters
 * read their value straight from the call. Nothing is caught here, so a Java failure reaches the
 * caller.
 */
#include "game/services/AndroidSDKClient.h"

#include "engine/core/Log.h"
#include "game/services/SDKListener.h"
#include "game/services/Utils.h"

namespace game {

using eng::JavaValue;

// Turns a null activity into a JavaError at once, so no client is built that would pass null on
// with its later calls.
eng::JavaRef AndroidSDKClient::currentActivity(eng::JavaBridge& bridge) {
    eng::JavaRef player = bridge.findClass(Utils::PlayerClassName);
    eng::JavaRef a = bridge.getStatic(player, Utils::CurrentActivityField).asObject();
    if (!a) throw eng::JavaError("java.lang.NullPointerException: no current activity");
    return a;
}

// The bridge is held by reference and the listener as a bare pointer, so both must outlive the
// client.
AndroidSDKClient::AndroidSDKClient(eng::JavaBridge& bridge, ISDKListener* lis) : bridge_(bridge), listener(lis) {
    activity = currentActivity(bridge_);
    sdk = bridge_.findClass(Utils::SDKNewClassName);
    ads = bridge_.findClass(Utils::AdsClassName);
    fb_tracking = bridge_.findClass(Utils::FirebaseTrackingClassName);
}

// Asks for a proxy at each call, so start and init each send their own, around the same listener.
JavaValue AndroidSDKClient::proxy() { return SDKListener::create(bridge_, listener); }

void AndroidSDKClient::startSDK() { bridge_.callStatic(sdk, "start", {activity, kSdkCode, proxy()}); }

void AndroidSDKClient::initSDK(const std::string& flurryId, const std::string& firebaseAppId,
                               const std::string& firebaseKey) {
    bridge_.callStatic(sdk, "init", {kSdkCode, activity, flurryId, firebaseAppId, firebaseKey, proxy()});
}

void AndroidSDKClient::initializeAppX(const std::string& s1, const std::string& s2, const std::string& s3,
                                      const std::string& s4, const std::string& s5) {
    bridge_.callStatic(fb_tracking, "initializeAppX", {activity, s1, s2, s3, s4, s5});
}

void AndroidSDKClient::initializeF() {
    bridge_.callStatic(sdk, "initializeF", {activity});
    // Reached only when the call above did not throw.
    eng::logLine("Init Facebook Ads Compledted !");
}

void AndroidSDKClient::onPause() { bridge_.callStatic(sdk, "onPause", {}); }
void AndroidSDKClient::onResume() { bridge_.callStatic(sdk, "onResume", {}); }

void AndroidSDKClient::logEvent(const std::string& s1, const std::string& s2) {
    bridge_.callStatic(fb_tracking, "logEvent", {activity, s1, s2});
}

void AndroidSDKClient::exitApp() { bridge_.callStatic(ads, "onBackPress", {activity}); }
void AndroidSDKClient::showTest(const std::string& str) { bridge_.callStatic(ads, "showTest", {activity, str}); }
void AndroidSDKClient::showExitAds() { bridge_.callStatic(ads, "showExitAds", {activity}); }
void AndroidSDKClient::loadExitAds() { bridge_.callStatic(ads, "loadExitAds", {activity}); }
bool AndroidSDKClient::isExitAdLoaded() { return bridge_.callStatic(ads, "isExitAdLoaded", {}).asBool(); }
std::string AndroidSDKClient::getMoreApp() { return bridge_.callStatic(ads, "getMoreApp", {activity}).asString(); }
std::string AndroidSDKClient::getRatingDialog() {
    return bridge_.callStatic(ads, "getRatingDialog", {activity}).asString();
}

void AndroidSDKClient::setDefaultAds(const std::string& param, const std::string& type, const std::string& idads,
                                     int first, int next, int freAds, int freBottomAds, int back, int color) {
    // Ten arguments, with `param` right after the activity; the form below leaves it out and sends
    // nine.
    bridge_.callStatic(ads, "setDefaultAds",
                       {activity, param, type, idads, first, next, freAds, freBottomAds, back, color});
}

void AndroidSDKClient::setDefaultAdsAllParam(const std::string& type, const std::string& idads, int first, int next,
                                             int freAds, int freBottomAds, int back, int color) {
    // The nine-argument form of the same native method.
    bridge_.callStatic(ads, "setDefaultAds", {activity, type, idads, first, next, freAds, freBottomAds, back, color});
}

}  // namespace game
