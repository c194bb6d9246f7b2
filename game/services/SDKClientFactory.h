#pragma once
// Chooses the SDK client: the native one through the Java bridge when there is a bridge whose
// activity and native classes can be opened (the phone, and the desktop's host classes), else
// the dummy, with one log line saying why.
#include <memory>

#include "game/services/ISDKListener.h"
#include "game/services/SDKClient.h"

namespace eng {
class JavaBridge;
}

namespace game {

class SDKClientFactory {
public:
    static std::unique_ptr<SDKClient> GetISDKClient(ISDKListener* listener, eng::JavaBridge* bridge);
};

}  // namespace game
