/*
 * Builds the Java proxy that turns an onFinish call from the native side into a call on the
 * listener; with a null listener it ignores every call.
 */
#include "game/services/SDKListener.h"

#include "game/services/Utils.h"

namespace game {

eng::JavaRef SDKListener::create(eng::JavaBridge& bridge, ISDKListener* listener) {
    std::weak_ptr<const void> life = listener ? listener->listenerLifetime() : std::weak_ptr<const void>();
    return bridge.proxy(Utils::SDKListenerClassName,
                        [listener, life](const std::string& method, const eng::JavaArgs& args) -> eng::JavaValue {
                            // life is tested before the raw pointer is used, because the pointer
                            // itself cannot show that the listener is gone.
                            if (method == "onFinish" && listener && !life.expired()) {
                                // Missing arguments read as 0 and "".
                                int code = args.size() > 0 ? args[0].asInt() : 0;
                                std::string text = args.size() > 1 ? args[1].asString() : std::string();
                                listener->onFinish(code, text);
                            }
                            return {};
                        });
}

}  // namespace game
