/*
 * Each advance() loads the controller if its name changed, steps the layers in order, then poses.
 * A step takes a transition, moves the playhead, fires the events it passed and looks for a
 * transition again; pose() writes object and field tracks at once and leaves skeletons to be
 * written through poseNow(). Layers, parameters and bindings are indexed by the loaded controller,
 * so loading one rebuilds them together. Event handlers can call back into play() or change the
 * controller, which is why code after a callback compares the controller and serial it began with.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/LoopTime.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {
namespace {

// A clip shorter than a frame would otherwise fire its events without bound in one frame.
constexpr long kMaxLoopPassesPerFrame = 64;

// currentState() returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

}  // namespace

// Only a found module is cached; while there is none, each call asks the runtime again.
AnimationSystem* Animator::system() {
    if (!system_) system_ = runtime().get<AnimationSystem>();
    return system_;
}

// insert().second is true just for a key not seen before. Keys stay for the animator's life, so a
// problem met every frame costs one log line, and two different problems must not share a key.
void Animator::reportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second) logLine(gameObject().path() + ": " + message);
}

// Disabling does not unregister: the system passes over inactive animators, and registered_ tells
// onDestroy() whether there is an entry to take out.
void Animator::awake() {
    if (AnimationSystem* s = system()) {
        s->add(*this);
        registered_ = true;
    } else {
        reportOnce("module", "Animator needs the AnimationSystem module; it stays still");
    }
}

void Animator::onDisable() { disabledOnce_ = true; }

void Animator::onEnable() {
    // Shown again, an animator starts over from its default states (an overlay's timeline
    // plays from the beginning each time it is shown). The first enable keeps whatever other
    // components played in their own awake.
    if (!disabledOnce_) return;
    // ensureStarted() enters the default state on the next use. Parameters keep their values, and
    // a state played while disabled is given up.
    for (LayerRun& run : layers_) run.state = -1;
}

void Animator::onDestroy() {
    // Comes first because owed poses need this animator's bindings and posedAt_, which go with it.
    settlePending();
    if (registered_)
        if (AnimationSystem* s = system()) s->remove(*this);
    registered_ = false;
}

// Called by play(), the parameter calls and advance() before they touch data_. While the name is
// unchanged it returns at once, so a failed load stays null and is not retried until `controller`
// changes. A new name drops the layers' states and puts parameters at their defaults, losing
// values set under the old one.
bool Animator::ensureController() {
    if (loadTried_ && loaded_ == controller) return data_ != nullptr;
    settlePending();  // owed poses are written with the bindings they were made with
    loadTried_ = true;
    loaded_ = controller;
    data_ = nullptr;
    layers_.clear();
    AnimationSystem* s = system();
    if (controller.empty()) reportOnce("controller", "Animator names no controller");
    else if (s) data_ = s->library().controller(controller);
    if (!data_) return false;
    layers_.assign(data_->layers.size(), LayerRun{});
    params_.clear();
    for (const AnimParameter& p : data_->parameters) params_.push_back(p.defaultValue);
    bindings_.clear();
    bound_.clear();
    for (const AnimLayer& l : data_->layers) {
        bindings_.emplace_back(l.states.size());
        bound_.emplace_back(l.states.size(), false);
    }
    // Set apart from the system's counter, so the next pose() resolves ownSkeleton_ and the
    // targets afresh.
    bindingGeneration_ = std::numeric_limits<unsigned>::max();
    return true;
}

// ---------------------------------------------------------------- states

float Animator::duration(int layer, int state) const {
    const AnimClip* c = data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
    return c ? c->duration : 0.0f;
}

// Brings the unbounded run time into the clip: 3 s into a 2 s held clip reads 2, while a looping
// one goes through loopTime(). No clip or a zero length reads 0, which also keeps a zero period
// away from loopTime().
float Animator::clipTime(int layer) const {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimClip* c = data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)].clip;
    if (!c || c->duration <= 0.0f) return 0.0f;
    double d = c->duration;
    return static_cast<float>(c->loop ? loopTime(run.time, d) : std::min(run.time, d));
}

// The one place a state starts, so serial moves even when the same state restarts. atStart is set
// just for a start at 0: starting a 2 s clip at normalized 0.5 begins at 1 s, and an event exactly
// at 1 s does not fire. Rewinding makes stepped object keys be written again.
void Animator::enterState(int layer, int state, float time) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    run.state = state;
    run.time = std::max(0.0f, time);
    run.atStart = run.time <= 0.0;
    ++run.serial;
    if (bound_[static_cast<size_t>(layer)][static_cast<size_t>(state)])
        bindings_[static_cast<size_t>(layer)][static_cast<size_t>(state)].rewind();
}

void Animator::ensureStarted(int layer) {
    if (layers_[static_cast<size_t>(layer)].state < 0)
        enterState(layer, data_->layers[static_cast<size_t>(layer)].defaultState, 0.0f);
}

int Animator::findLayerOf(const std::string& state) const {
    for (size_t i = 0; i < data_->layers.size(); ++i)
        if (data_->layers[i].findState(state) >= 0) return static_cast<int>(i);
    return -1;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    if (!ensureController()) return;
    if (layer < 0) layer = findLayerOf(state);
    int s = layer >= 0 && static_cast<size_t>(layer) < data_->layers.size()
                ? data_->layers[static_cast<size_t>(layer)].findState(state)
                : -1;
    if (s < 0) {
        reportOnce("state " + state + " " + std::to_string(layer),
                   "controller \"" + data_->name + "\" has no state \"" + state + "\" on layer " +
                       std::to_string(layer));
        return;
    }
    // A state without a clip has duration 0, so it starts at 0 whatever was asked. A negative time
    // is clamped to the start, while 1.5 on a 2 s clip starts at 3 s, in the second loop.
    enterState(layer, s, std::max(0.0f, normalizedTime) * duration(layer, s));
}

void Animator::play(const std::string& state) {
    if (!ensureController()) return;
    int layer = findLayerOf(state);
    if (layer < 0) {
        reportOnce("state " + state, "controller \"" + data_->name + "\" has no state \"" + state + "\"");
        return;
    }
    ensureStarted(layer);
    int s = data_->layers[static_cast<size_t>(layer)].findState(state);
    if (layers_[static_cast<size_t>(layer)].state != s) enterState(layer, s, 0.0f);
}

const std::string& Animator::currentState(int layer) {
    if (!ensureController() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kNoState;
    ensureStarted(layer);
    return data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)].name;
}

float Animator::normalizedTime(int layer) {
    if (!ensureController() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.0f;
    ensureStarted(layer);
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    float d = duration(layer, run.state);
    // A state with no clip or zero length counts as finished, the same rule holds() uses for exit
    // times.
    return d > 0.0f ? static_cast<float>(run.time / d) : 1.0f;
}

bool Animator::isPlaying(const std::string& state) {
    if (!ensureController()) return false;
    for (size_t l = 0; l < layers_.size(); ++l)
        if (currentState(static_cast<int>(l)) == state) return true;
    return false;
}

// ---------------------------------------------------------------- parameters

int Animator::param(const std::string& name, ParamType type) {
    if (!ensureController()) return -1;
    int i = data_->findParameter(name);
    if (i < 0) {
        reportOnce("param " + name, "controller \"" + data_->name + "\" has no parameter \"" + name + "\"");
        return -1;
    }
    // Types must match exactly: setFloat() on an int parameter is reported and ignored, not
    // converted, and a getter then answers false or 0.
    if (data_->parameters[static_cast<size_t>(i)].type != type) {
        // Indexed by the value of ParamType, so the names must stay in the enum's order.
        static const char* kTypeNames[] = {"bool", "int", "float"};
        reportOnce("type " + name, "parameter \"" + name + "\" of controller \"" + data_->name +
                                       "\" is not a " + kTypeNames[static_cast<int>(type)]);
        return -1;
    }
    return i;
}

// All three types are stored as double, which holds a 32-bit int exactly, so holds() can compare
// them in one switch.
void Animator::setBool(const std::string& name, bool value) {
    if (int i = param(name, ParamType::Bool); i >= 0) params_[static_cast<size_t>(i)] = value ? 1.0 : 0.0;
}
void Animator::setInteger(const std::string& name, int value) {
    if (int i = param(name, ParamType::Int); i >= 0) params_[static_cast<size_t>(i)] = value;
}
void Animator::setFloat(const std::string& name, float value) {
    if (int i = param(name, ParamType::Float); i >= 0) params_[static_cast<size_t>(i)] = value;
}
bool Animator::getBool(const std::string& name) {
    int i = param(name, ParamType::Bool);
    return i >= 0 && params_[static_cast<size_t>(i)] != 0.0;
}
int Animator::getInteger(const std::string& name) {
    int i = param(name, ParamType::Int);
    return i >= 0 ? static_cast<int>(params_[static_cast<size_t>(i)]) : 0;
}
float Animator::getFloat(const std::string& name) {
    int i = param(name, ParamType::Float);
    return i >= 0 ? static_cast<float>(params_[static_cast<size_t>(i)]) : 0.0f;
}

// ---------------------------------------------------------------- the frame

bool Animator::holds(const AnimTransition& t, const LayerRun& run) const {
    // A negative exitTime means no time condition. Time is not wrapped, so exitTime 0.75 on a 2 s
    // loop holds from 1.5 s on, through later loops too. `run` must be the element of layers_
    // itself, not a copy, because its address gives the layer index.
    if (t.exitTime >= 0.0f) {
        float d = duration(static_cast<int>(&run - layers_.data()), run.state);
        double normalized = d > 0.0f ? run.time / d : 1.0;
        if (normalized < t.exitTime) return false;
    }
    // Every condition must hold; a transition with none and no exit time is free to go at once.
    for (const AnimCondition& c : t.conditions) {
        double v = params_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.op) {
        case ConditionOp::True: ok = v != 0.0; break;
        case ConditionOp::False: ok = v == 0.0; break;
        case ConditionOp::Greater: ok = v > c.value; break;
        case ConditionOp::Less: ok = v < c.value; break;
        case ConditionOp::Equals: ok = v == c.value; break;
        case ConditionOp::NotEquals: ok = v != c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::takeTransition(int layer) {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    for (const AnimTransition& t : data_->layers[static_cast<size_t>(layer)].transitions) {
        // A negative `from` leaves any state, but is skipped when its target already plays;
        // otherwise it would restart that state at each check while its conditions hold. A
        // transition with a named source may lead back to itself.
        if (t.from >= 0 ? t.from != run.state : t.to == run.state) continue;
        if (!holds(t, run)) continue;
        // The first match in the controller's order wins. The new state starts at 0; time run past
        // the exit point is not carried over.
        enterState(layer, t.to, 0.0f);
        return;
    }
}

// The serial alone cannot show a controller swap, since fresh layers count from 0 and may reach
// the same number, so callers compare data_ as well. The size test precedes the index because a
// swap can leave fewer layers.
bool Animator::stillRunning(int layer, unsigned serial) const {
    return data_ && static_cast<size_t>(layer) < layers_.size() &&
           layers_[static_cast<size_t>(layer)].serial == serial && isActiveAndEnabled();
}

bool Animator::fire(const std::string& op, const std::string& clipName) {
    // Handlers may add components; call the ones that were there when the event came.
    std::vector<Component*> targets;
    for (const auto& c : gameObject().components()) targets.push_back(c.get());
    bool answered = false;
    for (Component* c : targets)
        if (c->callOperation(op)) answered = true;
    if (!answered)
        reportOnce("event " + op, "animation event \"" + op + "\" of clip \"" + clipName +
                                      "\": no component of this object has that operation");
    return answered;
}

// Fires the events in (from, to], or [from, to] for a state that has just started, so neighbouring
// frames share no point. On a 1 s loop going from 0.9 to 1.3, passes 0 and 1 are walked: an event
// at 0.25 is skipped as 0.25, then fires as 1.25. A held clip has pass 0 alone.
void Animator::fireEvents(int layer, double from, double to, bool inclusive) {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimClip* clip = data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)].clip;
    if (!clip || clip->events.empty()) return;
    const AnimController* owner = data_;
    unsigned serial = run.serial;
    double d = clip->duration;
    bool loops = clip->loop && d > 0.0;
    long first = loops ? static_cast<long>(std::floor(from / d)) : 0;
    // Passes beyond the cap are dropped, not postponed: step() has already moved the playhead to
    // `to`.
    long last = loops ? std::min(static_cast<long>(std::floor(to / d)), first + kMaxLoopPassesPerFrame) : 0;
    for (long pass = first; pass <= last; ++pass) {
        for (const ClipEvent& e : clip->events) {
            double point = pass * d + e.time;
            // Counts on events sorted by time: the first one past the window ends the pass.
            if (point > to) break;
            if (point < from || (point == from && !inclusive)) continue;
            fire(e.operation, clip->name);
            // A handler that played another state, deactivated us or swapped the controller
            // ends this clip's events for the frame.
            if (data_ != owner || !stillRunning(layer, serial)) return;
        }
    }
}

void Animator::step(int layer, float dt) {
    ensureStarted(layer);
    takeTransition(layer);  // parameters set earlier in this frame count now
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    float rate = data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)].speed;
    // A negative state speed counts as 0: the playhead stands and start events stay owed, but
    // transitions are still checked.
    double delta = static_cast<double>(dt) * std::max(0.0f, rate);
    // Copied before events run: a handler that swaps the controller rebuilds layers_ and can leave
    // `run` dangling, so nothing after fireEvents() uses it.
    unsigned serial = run.serial;
    const AnimController* owner = data_;
    double from = run.time;
    bool inclusive = run.atStart;
    // Moved before the events, so a handler that asks normalizedTime() sees the time this frame
    // reaches.
    run.time += delta;
    if (delta > 0.0) {
        run.atStart = false;
        fireEvents(layer, from, from + delta, inclusive);
    }
    if (data_ == owner && stillRunning(layer, serial)) takeTransition(layer);  // exit times reached now
}

ClipBinding* Animator::binding(int layer, int state) {
    const AnimClip* clip = data_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].clip;
    if (!clip) return nullptr;
    size_t l = static_cast<size_t>(layer), s = static_cast<size_t>(state);
    if (!bound_[l][s]) {
        // Stays set even when tracks fail to bind, so a missing target is searched for once per
        // generation and not every frame.
        bound_[l][s] = true;
        bindings_[l][s].bind(*clip, gameObject(), [this](const std::string& m) { reportOnce(m, m); });
    }
    return &bindings_[l][s];
}

// The order matters: refresh stale targets, settle what this pose leaves alone, record what each
// layer shows, then write. Settling has to precede the overwriting of posedAt_, since poseNow()
// reads it, and that walk runs backwards because a settled skeleton drops out of the list.
void Animator::pose() {
    AnimationSystem* s = system();
    unsigned generation = s ? s->generation() : 0;
    if (generation != bindingGeneration_) {
        // Objects were freed or skeletons reloaded since the targets were resolved. Poses still
        // owed are written first, with the targets they were made with.
        settlePending();
        bindingGeneration_ = generation;
        for (auto& layer : bound_) std::fill(layer.begin(), layer.end(), false);
        ownSkeleton_ = gameObject().getComponent<Skeleton>();
    }
    // The object's own skeleton is included even when no layer keys it, so it returns to its setup
    // pose instead of keeping bones from a previous state.
    posed_.clear();
    if (ownSkeleton_) posed_.push_back(ownSkeleton_);
    // Each layer's binding is looked up once for both loops below.
    layerBindings_.resize(layers_.size());
    for (size_t l = 0; l < layers_.size(); ++l) {
        // At dt 0 no step has run, so the layer may still be at -1, which cannot index a state.
        ensureStarted(static_cast<int>(l));
        ClipBinding* b = binding(static_cast<int>(l), layers_[l].state);
        layerBindings_[l] = b;
        if (b)
            for (Skeleton* k : b->skeletons())
                if (std::find(posed_.begin(), posed_.end(), k) == posed_.end()) posed_.push_back(k);
    }
    // A skeleton this pose leaves alone keeps the pose it is owed from an earlier one.
    for (size_t i = pending_.size(); i-- > 0;)
        if (std::find(posed_.begin(), posed_.end(), pending_[i]) == posed_.end())
            pending_[i]->settlePose();
    // A snapshot, so a play() between now and the moment a bone is read does not alter the owed
    // pose.
    posedAt_.resize(layers_.size());
    for (size_t l = 0; l < layers_.size(); ++l)
        posedAt_[l] = {layers_[l].state, clipTime(static_cast<int>(l))};
    // Bones and slots are only seen when drawn, so they are written when a reader asks (in a
    // headless tick never; the player's skeleton was about 1,000 instructions a tick of
    // "Play 9"). Objects and fields keep what is written and the game reads them: now.
    for (Skeleton* k : posed_) k->poseLater(*this);
    // Later layers key over earlier ones.
    for (size_t l = 0; l < layers_.size(); ++l)
        if (ClipBinding* b = layerBindings_[l]) b->applyToObjects(posedAt_[l].clipTime);
}

void Animator::addPending(Skeleton& skeleton) { pending_.push_back(&skeleton); }

void Animator::forgetPending(const Skeleton& skeleton) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &skeleton), pending_.end());
}

void Animator::settlePending() {
    // Each settled skeleton leaves the list.
    while (!pending_.empty()) pending_.back()->settlePose();
}

// Does nothing for a skeleton that is owed no pose. Layers are applied in order, so later keys
// land over earlier ones. The state indices in posedAt_ stay valid because ensureController() and
// pose() settle owed poses before they change data_ or bound_.
void Animator::poseNow(const Skeleton& skeleton) {
    auto it = std::find(pending_.begin(), pending_.end(), &skeleton);
    if (it == pending_.end()) return;
    // Taken out of the list first, as the erase during resetPose() invalidates the iterator.
    Skeleton* k = *it;
    k->resetPose();  // leaves the list, owes nothing more
    for (size_t l = 0; l < posedAt_.size(); ++l) {
        size_t state = static_cast<size_t>(posedAt_[l].state);
        // Bound when the pose was made; the bindings stay until owed poses are written.
        if (data_->layers[l].states[state].clip && bound_[l][state])
            bindings_[l][state].applyToSkeleton(skeleton, posedAt_[l].clipTime);
    }
}

void Animator::advance(float dt) {
    if (!ensureController()) return;
    if (dt > 0.0f && speed > 0.0f)
        for (size_t l = 0; l < layers_.size(); ++l) {
            // Once a handler has swapped the controller or disabled this animator, the remaining
            // layers and the pose are left out for this frame.
            const AnimController* owner = data_;
            step(static_cast<int>(l), dt * speed);
            if (data_ != owner || !isActiveAndEnabled()) return;
        }
    pose();
}

// Being const, it neither loads the controller nor starts a default state; until another call has
// done both, `out` is left untouched.
void Animator::report(Json& out) const {
    if (!data_ || layers_.empty() || layers_[0].state < 0) return;
    out["state"] = data_->layers[0].states[static_cast<size_t>(layers_[0].state)].name;
}

}  // namespace eng
