#pragma once
// A module of the platform (physics, animation, rendering, input, the store...) plugs into the
// frame loop through these hooks. The runtime calls them in the order of docs/engine.md; a module
// overrides the ones it needs.
#include <nlohmann/json.hpp>

namespace eng {

class Runtime;
class GameObject;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Step 1: input of the frame is known; UI handlers run here.
    virtual void input(Runtime&) {}
    /// Step 3, once per fixed step of `dt` game seconds (after the components' fixedUpdate).
    virtual void physicsStep(Runtime&, float /*dt*/) {}
    /// Step 6: animators advance by the game delta.
    virtual void animate(Runtime&) {}
    /// Step 7: renderers compare their bounds with the cameras' views.
    virtual void visibility(Runtime&) {}
    /// Step 8, after destruction and any scene change: commit what the frame wrote.
    virtual void endFrame(Runtime&) {}
    /// Step 9: draw (only when the app renders this frame).
    virtual void render(Runtime&) {}
    /// An object's named layer changed (physics refilters its contacts).
    virtual void layerChanged(GameObject&) {}
    /// An object is about to be freed (its components' onDestroy has run).
    virtual void objectDestroyed(GameObject&) {}
    /// A new scene has been built and activated.
    virtual void sceneLoaded(Runtime&) {}
    /// Adds what this module wants a run's report (and its state hash) to show, under a key of
    /// its own; most modules add nothing.
    virtual void report(nlohmann::json& /*out*/) const {}
};

}  // namespace eng
