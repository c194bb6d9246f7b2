// The player's settings in the store: what a fresh or an edited store reads as, that they come
// back after a save, that a rebound key moves the character, and that hints name the keys.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/store/PreferencesStore.h"
#include "game/enemies/EnemyScene.h"
#include "game/screens/GameSettings.h"
#include "game/screens/SaveKeys.h"
#include "game/screens/SettingsKeys.h"

namespace {

using eng::Key;
using game::GameSettings;

// Saves settings to an in-memory store and loads them back, then checks through a spawned
// character that the stored keys really drive the game. The key lists are addressed by position: 0
// is left, 1 right, 2 jump and 3 fire, and a change of that order would break these tests. Loading
// repairs bad values instead of failing.
TEST(GameSettingsTest, AFreshStoreGivesTheDefaultsAndASaveComesBackWhole) {
    auto store = eng::PreferencesStore::inMemory();
    GameSettings fresh = GameSettings::load(*store);
    EXPECT_EQ(fresh.musicVolume, GameSettings::kFullVolume);
    EXPECT_EQ(fresh.effectsVolume, GameSettings::kFullVolume);
    EXPECT_FALSE(fresh.fullscreen);
    EXPECT_EQ(fresh.keys[2], (std::vector<Key>{Key::Up, Key::W}));
    EXPECT_EQ(fresh.keys[3], (std::vector<Key>{Key::Space, Key::J, Key::X}));

    GameSettings mine = fresh;
    mine.musicVolume = 30;
    mine.effectsVolume = 0;
    mine.fullscreen = true;
    mine.keys[2] = {Key::K};
    mine.save(*store);
    GameSettings back = GameSettings::load(*store);
    EXPECT_EQ(back.musicVolume, 30);
    EXPECT_EQ(back.effectsVolume, 0) << "a stored 0 is silence, not a missing key";
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.keys, mine.keys);
    // None of the game's own keys was written.
    for (const auto& k : game::SaveKeys::kIntKeys) EXPECT_FALSE(store->hasKey(k.name)) << k.name;
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // that the name begins with the prefix.
    for (const auto& k : store->writtenKeys()) EXPECT_EQ(k.rfind("settings.", 0), 0u) << k;
}

TEST(GameSettingsTest, AnEditedStoreReadsAsWhatCanBeUsed) {
    auto store = eng::PreferencesStore::inMemory();
    // Volumes outside 0 to 100 are pulled to the nearer end: 250 reads as 100 and -4 as 0.
    store->setInt(game::SettingsKeys::kMusicVolume, 250);
    store->setInt(game::SettingsKeys::kEffectsVolume, -4);
    // The empty piece, the unknown name and the second q drop out, and the rest keep their order,
    // which leaves q and then left.
    store->setString(std::string(game::SettingsKeys::kKeysPrefix) + "left", "q,,nonsense,q,left");
    // The only name in this list is unknown, so nothing remains and the action gets its default
    // keys back instead of having none.
    store->setString(std::string(game::SettingsKeys::kKeysPrefix) + "fire", "f13");
    GameSettings s = GameSettings::load(*store);
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_EQ(s.keys[0], (std::vector<Key>{Key::Q, Key::Left})) << "unknown names and repeats skipped";
    EXPECT_EQ(s.keys[3], GameSettings::defaultKeys()[3]) << "nothing usable left: the defaults";
}

TEST(GameSettingsTest, HintsNameTheBoundKeys) {
    // Settings built without a store already hold the default keys, which is why {jump} below
    // shows two of them joined by a slash.
    GameSettings s;
    s.keys[3] = {Key::K};
    EXPECT_EQ(s.nameKeys("Press {fire} to shoot, {jump} to jump; {fire} again."),
              "Press K to shoot, \u2191 / W to jump; K again.");
    // A mark that names no action stays in the text, braces included.
    EXPECT_EQ(s.nameKeys("no marks {here}"), "no marks {here}");
}

}  // namespace

namespace enemy_test {
namespace {

TEST_F(EnemyScene, AReboundKeyPlaysAndTheOldOneNoLongerDoes) {
    game::GameSettings s;
    s.keys[1] = {eng::Key::L};  // right
    s.keys[2] = {eng::Key::K};  // jump
    s.save(*rt->get<eng::PreferencesStore>());
    // The character is replaced after the save, so the new one starts with the stored keys.
    rt->destroy(player);
    frames(1);
    spawnPlayer({-6.0f, 0.6f});
    // The position is compared exactly below, so the character gets time to settle before x0 is
    // taken.
    frames(20);
    const float x0 = player->transform().position().x;
    input->keyEvent(eng::Key::Right, true);
    frames(30);
    input->keyEvent(eng::Key::Right, false);
    EXPECT_EQ(player->transform().position().x, x0) << "the arrow is not bound any more";
    input->keyEvent(eng::Key::L, true);
    frames(30);
    input->keyEvent(eng::Key::L, false);
    EXPECT_GT(player->transform().position().x, x0 + 1.0f);
    input->keyEvent(eng::Key::K, true);
    frames(10);
    EXPECT_GT(pc->rb2d->velocity.y, 1.0f) << "K jumps";
    // A gamepad keeps its buttons whatever the keyboard's keys are.
    EXPECT_EQ(input->bound("right"), (std::vector<eng::Key>{eng::Key::L, eng::Key::PadRight}));
}

}  // namespace
}  // namespace enemy_test
