// What clips key besides skeletons: component fields by name (a single-sprite creature's
// pictures), component visibility and child objects' activity; targets that are not there.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimRig.h"

namespace {

using animtest::AnimRig;

class Picture : public eng::Component {
public:
    std::string sprite;
    float glow = -1.0f;
    static void describe(eng::TypeBuilder<Picture>& t) {
        t.field("sprite", &Picture::sprite).field("glow", &Picture::glow);
    }
};

struct Flipbook {
    AnimRig rig;
    AnimRig::Actor a;
    Picture* picture = nullptr;
    eng::GameObject* eye = nullptr;
    Flipbook() {
        rig.rt->registry().add<Picture>("Picture");
        a = rig.actor("flipbook");
        picture = a.object->addComponent<Picture>();
        eye = rig.rt->createObject("Eye", &a.object->transform());
    }
};

TEST(ClipTargets, ComponentFieldsAndVisibilityFollowTheKeys) {
    Flipbook f;
    f.a.animator->advance(0.05f);
    EXPECT_EQ(f.picture->sprite, "walk_0");
    EXPECT_FLOAT_EQ(f.picture->glow, 0.25f);
    EXPECT_TRUE(f.picture->enabled());
    EXPECT_FALSE(f.eye->activeSelf());
    f.a.animator->advance(0.2f);  // 0.25
    EXPECT_EQ(f.picture->sprite, "walk_1");
    EXPECT_TRUE(f.eye->activeSelf());
    f.a.animator->advance(0.1f);  // 0.35
    EXPECT_FALSE(f.picture->enabled());
    f.a.animator->advance(0.1f);  // wrapped to 0.05
    EXPECT_EQ(f.picture->sprite, "walk_0");
    EXPECT_TRUE(f.picture->enabled());
    EXPECT_FALSE(f.eye->activeSelf());
}

TEST(ClipTargets, CodeMayOverrideAHeldKeyUntilTheKeyChanges) {
    Flipbook f;
    f.a.animator->advance(0.05f);
    f.picture->sprite = "hurt";  // the key in force is written once, not every frame
    f.a.animator->advance(0.05f);
    EXPECT_EQ(f.picture->sprite, "hurt");
    f.a.animator->advance(0.15f);  // the next key comes
    EXPECT_EQ(f.picture->sprite, "walk_1");
}

TEST(ClipTargets, MissingTargetsAreReportedOnceAndTheRestStillPlays) {
    Flipbook f;
    eng::LogCapture log;
    f.a.animator->play("Lost", 0, 0.0f);
    for (int i = 0; i < 5; ++i) f.a.animator->advance(0.1f);
    EXPECT_EQ(f.picture->sprite, "still");
    EXPECT_TRUE(log.contains("no Sticker on \"Actor\"")) << log.text();
    EXPECT_TRUE(log.contains("Picture has no field \"colour\"")) << log.text();
    EXPECT_TRUE(log.contains("no loaded Skeleton")) << log.text();
    EXPECT_EQ(log.text().find("colour"), log.text().rfind("colour")) << "once: " << log.text();
}

TEST(ClipTargets, AFreedChildIsLetGoOf) {
    Flipbook f;
    f.a.animator->advance(0.05f);
    f.rig.rt->destroy(f.eye);
    test::runFrames(*f.rig.rt, 30);  // the eye is freed at the end of the first frame
    EXPECT_EQ(f.a.object->find("Eye"), nullptr);
    EXPECT_FALSE(f.picture->sprite.empty());
}

}  // namespace
