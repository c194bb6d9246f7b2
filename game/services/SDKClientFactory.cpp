/*
 * Tries the native client first and falls back to the dummy, so the caller gets a client even
 * without a bridge or when the native constructor throws a std::exception.
 */
#include "game/services/SDKClientFactory.h"

#include "engine/core/Log.h"
#include "game/services/AndroidSDKClient.h"
#include "game/services/DummyClient.h"

namespace game {

std::unique_ptr<SDKClient> SDKClientFactory::GetISDKClient(ISDKListener* listener, eng::JavaBridge* bridge) {
    if (bridge) {
        try {
            return std::make_unique<AndroidSDKClient>(*bridge, listener);
        } catch (const std::exception& e) {
            eng::logLine(std::string("native SDK not available (") + e.what() + "); using the dummy client");
        }
    }
    return std::make_unique<DummyClient>(listener);
}

}  // namespace game
