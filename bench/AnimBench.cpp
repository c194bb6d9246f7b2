// One animation frame of 100 running player skeletons: states advanced, clips sampled, bones
// posed and the pictures placed for the renderer (target: under 0.2 ms a frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kSkeletons = 100;
constexpr double kFrame = 1.0 / 60.0;

// Times only the animation step and the collecting of posed attachments; the scene is built once,
// before the loop.
void BM_AnimateHundredSkeletons(benchmark::State& state) {
    eng::Runtime rt(TR_SOURCE_ASSETS);
    auto* anim = rt.add(std::make_unique<eng::AnimationSystem>(rt));
    eng::registerAnimKinds(rt.registry());
    std::vector<eng::Skeleton*> skeletons;
    for (int i = 0; i < kSkeletons; ++i) {
        eng::GameObject* o = rt.createObject("Runner");
        o->transform().setPosition({static_cast<float>(i), 0, 0});
        if (i % 2) o->transform().setEulerAngles({0, 180, 0});
        auto* s = o->addComponent<eng::Skeleton>();
        s->skeleton = "player";
        // Skins rotate by index: 0 gets "Bo 1", 1 gets "Bo 2", 2 gets "Bo 3", 3 gets "Bo 1" again.
        s->skin = i % 3 == 0 ? "Bo 1" : (i % 3 == 1 ? "Bo 2" : "Bo 3");
        auto* a = o->addComponent<eng::Animator>();
        a->controller = "player";
        a->setInteger("move", 1);  // every one of them runs
        // Start points are spread over the clip so the skeletons are not all in the same pose:
        // number 25 starts at 0.25.
        a->play("Run", 0, static_cast<float>(i) / kSkeletons);
        skeletons.push_back(s);
    }
    // Checking the first is enough, as they all name the same skeleton.
    if (!skeletons.front()->data()) {
        state.SkipWithError("the player skeleton did not load");
        return;
    }
    std::vector<eng::PosedAttachment> posed;
    size_t drawn = 0;
    // One whole frame runs untimed, so first-frame work stays out of the figures.
    rt.frame(kFrame);
    for (auto _ : state) {
        // The clock is moved by hand and animate called directly, which keeps the rest of a
        // runtime frame out of the measurement.
        rt.time().advance(kFrame);
        anim->animate(rt);
        for (eng::Skeleton* s : skeletons) {
            s->posedAttachments(posed);
            drawn += posed.size();
        }
        benchmark::DoNotOptimize(drawn);
    }
    // Average number of attachments per iteration, summed over all the skeletons.
    state.counters["attachments"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimateHundredSkeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
