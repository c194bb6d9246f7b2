// When contacts begin, last and end: triggers once per entry, ends when the other object goes
// (destroyed, deactivated, collider switched off, moved to a layer that meets nothing), and
// requests made from inside the callbacks, which must wait until the callbacks are over.
#include "PhysicsScene.h"

namespace physics_test {
namespace {

using eng::Vec2;

class ContactLifecycleTest : public PhysicsScene {
public:
    // A box resting on a floor, touching from the first step on.
    void restOnFloor() {
        floor = solid("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
        box = body("box", {0.0f, 0.515f}, {1.0f, 1.0f});
        step(5);
        ASSERT_EQ(probe(box).count("begin", "floor"), 1);
    }
    eng::GameObject* floor = nullptr;
    eng::GameObject* box = nullptr;
};

TEST_F(ContactLifecycleTest, ContactLastsEveryStepWhileTouching) {
    restOnFloor();
    const int before = probe(box).count("stay");
    step(100);  // long enough for the box to fall asleep
    EXPECT_EQ(probe(box).count("stay") - before, 100);
    EXPECT_EQ(probe(floor).count("stay") - before, 100);
    EXPECT_EQ(probe(box).count("end"), 0);
}

/// Kinds that have one contact hook each, as the game's pickups and walls do.
struct HearsTriggers : eng::Component {
    int heard = 0;
    void onTriggerEnter(eng::Collider2D&) override { ++heard; }
};
struct HearsEnds : eng::Component {
    int heard = 0;
    void onContactEnd(const eng::Collision2D&) override { ++heard; }
};

TEST_F(ContactLifecycleTest, AKindWithOnlyOneContactHookStillHearsIt) {
    // Components without contact hooks are passed by; one hook of the four is enough to be heard.
    restOnFloor();
    auto* ends = box->addComponent<HearsEnds>();
    eng::GameObject* coin = solid("coin", {0.0f, 3.0f}, {0.5f, 0.5f});
    coin->getComponent<eng::BoxCollider2D>()->isTrigger = true;
    auto* triggers = coin->addComponent<HearsTriggers>();
    box->transform().setPosition({0.0f, 3.0f, 0.0f});  // off the floor, into the coin
    step(2);
    EXPECT_EQ(ends->heard, 1);
    EXPECT_EQ(triggers->heard, 1);
}

TEST_F(ContactLifecycleTest, TriggerEnteredOncePerEntry) {
    eng::GameObject* coin = solid("coin", {3.0f, 0.5f}, {0.5f, 0.5f});
    coin->getComponent<eng::BoxCollider2D>()->isTrigger = true;
    struct Case {
        const char* name;
        eng::BodyType2D type;
    };
    for (const Case& k : {Case{"dynamic", eng::BodyType2D::Dynamic}, Case{"kinematic", eng::BodyType2D::Kinematic}}) {
        SCOPED_TRACE(k.name);
        eng::GameObject* o = body(std::string("walker-") + k.name, {0.0f, 0.5f}, {0.5f, 0.5f}, k.type);
        rb(o).gravityScale = 0.0f;
        auto walk = [&](float dx, int frames) {
            for (int i = 0; i < frames; ++i) {
                o->transform().translate({dx, 0.0f, 0.0f});
                step();
            }
        };
        walk(0.1f, 30);   // in, through and 0.75 beyond the coin... still inside for a while
        walk(0.0f, 20);   // standing
        walk(0.1f, 20);   // out the far side
        EXPECT_EQ(probe(o).count("trigger", "coin"), 1);
        walk(-0.1f, 40);  // back through it
        EXPECT_EQ(probe(o).count("trigger", "coin"), 2);
        // A trigger gives no solid contacts at all.
        EXPECT_EQ(probe(o).count("begin") + probe(o).count("stay") + probe(o).count("end"), 0);
        EXPECT_EQ(probe(coin).count("trigger", o->name), 2);
        o->setActive(false);
    }
}

TEST_F(ContactLifecycleTest, ContactEndsWhenTheOtherObjectGoes) {
    struct Case {
        const char* name;
        std::function<void(ContactLifecycleTest&)> go;
        bool endsAtOnce;  // before the next frame runs
    };
    const Case cases[] = {
        {"deactivated", [](ContactLifecycleTest& t) { t.box->setActive(false); }, true},
        {"collider switched off",
         [](ContactLifecycleTest& t) { t.box->getComponent<eng::BoxCollider2D>()->setEnabled(false); }, true},
        {"body switched off", [](ContactLifecycleTest& t) { rb(t.box).setEnabled(false); }, true},
        {"destroyed", [](ContactLifecycleTest& t) { t.rt->destroy(t.box); }, false},
        {"parent destroyed",
         [](ContactLifecycleTest& t) {
             eng::GameObject* holder = t.rt->createObject("holder");
             t.box->transform().setParent(&holder->transform());
             t.rt->destroy(holder);
         },
         false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        restOnFloor();
        const int boxHeard = static_cast<int>(probe(box).heard.size());
        k.go(*this);
        if (k.endsAtOnce) {
            EXPECT_EQ(probe(floor).count("end", "box"), 1);
        }
        step();
        EXPECT_EQ(probe(floor).count("end", "box"), 1);
        const Heard* end = probe(floor).last("end");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->collision.contactCount, 0);
        const int stays = probe(floor).count("stay");
        step(3);
        EXPECT_EQ(probe(floor).count("stay"), stays);
        EXPECT_EQ(probe(floor).count("end"), 1);
        if (k.endsAtOnce) {
            EXPECT_EQ(static_cast<int>(probe(box).heard.size()), boxHeard);
        }
    }
}

TEST_F(ContactLifecycleTest, SwitchedOffColliderComesBackWithANewContact) {
    restOnFloor();
    auto* collider = box->getComponent<eng::BoxCollider2D>();
    collider->setEnabled(false);
    step(2);
    EXPECT_EQ(probe(floor).count("end", "box"), 1);
    rb(box).gravityScale = 0.0f;  // it would have fallen through the floor meanwhile
    box->transform().setPosition({0.0f, 0.515f, 0.0f});
    rb(box).velocity = {0.0f, 0.0f};
    collider->setEnabled(true);
    step(2);
    EXPECT_EQ(probe(floor).count("begin", "box"), 2);
}

TEST_F(ContactLifecycleTest, LayerThatMeetsNothingStopsContacts) {
    restOnFloor();
    box->setLayer(layer("die"));
    step();
    EXPECT_EQ(probe(box).count("end", "floor"), 1);
    EXPECT_EQ(probe(floor).count("end", "box"), 1);
    const int stays = probe(box).count("stay");
    step(25);
    EXPECT_EQ(probe(box).count("stay"), stays);
    EXPECT_LT(box->transform().position().y, 0.0f);  // it falls through, as a dead enemy does
    // Back on a layer that collides, above the floor: it lands again.
    box->setLayer(layer("player"));
    box->transform().setPosition({0.0f, 1.0f, 0.0f});
    rb(box).velocity = {0.0f, 0.0f};
    step(40);
    EXPECT_EQ(probe(box).count("begin", "floor"), 2);
}

TEST_F(ContactLifecycleTest, LayerPairIgnoredInTheMatrixNeverMeets) {
    eng::GameObject* player = body("player", {0.0f, 0.515f}, {1.0f, 1.0f});
    player->setLayer(layer("player"));
    eng::GameObject* hurt = solid("hurt", {0.0f, -0.5f}, {4.0f, 1.0f});
    hurt->setLayer(layer("hit"));
    step(25);
    EXPECT_EQ(probe(player).heard.size(), 0u);
    EXPECT_LT(player->transform().position().y, 0.0f);
}

TEST_F(ContactLifecycleTest, RequestsFromInsideCallbacksWaitForTheCallbacksToEnd) {
    struct Case {
        const char* name;
        std::function<void(ContactLifecycleTest&)> request;
        bool ends;  // the floor hears the contact end in the same step
    };
    const Case cases[] = {
        {"destroy", [](ContactLifecycleTest& t) { t.rt->destroy(t.box); }, false},
        {"deactivate", [](ContactLifecycleTest& t) { t.box->setActive(false); }, true},
        {"switch collider off",
         [](ContactLifecycleTest& t) { t.box->getComponent<eng::BoxCollider2D>()->setEnabled(false); }, true},
        {"switch body off", [](ContactLifecycleTest& t) { rb(t.box).setEnabled(false); }, true},
        {"change layer", [](ContactLifecycleTest& t) { t.box->setLayer(t.layer("die")); }, false},
        {"make kinematic", [](ContactLifecycleTest& t) { rb(t.box).isKinematic = true; }, false},
        {"make static", [](ContactLifecycleTest& t) { rb(t.box).bodyType = eng::BodyType2D::Static; }, false},
        {"teleport", [](ContactLifecycleTest& t) { t.box->transform().setPosition({0.0f, 5.0f, 0.0f}); }, false},
        {"destroy the floor", [](ContactLifecycleTest& t) { t.rt->destroy(t.floor); }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        floor = solid("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
        box = body("box", {0.0f, 0.515f}, {1.0f, 1.0f});
        bool asked = false;
        std::vector<std::string> floorOrder;
        probe(floor).react = [&](ContactProbe&, const Heard& h) { floorOrder.push_back(h.kind); };
        probe(box).react = [&](ContactProbe&, const Heard& h) {
            if (h.kind != "begin" || asked) return;
            asked = true;
            k.request(*this);
        };
        step();  // would abort inside Box2D if the request reached the world during its step
        ASSERT_TRUE(asked);
        // The floor's own callback of this step still came, after the box's.
        ASSERT_FALSE(floorOrder.empty());
        EXPECT_EQ(floorOrder.front(), "begin");
        if (k.ends) {
            EXPECT_EQ(floorOrder.back(), "end");
        }
        step(3);
    }
}

TEST_F(ContactLifecycleTest, ChildColliderContactsReachBothTheChildAndTheBodyObject) {
    floor = solid("floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    box = body("box", {0.0f, 2.0f}, {0.5f, 0.5f});
    eng::GameObject* foot = rt->createObject("foot", &box->transform());
    foot->transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    auto* footBox = foot->addComponent<eng::BoxCollider2D>();
    footBox->size = {1.0f, 0.2f};
    foot->addComponent<ContactProbe>();
    step(60);
    const Heard* onBody = probe(box).last("begin");
    const Heard* onFoot = probe(foot).last("begin");
    ASSERT_NE(onBody, nullptr);
    ASSERT_NE(onFoot, nullptr);
    EXPECT_EQ(onBody->other, "floor");
    EXPECT_EQ(onBody->collision.ownCollider, footBox);
    EXPECT_EQ(onBody->collision.rigidbody, nullptr);  // the floor is static
    const Heard* onFloor = probe(floor).last("begin");
    ASSERT_NE(onFloor, nullptr);
    EXPECT_EQ(onFloor->other, "foot");
    EXPECT_EQ(onFloor->collision.rigidbody, &rb(box));
}

TEST_F(ContactLifecycleTest, NoStepsAtTimeScaleZero) {
    restOnFloor();
    eng::GameObject* faller = body("faller", {3.0f, 4.0f}, {1.0f, 1.0f});
    step();
    const float y = faller->transform().position().y;
    const size_t heard = probe(box).heard.size();
    rt->time().setTimeScale(0.0f);
    step(30);
    EXPECT_EQ(faller->transform().position().y, y);
    EXPECT_EQ(probe(box).heard.size(), heard);
    rt->time().setTimeScale(1.0f);
    step();
    EXPECT_LT(faller->transform().position().y, y);
    EXPECT_EQ(probe(box).heard.size(), heard + 1);
}

}  // namespace
}  // namespace physics_test
