// Keys held, and keys that went down or up during the frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "support/TestRuntime.h"

namespace {

using eng::Key;

// Feeds key events to an Input, runs frames and compares what it reports. Events wait until the
// next frame handles them, so a test queues first, then calls runFrames() and asks. The rows of
// the first test share one Input and each starts from the state the last one left, so their order
// matters. KeyReader asks from inside an update instead, where game code would.
struct KeyFrame {
    const char* what;
    std::vector<std::pair<Key, bool>> events;  // fed before the frame
    bool spaceHeld, spaceDown, spaceUp, leftHeld, leftDown;
};

TEST(InputKeys, HeldAndWentDownThisFrame) {
    auto rt = test::makeRuntime("");
    eng::Input* in = rt->add(std::make_unique<eng::Input>());
    const KeyFrame frames[] = {
        {"space goes down", {{Key::Space, true}}, true, true, false, false, false},
        {"space stays held", {}, true, false, false, false, false},
        {"an auto-repeat is no new press", {{Key::Space, true}}, true, false, false, false, false},
        {"left goes down while space is held", {{Key::Left, true}}, true, false, false, true, true},
        {"space goes up, left stays", {{Key::Space, false}}, false, false, true, true, false},
        {"a tap within one frame still counts as down", {{Key::Space, true}, {Key::Space, false}}, false, true, true, true, false},
        {"nothing happens", {}, false, false, false, true, false},
        {"an up never pressed is nothing", {{Key::Space, false}}, false, false, false, true, false},
        {"up and down again within a frame", {{Key::Left, false}, {Key::Left, true}}, false, false, false, true, true},
    };
    for (const KeyFrame& f : frames) {
        // All of a row's events fall into one frame. A press and release of space then leave it
        // not held, yet both down and up are reported.
        for (auto [k, down] : f.events) in->keyEvent(k, down);
        test::runFrames(*rt, 1);
        EXPECT_EQ(in->key(Key::Space), f.spaceHeld) << f.what;
        EXPECT_EQ(in->keyDown(Key::Space), f.spaceDown) << f.what;
        EXPECT_EQ(in->keyUp(Key::Space), f.spaceUp) << f.what;
        EXPECT_EQ(in->key(Key::Left), f.leftHeld) << f.what;
        EXPECT_EQ(in->keyDown(Key::Left), f.leftDown) << f.what;
        EXPECT_FALSE(in->key(Key::Right)) << f.what;
    }
}

/// Reads the keys the way the player controller does, in its update.
class KeyReader : public eng::Component {
public:
    // One entry for each update, so the position is the frame's number.
    std::vector<bool> jumps;
    void update() override { jumps.push_back(runtime().get<eng::Input>()->keyDown(Key::Up)); }
    static void describe(eng::TypeBuilder<KeyReader>&) {}
};

TEST(InputKeys, UpdatesSeeTheFramesKeysAndLosingFocusLetsGo) {
    auto rt = test::makeRuntime("");
    eng::Input* in = rt->add(std::make_unique<eng::Input>());
    auto* reader = rt->createObject("Reader")->addComponent<KeyReader>();
    in->keyEvent(Key::Up, true);
    // Up stays held through both frames, but only the first update may see it go down.
    test::runFrames(*rt, 2);
    EXPECT_EQ(reader->jumps, (std::vector<bool>{true, false}));

    in->keyEvent(Key::Left, true);  // not yet handled when focus goes
    // Works at once: Up is let go before another frame runs, and the waiting press of Left is
    // dropped, so the next frame does not bring it back.
    in->releaseAll();
    EXPECT_FALSE(in->key(Key::Up));
    test::runFrames(*rt, 1);
    EXPECT_FALSE(in->key(Key::Left));
    EXPECT_FALSE(in->keyDown(Key::Left));
}

}  // namespace
