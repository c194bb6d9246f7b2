// One physics step of a level-sized world: 300 bodies on merged tile ground, with the module's
// whole step (push moved transforms, Box2D, read back, contacts and their callbacks).
// Target: under 0.5 ms a step on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TileMerge.h"
#include "engine/time/Time.h"

#include <box2d/box2d.h>

namespace {

constexpr int kBodies = 300;
constexpr int kGroundColumns = 700;
constexpr float kSpacing = 2.0f;
constexpr int kSettleSteps = 120;

// Stands in for the game's contact handlers, which look at every contact each step.
class ContactCounter : public eng::Component {
public:
    int seen = 0;
    void onContactBegin(const eng::Collision2D& c) override { seen += c.contactCount; }
    void onContactStay(const eng::Collision2D& c) override { seen += c.contactCount; }
};

struct BenchWorld {
    std::unique_ptr<eng::Runtime> rt;
    eng::PhysicsWorld* world = nullptr;
    std::vector<eng::GameObject*> walkers;
};

BenchWorld makeWorld(bool allowSleeping, int kinematicWalkers) {
    BenchWorld w;
    w.rt = std::make_unique<eng::Runtime>("");
    eng::PhysicsSettings settings;
    settings.allowSleeping = allowSleeping;
    w.world = w.rt->add(std::make_unique<eng::PhysicsWorld>(*w.rt, settings));
    std::vector<std::uint8_t> solid(2 * kGroundColumns, 1);
    for (const auto& r : eng::mergeSolidTiles(solid, kGroundColumns, 2)) {
        eng::Bounds2D b = eng::tileRectBounds(r, {0.0f, 0.0f}, 1.0f);
        eng::GameObject* g = w.rt->createObject("ground");
        g->transform().setPosition({b.center().x, b.center().y, 0.0f});
        g->addComponent<eng::BoxCollider2D>()->size = b.size();
    }
    for (int i = 0; i < kBodies; ++i) {
        const bool walker = i < kinematicWalkers;
        eng::GameObject* o = w.rt->createObject("body");
        o->transform().setPosition({1.0f + kSpacing * static_cast<float>(i), walker ? 0.4f : 0.6f, 0.0f});
        auto* rb = o->addComponent<eng::Rigidbody2D>();
        rb->fixedRotation = true;
        rb->isKinematic = walker;
        rb->bodyType = walker ? eng::BodyType2D::Kinematic : eng::BodyType2D::Dynamic;
        o->addComponent<eng::BoxCollider2D>()->size = {0.8f, 0.8f};
        o->addComponent<ContactCounter>();
        if (walker) w.walkers.push_back(o);
    }
    for (int i = 0; i < kSettleSteps; ++i) w.world->physicsStep(*w.rt, eng::Time::kFixedDelta);
    return w;
}

void runSteps(benchmark::State& state, BenchWorld& w) {
    float dx = 0.01f;
    int n = 0;
    for (auto _ : state) {
        // Walkers pace back and forth by position, as enemies on their patrol lines do.
        if (++n % 100 == 0) dx = -dx;
        for (eng::GameObject* o : w.walkers) o->transform().translate({dx, 0.0f, 0.0f});
        w.world->physicsStep(*w.rt, eng::Time::kFixedDelta);
    }
    state.counters["bodies"] = static_cast<double>(w.world->bodyCount());
}

void BM_PhysicsStep300Resting(benchmark::State& state) {
    BenchWorld w = makeWorld(true, 0);
    runSteps(state, w);
}
BENCHMARK(BM_PhysicsStep300Resting)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep300NeverSleeping(benchmark::State& state) {
    BenchWorld w = makeWorld(false, 0);
    runSteps(state, w);
}
BENCHMARK(BM_PhysicsStep300NeverSleeping)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep300With100KinematicWalkers(benchmark::State& state) {
    BenchWorld w = makeWorld(true, 100);
    runSteps(state, w);
}
BENCHMARK(BM_PhysicsStep300With100KinematicWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace

// Box2D's own step of the same never-sleeping world, to show what the module adds around it.
void BM_Box2dStepOnly300NeverSleeping(benchmark::State& state) {
    BenchWorld w = makeWorld(false, 0);
    for (auto _ : state) w.world->box2d().Step(eng::Time::kFixedDelta, 8, 3);
}
BENCHMARK(BM_Box2dStepOnly300NeverSleeping)->Unit(benchmark::kMicrosecond);
