// The HUD's display operations and its crosswise control pairs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControl.h"
#include "game/screens/UIControl.h"
#include "support/TestRuntime.h"

namespace {

// Exercises the HUD component on hand-built objects instead of a scene: SetUp wires four heart
// images and two text fields straight into its public fields. Tests call its display operations
// and read back sprites and texts, or call the control pairs and read the flags on a player
// object. The level number is the exception, as it is filled in when a frame runs, from the value
// in the store.
struct UIControlTest : ::testing::Test {
    void SetUp() override {
        rt = test::makeRuntime("");
        store = rt->add(eng::PreferencesStore::inMemory());
        auto* hud = rt->createObject("Hud");
        ui = hud->addComponent<game::UIControl>();
        // Order matters: the full heart comes first and the empty one second.
        ui->sprHp = {"ui/heart_full", "ui/heart_empty"};
        for (int i = 0; i < 4; ++i)
            ui->imagesHp.push_back(rt->createObject("Heart", &hud->transform())->addComponent<eng::Image>());
        ui->txtBullet = rt->createObject("Bullets", &hud->transform())->addComponent<eng::Text>();
        ui->txtLevel = rt->createObject("Level", &hud->transform())->addComponent<eng::Text>();
    }
    std::vector<std::string> hearts() const {
        std::vector<std::string> out;
        // Anything but the full sprite is reported as empty, including an image with no sprite
        // set.
        for (auto* i : ui->imagesHp) out.push_back(i->sprite == "ui/heart_full" ? "full" : "empty");
        return out;
    }
    std::unique_ptr<eng::Runtime> rt;
    eng::PreferencesStore* store = nullptr;
    game::UIControl* ui = nullptr;
};

TEST_F(UIControlTest, HeartsAreFullBelowTheIndexAndEmptyFromIt) {
    using V = std::vector<std::string>;
    // Index 2 fills hearts 0 and 1 and empties 2 and 3. With four hearts, 4 fills the row, and 9
    // must do the same without reaching past the last image.
    const std::vector<std::pair<int, V>> cases = {
        {0, {"empty", "empty", "empty", "empty"}},
        {2, {"full", "full", "empty", "empty"}},
        {3, {"full", "full", "full", "empty"}},
        {4, {"full", "full", "full", "full"}},
        {9, {"full", "full", "full", "full"}},
    };
    for (const auto& [index, expected] : cases) {
        ui->ChangeImgHp(index);
        EXPECT_EQ(hearts(), expected) << "index " << index;
    }
    // A hidden heart gets its sprite changed but must not come back into view.
    ui->imagesHp[3]->gameObject().setActive(false);
    ui->ChangeImgHp(4);
    EXPECT_FALSE(ui->imagesHp[3]->gameObject().activeSelf());  // visibility is not its business
}

TEST_F(UIControlTest, BulletCountIsNotCapped) {
    // The 3 after the slash is fixed text and no limit, so six bullets read "6/3".
    for (auto [n, text] : std::vector<std::pair<int, const char*>>{{0, "0/3"}, {2, "2/3"}, {6, "6/3"}}) {
        ui->ChangeCountBullet(n);
        EXPECT_EQ(ui->txtBullet->text, text);
    }
}

TEST_F(UIControlTest, LevelNumberIsTheSelectedIndexPlusOne) {
    // The key is set before the first frame, when the label is filled in: 4 + 1 gives "Level 5".
    store->setInt("selectlevel", 4);
    test::runFrames(*rt, 1);
    EXPECT_EQ(ui->txtLevel->text, "Level 5");
}

TEST_F(UIControlTest, ControlPairsCrossOverToThePlayersFlags) {
    auto* player = rt->createObject("Player")->addComponent<game::PlayerControl>();
    ASSERT_EQ(game::PlayerControl::Instance, player);
    // Left sets isRight and right sets isLeft. The crossing is the expected behaviour, so
    // straightening one side alone would reverse the controls.
    ui->OnLeft();
    EXPECT_TRUE(player->isRight);
    EXPECT_FALSE(player->isLeft);
    ui->OnRight();
    EXPECT_TRUE(player->isLeft);  // both held: the player's own rule picks the direction
    ui->OutLeft();
    EXPECT_FALSE(player->isRight);
    ui->OutRight();
    EXPECT_FALSE(player->isLeft);
}

}  // namespace
