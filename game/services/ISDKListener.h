#pragma once
// What the native SDK reports to: its start-up has finished. Called on whatever thread the
// native side delivers on; an implementation hands the report on to the main thread itself.
#include <string>

namespace game {

class ISDKListener {
public:
    virtual ~ISDKListener() = default;
    virtual void onFinish(int intfinish, const std::string& str) = 0;
};

}  // namespace game
