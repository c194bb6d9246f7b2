// World positions come from one walk down the chain; they must be the very numbers of the
// definition (a parent's linear part times the local one, a parent's conversion of the local
// position), bit for bit, at any depth and after any change up the chain: saved replays and
// state hashes rely on them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/TestRuntime.h"

namespace {

using eng::Mat3;
using eng::Vec3;

/// The definitions, level by level from the top: what the transform must reproduce exactly.
struct Reference {
    Mat3 linear;
    Vec3 origin;
};

Reference reference(const eng::Transform& t) {
    const Mat3 local = Mat3::fromEuler(t.localEulerAngles()) * Mat3::scale(t.localScale());
    if (!t.parent()) return {local, t.localPosition()};
    const Reference p = reference(*t.parent());
    return {p.linear * local, p.linear * t.localPosition() + p.origin};
}

bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(TransformChainTest, WorldPointsAreTheDefinitionsNumbersAtEveryDepth) {
    auto rt = test::makeRuntime("");
    // Deeper than the walk's own list holds (32), so both of its paths are taken.
    constexpr int kDepth = 40;
    std::vector<eng::GameObject*> chain;
    eng::Transform* parent = nullptr;
    for (int i = 0; i < kDepth; ++i) {
        eng::GameObject* o = rt->createObject("link", parent);
        // Turns, mirrors and scales that leave float noise behind, as animated bones do.
        o->transform().setLocalPosition({0.37f * i - 1.1f, 0.21f * (i % 5), 0.0f});
        o->transform().setLocalEulerAngles({0.0f, i % 3 == 0 ? 180.0f : 0.0f, 13.7f * i});
        o->transform().setLocalScale({1.0f + 0.01f * i, i % 4 == 1 ? -0.9f : 1.1f, 1.0f});
        chain.push_back(o);
        parent = &o->transform();
    }
    // Each change up the chain must reach the world values kept below it; "as built" asks twice,
    // so the second answers come from what was kept.
    eng::GameObject* elsewhere = rt->createObject("elsewhere");
    elsewhere->transform().setLocalPosition({5.0f, -2.0f, 0.0f});
    elsewhere->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"as built", [] {}},
        {"as built, asked again", [] {}},
        {"the root moves", [&] { chain[0]->transform().setLocalPosition({2.0f, 1.0f, 0.0f}); }},
        {"a middle link turns", [&] { chain[5]->transform().setLocalEulerAngles({0.0f, 180.0f, 7.0f}); }},
        {"a deep link grows", [&] { chain[33]->transform().setLocalScale({2.0f, 0.5f, 1.0f}); }},
        {"a link is placed by world position", [&] { chain[20]->transform().setPosition({1.0f, 1.0f, 0.0f}); }},
        {"a link moves to another parent",
         [&] { chain[10]->transform().setParent(&elsewhere->transform(), false); }},
        {"that parent turns", [&] { elsewhere->transform().setLocalEulerAngles({0.0f, 0.0f, 75.0f}); }},
    };
    const Vec3 local{0.25f, -0.75f, 0.0f};
    for (const auto& c : changes) {
        c.change();
        for (int depth : {0, 1, 2, 7, 10, 11, 20, 21, 31, 32, 33, 34, kDepth - 1}) {
            SCOPED_TRACE(std::string(c.name) + ", depth " + std::to_string(depth));
            const eng::Transform& t = chain[depth]->transform();
            const Reference r = reference(t);
            EXPECT_TRUE(sameBits(t.position(), r.origin));
            EXPECT_TRUE(sameBits(t.transformPoint(local), r.linear * local + r.origin));
            // Several points at once (a renderer's corners) are the same numbers as one by one.
            const Vec3 corners[3] = {local, {-0.5f, 0.5f, 0.0f}, {3.0f, 0.125f, 0.0f}};
            Vec3 world[3];
            t.transformPoints(corners, world, 3);
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameBits(world[i], r.linear * corners[i] + r.origin)) << i;
        }
    }
}

}  // namespace
