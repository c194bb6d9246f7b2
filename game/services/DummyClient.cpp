/*
 * Answers each SDK call at once with a line in the log and, where a result is due, a fixed value
 * that means nothing is there. Those values, false and "", match the fallbacks SDKControl returns
 * when a native call throws, so the game can handle both cases the same way. No call changes any
 * state, so the order of calls does not matter.
 */
#include "game/services/DummyClient.h"

#include "engine/core/Log.h"

namespace game {

using eng::logLine;

DummyClient::DummyClient(ISDKListener* l) : listener(l) { logLine("Created DummyClient"); }

void DummyClient::startSDK() { logLine("Dummy start SDK"); }
void DummyClient::initSDK(const std::string&, const std::string&, const std::string&) {
    logLine("Dummy init SDK");
}
void DummyClient::initializeAppX(const std::string&, const std::string&, const std::string&, const std::string&,
                                 const std::string&) {
    logLine("Dummy call tracking Firebase");
}
void DummyClient::initializeF() { logLine("Dummy call initialize Facbook Audience"); }
void DummyClient::onPause() { logLine("Dummy call onPause"); }
void DummyClient::onResume() { logLine("Dummy call onResume"); }
void DummyClient::logEvent(const std::string& s1, const std::string& s2) {
    logLine("Dummy call Log Event Firebase : " + s1 + "  " + s2);
}
void DummyClient::exitApp() { logLine("Dummy exit App"); }
void DummyClient::showTest(const std::string& str) { logLine("Dummy show Test :  " + str); }
void DummyClient::showExitAds() { logLine("Dummy Show exit ads"); }
void DummyClient::loadExitAds() { logLine("Dummy Load exit ads"); }
// The answer stays false even after loadExitAds, since that call loads nothing and leaves no mark
// here.
bool DummyClient::isExitAdLoaded() {
    logLine("Dummy Load exit ads false !");
    return false;
}
// MoreAppObject::parseList turns this empty text into std::nullopt, not into an empty list.
std::string DummyClient::getMoreApp() {
    logLine("Dummy Load data more app !");
    return "";
}
std::string DummyClient::getRatingDialog() {
    logLine("Get Data to popup Rate !");
    return "";
}
// The six numbers have no names here because the log line leaves them out.
void DummyClient::setDefaultAds(const std::string& param, const std::string& type, const std::string& idads, int,
                                int, int, int, int, int) {
    logLine("Dummy Set Ads Default With Param: " + param + " type: " + type + " ids: " + idads);
}
void DummyClient::setDefaultAdsAllParam(const std::string& type, const std::string& idads, int, int, int, int, int,
                                        int) {
    logLine("Dummy Set Ads Default With All Param- Type= " + type + " ids: " + idads);
}

}  // namespace game
