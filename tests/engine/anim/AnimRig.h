#pragma once
// A runtime with the animation module reading tests/data/anim, the animation kinds and a probe
// that counts the named operations clip events call on it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimKinds.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

namespace animtest {

class EventProbe : public eng::Component {
public:
    std::map<std::string, int> calls;
    /// Runs inside the "Ping" handler (to play states or deactivate from an event).
    std::function<void()> onPing;

    void Ping() {
        ++calls["Ping"];
        if (onPing) onPing();
    }
    void Step() { ++calls["Step"]; }
    void OutJumpOut() { ++calls["OutJumpOut"]; }
    int count(const std::string& op) const {
        auto it = calls.find(op);
        return it == calls.end() ? 0 : it->second;
    }

    static void describe(eng::TypeBuilder<EventProbe>& t) {
        t.op("Ping", &EventProbe::Ping).op("Step", &EventProbe::Step).op("OutJumpOut", &EventProbe::OutJumpOut);
    }
};

struct AnimRig {
    std::unique_ptr<eng::Runtime> rt = test::makeRuntime("");
    eng::AnimationSystem* anim = nullptr;

    AnimRig() {
        anim = rt->add(std::make_unique<eng::AnimationSystem>(std::string(TR_TEST_DATA) + "/anim"));
        eng::registerAnimKinds(rt->registry());
        rt->registry().add<EventProbe>("EventProbe");
    }

    struct Actor {
        eng::GameObject* object;
        eng::Animator* animator;
        EventProbe* probe;
        eng::Skeleton* skeleton;
    };
    /// An object with a probe, an animator on `controller` and (when named) a skeleton.
    Actor actor(const std::string& controller, const std::string& skeleton = "",
                const std::string& skin = "") {
        eng::GameObject* o = rt->createObject("Actor");
        Actor a{o, nullptr, o->addComponent<EventProbe>(), nullptr};
        if (!skeleton.empty()) {
            a.skeleton = o->addComponent<eng::Skeleton>();
            a.skeleton->skeleton = skeleton;
            a.skeleton->skin = skin;
        }
        a.animator = o->addComponent<eng::Animator>();
        a.animator->controller = controller;
        return a;
    }
};

}  // namespace animtest
