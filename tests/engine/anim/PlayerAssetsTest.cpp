// The player's real animation data: it loads, every outfit's pictures exist, the clips call the
// operations the player controller ends its states with, and the rest pose stands on the ground.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimRig.h"

namespace {

// Scale from picture pixels to world units: 64 px are one unit.
constexpr float kPixelsPerUnit = 64.0f;

// The real assets take the place of the test data here, and the animation system is built from the
// runtime itself. No skin is named, so the skeleton starts with its file's own choice.
struct Player {
    std::unique_ptr<eng::Runtime> rt = test::makeRuntime(TR_SOURCE_ASSETS);
    eng::Animator* animator = nullptr;
    eng::Skeleton* skeleton = nullptr;
    eng::GameObject* object = nullptr;
    Player() {
        rt->add(std::make_unique<eng::AnimationSystem>(*rt));
        eng::registerAnimKinds(rt->registry());
        object = rt->createObject("Player");
        skeleton = object->addComponent<eng::Skeleton>();
        skeleton->skeleton = "player";
        animator = object->addComponent<eng::Animator>();
        animator->controller = "player";
    }
};

TEST(PlayerAnimation, LoadsWithoutAComplaint) {
    // Must come before the player, or complaints made while its files load would be missed.
    eng::LogCapture log;
    Player p;
    for (const char* s : {"Idle", "Run", "Jump_Up", "Jump_Down", "Jump_Double", "Jump_Out", "Clamp", "Hit"}) {
        p.animator->play(s, 0, 0.0f);
        p.animator->advance(0.1f);
    }
    EXPECT_EQ(log.text(), "");
}

TEST(PlayerAnimation, EveryOutfitShowsTenPartsWhosePicturesExist) {
    Player p;
    for (const char* skin : {"Bo 1", "Bo 2", "Bo 3"}) {
        ASSERT_TRUE(p.skeleton->setSkin(skin));
        // An attachment without a picture in the current skin is left out of this list, so a count
        // of ten also shows that no slot went empty.
        auto parts = p.skeleton->posedAttachments();
        EXPECT_EQ(parts.size(), 10u) << skin;
        for (const auto& a : parts) {
            std::string file = std::string(TR_SOURCE_ASSETS) + "/art/" + std::string(a.sprite) + ".svg";
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        }
    }
}

TEST(PlayerAnimation, TheStatesThePlayerEndsByEventsCallThemAtTheirEnd) {
    Player p;
    eng::AnimLibrary& lib = p.rt->get<eng::AnimationSystem>()->library();
    // The pairs decay both literals to const char*, which gives the two entries one type although
    // the names differ in length.
    for (auto [clip, op] : {std::pair{"player/hit", "OutHit"}, std::pair{"player/jump_out", "OutJumpOut"}}) {
        const eng::AnimClip* c = lib.clip(clip);
        ASSERT_NE(c, nullptr) << clip;
        ASSERT_EQ(c->events.size(), 1u) << clip;
        EXPECT_EQ(c->events[0].operation, op);
        // A held clip fires an event at its very end, so an event at the duration marks the moment
        // the clip is finished.
        EXPECT_FLOAT_EQ(c->events[0].time, c->duration);
        EXPECT_FALSE(c->loop);
    }
}

TEST(PlayerAnimation, TheRestPoseStandsOnTheGroundUnderTheOrigin) {
    Player p;
    // The sole joint of each shin picture (8, 24.5 px in a 26 x 26 image) lands at y = 0.
    int shins = 0;
    for (const auto& a : p.skeleton->posedAttachments()) {
        if (a.sprite.find("shin") == std::string_view::npos) continue;
        ++shins;
        // Measured from the picture's centre at (13, 13), with y negated because image rows count
        // downwards: about (-0.078, -0.180) units.
        eng::Vec2 sole{(8.0f - 13.0f) / kPixelsPerUnit, -(24.5f - 13.0f) / kPixelsPerUnit};
        // The height may be off by 0.02 units, about 1.3 px. Sideways 0.15 is allowed, since the
        // feet need not be exactly under the origin.
        EXPECT_NEAR(a.world.apply(sole).y, 0.0f, 0.02f) << a.sprite;
        EXPECT_NEAR(a.world.apply(sole).x, 0.0f, 0.15f) << a.sprite;
    }
    // Without this count, renamed pictures would skip the whole loop and the test would pass
    // unchecked.
    EXPECT_EQ(shins, 2);
}

TEST(PlayerAnimation, TheControllerFollowsTheJumpParameters) {
    Player p;
    p.animator->setBool("isGround", false);
    p.animator->setFloat("velocity", 5.0f);
    p.animator->advance(1.0f / 60.0f);
    EXPECT_EQ(p.animator->currentState(), "Jump_Up");
    // isGround keeps its false from before; only the sign of the velocity turns the rise into a
    // fall.
    p.animator->setFloat("velocity", -1.0f);
    p.animator->advance(1.0f / 60.0f);
    EXPECT_EQ(p.animator->currentState(), "Jump_Down");
    p.animator->setBool("isGround", true);
    // A negative move must start the run too, and a single advance has to get there from
    // Jump_Down.
    p.animator->setInteger("move", -1);
    p.animator->advance(1.0f / 60.0f);
    EXPECT_EQ(p.animator->currentState(), "Run");
}

}  // namespace
