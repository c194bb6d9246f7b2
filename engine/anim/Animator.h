#pragma once
// The animator of a scene object: runs the states of a controller (assets/anim/controllers/
// <controller>.json) on game time, one state per layer, and keys the object's skeleton, child
// transforms and component fields from the states' clips. The AnimationSystem advances it once
// a frame after the routines (step 6); at time scale 0 it stands still: no time passes, no
// transition is taken and no clip event fires, though an explicit play() still shows its pose.
//
// Clip events call the named operation on every component of this object whose table has it,
// once each time the playhead passes the event's point (also when one frame jumps over it, and
// on every pass of a looping clip). An event no component answers is reported once.
//
// Skeletons are posed lazily: an advance keys child transforms and component fields at once, and
// leaves the bones and slots of the skeletons it poses to be written when one is read
// (Skeleton's header); what every reader sees is the same.
//
// Loading is lazy: the controller is read on first use, so a field set by the scene and one set
// just after addComponent both work, and other components may set parameters or play states in
// their own awake.
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace eng {

class AnimationSystem;
class Skeleton;

class Animator : public Component {
public:
    std::string controller;  ///< asset name under anim/controllers
    /// Multiplies the game delta for every state.
    float speed = 1.0f;
    /// Runs on real time (screens that animate while the game is paused).
    bool unscaledTime = false;

    /// Starts the state from the clip's `normalizedTime` (0 its start, 1 its end), restarting it
    /// when it already plays. layer -1: the first layer that has the state.
    void play(const std::string& state, int layer, float normalizedTime = 0.0f);
    /// Starts the state from its beginning unless it already plays, which keeps it running.
    void play(const std::string& state);

    void setBool(const std::string& name, bool value);
    void setInteger(const std::string& name, int value);
    void setFloat(const std::string& name, float value);
    bool getBool(const std::string& name);
    int getInteger(const std::string& name);
    float getFloat(const std::string& name);

    /// The state a layer plays ("" before the controller has loaded).
    const std::string& currentState(int layer = 0);
    /// Seconds since the layer's state started, over the clip's length (1.5: halfway through the
    /// second loop; past 1 on a held clip means it holds its last frame).
    float normalizedTime(int layer = 0);
    bool isPlaying(const std::string& state);

    /// Advances by `dt` seconds of game time, fires events, follows transitions and poses.
    void advance(float dt);

    // --- Owed poses (the Skeleton calls these) ---
    /// Writes the last advance's pose into `skeleton`: its setup pose, then every layer's bone
    /// and slot keys at the clip time of that advance.
    void poseNow(const Skeleton& skeleton);
    void addPending(Skeleton& skeleton);
    void forgetPending(const Skeleton& skeleton);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void report(Json& out) const override;

    static void describe(TypeBuilder<Animator>& t) {
        t.field("controller", &Animator::controller)
            .field("speed", &Animator::speed)
            .field("unscaledTime", &Animator::unscaledTime);
    }

private:
    struct LayerRun {
        int state = -1;     // -1: the default state starts on next use
        double time = 0.0;  // seconds in the state, unbounded (loops count on)
        bool atStart = false;  // events at the clip's start point fire on the next advance
        unsigned serial = 0;   // bumps on every start, so an event loop sees a play() from a handler
    };
    bool ensureController();
    AnimationSystem* system();
    void enterState(int layer, int state, float time);
    void ensureStarted(int layer);
    void takeTransition(int layer);
    bool holds(const AnimTransition& t, const LayerRun& run) const;
    void step(int layer, float dt);
    void fireEvents(int layer, double from, double to, bool inclusive);
    bool fire(const std::string& op, const std::string& clipName);
    void pose();
    /// Writes every owed pose now (before the bindings go, and when the animator does).
    void settlePending();
    ClipBinding* binding(int layer, int state);
    float duration(int layer, int state) const;
    float clipTime(int layer) const;
    bool stillRunning(int layer, unsigned serial) const;
    int findLayerOf(const std::string& state) const;
    int param(const std::string& name, ParamType type);
    void reportOnce(const std::string& key, const std::string& message);

    const AnimController* data_ = nullptr;
    std::string loaded_;
    bool loadTried_ = false;
    std::vector<LayerRun> layers_;
    std::vector<double> params_;
    // One binding per layer and state, made on first use; they go stale when objects are freed.
    std::vector<std::vector<ClipBinding>> bindings_;
    std::vector<std::vector<bool>> bound_;
    unsigned bindingGeneration_ = std::numeric_limits<unsigned>::max();
    Skeleton* ownSkeleton_ = nullptr;  // refreshed with the bindings
    std::vector<Skeleton*> posed_;     // scratch: skeletons reset before the layers key them
    struct PosedAt {
        int state = 0;
        float clipTime = 0.0f;
    };
    std::vector<PosedAt> posedAt_;       // each layer's state and clip time at the last pose
    std::vector<ClipBinding*> layerBindings_;  // scratch: each layer's binding in this pose
    std::vector<Skeleton*> pending_;  // skeletons owed the pose of posedAt_
    std::unordered_set<std::string> reported_;
    AnimationSystem* system_ = nullptr;  // looked up once; modules outlive the objects
    bool registered_ = false;
    bool disabledOnce_ = false;
};

}  // namespace eng
