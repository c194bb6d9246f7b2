#include "app/ScriptPlayer.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace app {
namespace {

constexpr std::array<std::string_view, 4> kButtonOrder = {"left", "right", "jump", "fire"};

int pointerFor(const std::string& button) {
    for (size_t i = 0; i < kButtonOrder.size(); ++i)
        if (kButtonOrder[i] == button) return ScriptPlayer::kFirstPointerId + static_cast<int>(i);
    return ScriptPlayer::kFirstPointerId + static_cast<int>(kButtonOrder.size());
}

bool keyFor(const std::string& name, eng::Key& key) {
    std::optional<eng::Key> k = eng::keyFromName(name);
    if (k) key = *k;
    return k.has_value();
}

}  // namespace

void ScriptPlayer::beforeFrame(eng::Runtime& runtime, std::int64_t frame) {
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].frame <= frame) {
        const ScriptEvent& e = events[next_++];
        if (e.target == ScriptEvent::Target::Key) {
            eng::Key key{};
            if (auto* input = runtime.get<eng::Input>(); input && keyFor(e.name, key)) input->keyEvent(key, e.press);
            continue;
        }
        eng::Button* button = eng::Canvas::findButton(runtime, e.name);
        if (!button) {
            if (reportedMissing_.insert(e.name).second)
                eng::logLine("input script: frame " + std::to_string(e.frame) + ": no active button \"" +
                             e.name + "\" in the scene");
            continue;
        }
        const int pointer = pointerFor(e.name);
        if (e.press) {
            button->press(pointer);
        } else {
            // A scripted release is a finger lifted over the button: it clicks when the button
            // was still held by it, so scripts can close popups as players do.
            const bool held = button->heldBy(pointer);
            button->release(pointer);
            if (held) button->click();
        }
    }
}

}  // namespace app
