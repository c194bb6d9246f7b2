#pragma once
// A tiny physics scene for tests: a runtime with the physics module and a layer table of its
// own, builders for static, dynamic and kinematic boxes, and a probe that records every contact
// and trigger callback its object receives. Each frame is exactly one physics step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMerge.h"
#include "support/TestRuntime.h"

namespace physics_test {

struct Heard {
    std::string kind;   // "begin", "stay", "end", "trigger"
    std::string other;  // the other object's name
    eng::Collision2D collision;
};

class ContactProbe : public eng::Component {
public:
    std::vector<Heard> heard;
    /// Runs inside the callback, after it is recorded.
    std::function<void(ContactProbe&, const Heard&)> react;

    void onContactBegin(const eng::Collision2D& c) override { note("begin", c); }
    void onContactStay(const eng::Collision2D& c) override { note("stay", c); }
    void onContactEnd(const eng::Collision2D& c) override { note("end", c); }
    void onTriggerEnter(eng::Collider2D& other) override {
        heard.push_back({"trigger", other.gameObject().name, {}});
        if (react) react(*this, heard.back());
    }
    int count(const std::string& kind, const std::string& other = "") const {
        int n = 0;
        for (const auto& h : heard) n += h.kind == kind && (other.empty() || h.other == other);
        return n;
    }
    const Heard* last(const std::string& kind) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    static void describe(eng::TypeBuilder<ContactProbe>&) {}

private:
    void note(const char* kind, const eng::Collision2D& c) {
        heard.push_back({kind, c.gameObject ? c.gameObject->name : "?", c});
        if (react) react(*this, heard.back());
    }
};

class PhysicsScene : public ::testing::Test {
public:  // case tables call the builders from lambdas
    void SetUp() override {
        rt = test::makeRuntime(TR_TEST_DATA "/physics");
        world = rt->add(std::make_unique<eng::PhysicsWorld>(*rt));
        eng::registerPhysicsComponents(rt->registry());
        rt->registry().add<ContactProbe>("ContactProbe");
    }
    void TearDown() override { rt.reset(); }

    int layer(const char* name) const { return *rt->layers().find(name); }

    eng::GameObject* solid(const std::string& name, eng::Vec2 center, eng::Vec2 size) {
        eng::GameObject* o = rt->createObject(name);
        o->transform().setPosition({center.x, center.y, 0});
        o->addComponent<eng::BoxCollider2D>()->size = size;
        o->addComponent<ContactProbe>();
        return o;
    }
    /// Solid tile rows as merged rectangles, each its own static object.
    void tiles(const std::vector<std::string>& rows, eng::Vec2 topLeft) {
        std::vector<std::uint8_t> solidTiles;
        for (const auto& r : rows)
            for (char ch : r) solidTiles.push_back(ch == '#');
        auto rects = eng::mergeSolidTiles(solidTiles, static_cast<int>(rows[0].size()),
                                          static_cast<int>(rows.size()));
        int i = 0;
        for (const auto& r : rects) {
            eng::Bounds2D b = eng::tileRectBounds(r, topLeft, 1.0f);
            solid("ground" + std::to_string(i++), b.center(), b.size());
        }
    }
    eng::GameObject* body(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                          eng::BodyType2D type = eng::BodyType2D::Dynamic, bool trigger = false) {
        eng::GameObject* o = rt->createObject(name);
        o->transform().setPosition({pos.x, pos.y, 0});
        auto* rb = o->addComponent<eng::Rigidbody2D>();
        rb->bodyType = type;
        rb->isKinematic = type == eng::BodyType2D::Kinematic;
        rb->fixedRotation = true;
        auto* box = o->addComponent<eng::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        o->addComponent<ContactProbe>();
        return o;
    }
    static ContactProbe& probe(eng::GameObject* o) { return *o->getComponent<ContactProbe>(); }
    static eng::Rigidbody2D& rb(eng::GameObject* o) { return *o->getComponent<eng::Rigidbody2D>(); }

    /// One frame of exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) rt->frame(eng::Time::kFixedDelta);
    }

    std::unique_ptr<eng::Runtime> rt;
    eng::PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
