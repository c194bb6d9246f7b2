#pragma once
// The two values of a start-up report, as the facade's `onFinish` subscribers get them. The game
// ignores both; they are kept for whoever wants to log them.
#include <cstdint>
#include <string>

namespace game {

/// The base of every event's arguments; it carries nothing.
struct EventArgs {};

struct SDKInitListenerEventArgs : EventArgs {
    std::int32_t paramInt = 0;
    std::string paramString;
};

}  // namespace game
