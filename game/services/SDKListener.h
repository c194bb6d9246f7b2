#pragma once
// The callback proxy the native SDK gets with "start" and "init": a Java object implementing
// "b.a.RequestListener" whose onFinish(int, String) reaches `listener` on the thread the native
// side called it on. Other methods of the interface (and Object's) answer null.
#include "engine/platform/JavaBridge.h"
#include "game/services/ISDKListener.h"

namespace game {

class SDKListener {
public:
    /// A new proxy on `bridge` that reports to `listener`; once the listener is gone its calls are
    /// dropped.
    static eng::JavaRef create(eng::JavaBridge& bridge, ISDKListener* listener);
};

}  // namespace game
