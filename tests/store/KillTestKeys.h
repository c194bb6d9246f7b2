#pragma once
// The keys the kill test's child writes each frame: 19 integers and one text, all holding the
// frame's generation, so a half-applied frame would show as keys that disagree.
#include <string>
#include <vector>

namespace killtest {

inline constexpr int kIntKeys = 19;
inline constexpr const char* kTextKey = "generation text";

inline std::vector<std::string> intKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kIntKeys; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

}  // namespace killtest
