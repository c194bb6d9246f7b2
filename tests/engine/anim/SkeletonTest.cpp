// Skeletons: skins rebuild the attachments, and posed attachments follow the object's transform,
// mirrored when the object is turned about y.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimRig.h"

namespace {

using animtest::AnimRig;

std::vector<std::string> sprites(const eng::Skeleton& s) {
    std::vector<std::string> out;
    for (const auto& p : s.posedAttachments()) out.emplace_back(p.sprite);
    return out;
}

const eng::PosedAttachment* find(const std::vector<eng::PosedAttachment>& list, const char* sprite) {
    for (const auto& p : list)
        if (p.sprite == sprite) return &p;
    return nullptr;
}

TEST(Skeletons, ASkinChangeRebuildsWithThatSkinsAttachments) {
    AnimRig rig;
    auto a = rig.actor("puppet", "puppet");
    // The file's own skin, with the default skin's arm filling in.
    EXPECT_EQ(sprites(*a.skeleton), (std::vector<std::string>{"red/body", "common/arm", "red/head"}));
    a.skeleton->setAttachment(2, "blink");
    EXPECT_EQ(sprites(*a.skeleton)[2], "red/head_blink");

    ASSERT_TRUE(a.skeleton->setSkin("Blue"));
    EXPECT_EQ(a.skeleton->skin, "Blue");
    // The blink set under the old skin is gone: every slot shows the new skin's setup.
    EXPECT_EQ(sprites(*a.skeleton), (std::vector<std::string>{"blue/body", "common/arm", "blue/head"}));
    auto posed = a.skeleton->posedAttachments();
    EXPECT_FLOAT_EQ(find(posed, "blue/body")->size.x, 1.2f);
    EXPECT_FLOAT_EQ(find(posed, "blue/head")->position.y, 1.0f + 1.3f);
}

TEST(Skeletons, ASkinChangeDiscardsTheOldPoseAndTheAnimatorKeysTheNewSkin) {
    AnimRig rig;
    auto a = rig.actor("puppet", "puppet");
    a.animator->advance(0.6f);  // the wave keys "blink" from 0.5 on
    EXPECT_EQ(sprites(*a.skeleton)[2], "red/head_blink");
    EXPECT_FLOAT_EQ(a.skeleton->bone(2).rotation, 30.0f + 90.0f * 0.6f);
    a.skeleton->setSkin("Blue");
    EXPECT_FLOAT_EQ(a.skeleton->bone(2).rotation, 30.0f) << "the setup pose is back";
    // Blue has no blink picture: keyed to it, the head slot shows nothing.
    a.animator->advance(0.0f);
    EXPECT_EQ(sprites(*a.skeleton), (std::vector<std::string>{"blue/body", "common/arm"}));
    a.animator->advance(0.5f);  // wrapped to 0.1: back to "head"
    EXPECT_EQ(sprites(*a.skeleton)[2], "blue/head");
}

TEST(Skeletons, AnUnknownSkinIsReportedAndKeepsTheCurrentOne) {
    AnimRig rig;
    auto a = rig.actor("puppet", "puppet", "Blue");
    eng::LogCapture log;
    EXPECT_FALSE(a.skeleton->setSkin("Green"));
    EXPECT_EQ(a.skeleton->skin, "Blue");
    EXPECT_EQ(sprites(*a.skeleton)[0], "blue/body");
    EXPECT_TRUE(log.contains("no skin \"Green\"")) << log.text();
}

TEST(Skeletons, PosedAttachmentsComposeBonesAttachmentsAndTheObject) {
    AnimRig rig;
    auto a = rig.actor("puppet", "puppet");
    a.object->transform().setPosition({2, 3, 0});
    a.object->transform().setLocalScale({2, 2, 1});
    auto posed = a.skeleton->posedAttachments();
    ASSERT_EQ(posed.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(posed[static_cast<size_t>(i)].drawOrder, i);
    const auto* arm = find(posed, "common/arm");
    // arm bone at (0.5, 1) turned 30 degrees; the picture 0.25 along it; all doubled.
    float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(arm->position.x, 2 + 2 * (0.5f + 0.25f * c), 1e-5);
    EXPECT_NEAR(arm->position.y, 3 + 2 * (1.0f + 0.25f * s), 1e-5);
    EXPECT_NEAR(arm->rotation, 30.0f, 1e-4);
    EXPECT_NEAR(arm->scale.x, 2.0f, 1e-5);
    EXPECT_NEAR(arm->scale.y, 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(arm->size.x, 0.5f);
    EXPECT_FLOAT_EQ(find(posed, "red/head")->color.a, 128.0f / 255.0f);
}

TEST(Skeletons, BoundsHoldEveryTurnedPicture) {
    AnimRig rig;
    auto a = rig.actor("puppet", "puppet");
    eng::Vec2 lo, hi;
    ASSERT_TRUE(a.skeleton->worldBounds(lo, hi));
    // The body (1 x 2 around y 1) and the head (1 x 1 around y 2.2) span x -0.5..0.5 and
    // y 0..2.7; the arm's picture, turned 30 degrees at (0.72, 1.13), reaches x 0.98.
    float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(lo.x, -0.5f, 1e-5);
    EXPECT_NEAR(lo.y, 0.0f, 1e-5);
    EXPECT_NEAR(hi.x, 0.5f + 0.25f * c + 0.25f * c + 0.1f * s, 1e-5);
    EXPECT_NEAR(hi.y, 2.7f, 1e-5);
    a.object->transform().setEulerAngles({0, 180, 0});
    ASSERT_TRUE(a.skeleton->worldBounds(lo, hi));
    EXPECT_NEAR(lo.x, -(0.5f + 0.5f * c + 0.1f * s), 1e-5);
    EXPECT_NEAR(hi.x, 0.5f, 1e-5);
}

TEST(Skeletons, ATurnAboutYMirrorsEveryPicture) {
    AnimRig rig;
    auto a = rig.actor("puppet", "puppet");
    a.object->transform().setPosition({2, 0, 0});
    auto facingRight = a.skeleton->posedAttachments();
    a.object->transform().setEulerAngles({0, 180, 0});
    auto facingLeft = a.skeleton->posedAttachments();
    ASSERT_EQ(facingLeft.size(), facingRight.size());
    for (size_t i = 0; i < facingLeft.size(); ++i) {
        const auto& r = facingRight[i];
        const auto& l = facingLeft[i];
        EXPECT_EQ(l.sprite, r.sprite);
        EXPECT_NEAR(l.position.x - 2.0f, -(r.position.x - 2.0f), 1e-5) << r.sprite;
        EXPECT_NEAR(l.position.y, r.position.y, 1e-5) << r.sprite;
        EXPECT_NEAR(l.rotation, -r.rotation, 1e-4) << r.sprite;
        EXPECT_FLOAT_EQ(l.scale.x, -r.scale.x) << r.sprite;
        EXPECT_FLOAT_EQ(l.scale.y, r.scale.y) << r.sprite;
        EXPECT_LT(l.world.determinant(), 0.0f) << r.sprite;
    }
}

TEST(Skeletons, AMissingSkeletonFileIsReportedAndDrawsNothing) {
    AnimRig rig;
    eng::LogCapture log;
    auto a = rig.actor("puppet", "ghost");
    test::runFrames(*rig.rt, 2);
    EXPECT_TRUE(a.skeleton->posedAttachments().empty());
    EXPECT_FALSE(a.skeleton->setSkin("Red"));
    EXPECT_TRUE(log.contains("skeletons/ghost.json: cannot be opened")) << log.text();
    EXPECT_EQ(log.text().find("ghost.json"), log.text().rfind("ghost.json")) << "reported once";
}

// The bones are written when read, not at the advance: whatever happens between the two, a
// reader sees what it would have seen had they been written at once. Each case plays the same
// advances on two actors; one is read after every advance, the other only once, at the end.
TEST(Skeletons, APoseReadLaterIsThePoseOfTheLastAdvance) {
    struct Case {
        const char* name;
        std::function<void(AnimRig::Actor&)> between;  // after the last advance, before the read
    };
    const Case cases[] = {
        {"nothing", [](AnimRig::Actor&) {}},
        {"another state played", [](AnimRig::Actor& a) { a.animator->play("Jump_Up", 0, 0.5f); }},
        {"the animator disabled", [](AnimRig::Actor& a) { a.animator->setEnabled(false); }},
        {"the controller swapped", [](AnimRig::Actor& a) {
             a.animator->controller = "puppet";
             a.animator->play("Wave");
         }},
    };
    for (const Case& c : cases) {
        AnimRig rig;
        AnimRig::Actor eager = rig.actor("hero", "puppet"), lazy = rig.actor("hero", "puppet");
        std::vector<eng::PosedAttachment> seen;
        for (AnimRig::Actor* a : {&eager, &lazy}) {
            a->animator->setInteger("move", 1);
            a->animator->play("Blink");
            for (float dt : {0.05f, 0.1f, 0.125f}) {
                a->animator->advance(dt);
                if (a == &eager) seen = a->skeleton->posedAttachments();
            }
            c.between(*a);
        }
        auto late = lazy.skeleton->posedAttachments();
        ASSERT_EQ(late.size(), seen.size()) << c.name;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(late[i].sprite, seen[i].sprite) << c.name;
            EXPECT_EQ(late[i].position, seen[i].position) << c.name << " " << seen[i].sprite;
            EXPECT_EQ(late[i].rotation, seen[i].rotation) << c.name << " " << seen[i].sprite;
        }
        // The run keys the arm (32 degrees 0.275 s into its loop, where the setup has 30) and
        // the blink is over: the pose read is the animated one, not the setup.
        EXPECT_NE(find(late, "common/arm")->rotation, 30.0f) << c.name;
        EXPECT_EQ(find(late, "red/head_blink"), nullptr) << c.name;
    }
}

TEST(Skeletons, AnObjectGoneWithAPoseStillOwedLeavesNothingBehind) {
    AnimRig rig;
    auto a = rig.actor("hero", "puppet");
    auto b = rig.actor("hero", "puppet");
    test::runFrames(*rig.rt, 3);  // both owe their pose: nothing drew them
    rig.rt->destroy(a.object);
    test::runFrames(*rig.rt, 2);  // (the sanitizers' build catches a pointer kept to either)
    a = rig.actor("hero", "puppet");
    test::runFrames(*rig.rt, 2);
    EXPECT_EQ(b.skeleton->posedAttachments().size(), 3u);
    EXPECT_EQ(a.skeleton->posedAttachments().size(), 3u);
}

}  // namespace
