#pragma once
// What the native SDK reports to: its start-up has finished. Called on whatever thread the
// native side delivers on; an implementation hands the report on to the main thread itself.
#include <memory>
#include <string>

namespace game {

class ISDKListener {
public:
    virtual ~ISDKListener() = default;
    virtual void onFinish(int intfinish, const std::string& str) = 0;

    /// Expires when the listener goes: a proxy the native side keeps beyond it (a report that
    /// comes after the facade is gone) checks this and drops the call.
    std::weak_ptr<const void> listenerLifetime() const { return life_; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace game
