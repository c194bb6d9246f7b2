#include "app/ScriptPlayer.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/ScriptClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TouchControls.h"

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
        if (e.target == ScriptEvent::Target::Clock) {
            moveClock(runtime, e);
            continue;
        }
        if (e.target == ScriptEvent::Target::Pad) {
            if (pad_) pad_->set(e.name, e.press);
            continue;
        }
        if (e.target == ScriptEvent::Target::App) {
            setPaused(runtime, e.name == "pause");
            continue;
        }
        if (e.target == ScriptEvent::Target::Key) {
            eng::Key key{};
            if (auto* input = runtime.get<eng::Input>(); input && keyFor(e.name, key)) input->keyEvent(key, e.press);
            continue;
        }
        // A scripted finger is a touch: the on-screen controls show for it.
        if (e.press) eng::TouchControls::showAll(runtime);
        eng::Button* button = eng::Canvas::findButton(runtime, e.name);
        if (!button) {
            if (reportedMissing_.insert(e.name).second)
                eng::logLine("input script: frame " + std::to_string(e.frame) + ": no active button \"" +
                             e.name + "\" in the scene");
            continue;
        }
        const int pointer = pointerFor(e.name);
        if (e.press) {
            // A finger cannot press what a popup covers; a script that tried would pass a test
            // no player could play.
            if (!eng::Canvas::reachable(runtime, *button)) {
                if (reportedCovered_.insert(e.name).second)
                    eng::logLine("input script: frame " + std::to_string(e.frame) + ": button \"" + e.name +
                                 "\" is covered (by a popup or another button); not pressed");
                continue;
            }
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

bool ScriptPlayer::plugInPad(std::string& error) {
    pad_ = std::make_unique<VirtualPad>();
    return pad_->plugIn(error);
}

void ScriptPlayer::moveClock(eng::Runtime& runtime, const ScriptEvent& e) {
    auto* clock = dynamic_cast<eng::ScriptClock*>(runtime.get<eng::Clock>());
    if (!clock) {
        eng::logLine("input script: frame " + std::to_string(e.frame) + ": the run's clock cannot be moved");
        return;
    }
    if (e.clockSet) clock->set(*e.clockSet);
    else clock->moveOn(e.clockStep);
}

void ScriptPlayer::setPaused(eng::Runtime& runtime, bool paused) {
    // As the window's own pause does: sound stops, held keys and buttons let go, then the game
    // hears it. A second pause (or a resume while running) tells the game nothing new.
    if (paused == paused_) return;
    paused_ = paused;
    if (auto* audio = runtime.get<eng::AudioSystem>()) audio->pause(paused);
    if (auto* input = runtime.get<eng::Input>(); input && paused) input->releaseAll();
    runtime.applicationPause(paused);
}

}  // namespace app
