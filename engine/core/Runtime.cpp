#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kMaxStepsPerFrame = 8;  // a long frame never runs physics for more than this

}  // namespace

Runtime::Runtime(std::string assetsDir) : assetsDir_(std::move(assetsDir)), scheduler_(time_) {
    scheduler_.setOperationCaller([](Component& c, const std::string& op) {
        if (!c.callOperation(op))
            logLine(c.gameObject().path() + ": delayed call to unknown operation \"" + op + "\"");
    });
    scheduler_.setErrorReporter([](Component& c, const std::string& name, const std::string& what) {
        logLine(c.gameObject().path() + ": routine \"" + name + "\" failed: " + what);
    });
    std::string error;
    Json layers;
    std::string layersPath = assetPath("layers.json");
    if (std::ifstream(layersPath)) {
        if (!SceneReader::readJsonFile(layersPath, layers, error) || !layers_.load(layers, error))
            logLine(layersPath + ": " + error);
    }
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    for (auto& o : objects_) o->markDestroyed();
    destroyMarked();
    objects_.clear();
    // Modules go in reverse order of addition: later ones may use earlier ones.
    while (!modules_.empty()) modules_.pop_back();
}

std::string Runtime::assetPath(const std::string& relative) const {
    return assetsDir_.empty() ? relative : assetsDir_ + "/" + relative;
}

void Runtime::componentActivated(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        activityChanged();
        c.awake();
    }
    if (c.enabled_ && !c.enabledNotified_ && c.object_->activeInHierarchy()) {
        c.enabledNotified_ = true;
        c.onEnable();
    }
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) o->transform().setParent(parent, false);
    o->refreshActivity();
    return o;
}

GameObject* Runtime::instantiate(const Template& t, Vec3 position, Vec3 euler, Transform* parent) {
    return instantiate(t.name, position, euler, parent);
}

GameObject* Runtime::instantiate(const std::string& name, Vec3 position, Vec3 euler,
                                 Transform* parent) {
    std::string error;
    GameObject* o = reader_.instantiate(name, nullptr, parent, 0, error);
    if (!o) {
        logLine(error);
        return nullptr;
    }
    o->transform().setPosition(position);
    o->transform().setEulerAngles(euler);
    activateBuilt({o});
    return o;
}

void Runtime::destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({object, time_.time() + delay});
        return;
    }
    object->markDestroyed();
}

GameObject* Runtime::find(const std::string& name) const {
    size_t slash = name.find('/');
    if (slash != std::string::npos) {
        std::string root = name.substr(0, slash);
        for (const auto& o : objects_) {
            if (o->transform().parent() || o->name != root || !o->activeInHierarchy()) continue;
            if (GameObject* f = o->find(name.substr(slash + 1)); f && f->activeInHierarchy()) return f;
        }
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o->name == name && o->activeInHierarchy() && !o->building_) return o.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag == tag && o->activeInHierarchy() && !o->building_) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- building

const Json* Runtime::templateJson(const std::string& name, std::string& error) {
    return reader_.templateJson(name, error);
}

std::vector<GameObject*> Runtime::buildObjects(const Json& list, LoadContext& ctx, Transform* parent) {
    std::vector<GameObject*> roots = reader_.buildObjects(list, ctx, parent);
    activateBuilt(roots);
    return roots;
}

void Runtime::activateBuilt(const std::vector<GameObject*>& roots) {
    std::function<void(GameObject*)> clear = [&](GameObject* o) {
        o->building_ = false;
        for (Transform* c : o->transform().children()) clear(&c->gameObject());
    };
    for (GameObject* r : roots) clear(r);
    for (GameObject* r : roots) r->refreshActivity();
}

// ---------------------------------------------------------------- scenes

void Runtime::addScene(SceneEntry entry) {
    for (auto& s : scenes_) {
        if (s.name == entry.name) {
            s = std::move(entry);
            return;
        }
    }
    scenes_.push_back(std::move(entry));
}

bool Runtime::loadSceneIndex(std::string& error) { return reader_.readSceneIndex(error); }

const SceneEntry* Runtime::sceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneEntry* Runtime::sceneByIndex(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

void Runtime::loadScene(const std::string& name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
}

void Runtime::loadScene(int buildIndex) {
    const SceneEntry* s = sceneByIndex(buildIndex);
    if (!s) {
        logLine("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    loadScene(s->name);
}

bool Runtime::loadSceneNow(const std::string& name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
    changeScene();
    return lastLoadError_.empty();
}

void Runtime::changeScene() {
    if (!hasPendingScene_) return;
    hasPendingScene_ = false;
    std::string name = pendingScene_;
    const SceneEntry* entry = sceneByName(name);
    if (!entry) {
        lastLoadError_ = "no scene named \"" + name + "\"";
        if (onLoadFailure_) onLoadFailure_(lastLoadError_);
        else logLine(lastLoadError_);
        return;
    }
    // The old scene goes first (its onDestroy hooks run), then the new one is built.
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->keep_) o->markDestroyed();
    destroyMarked();
    physicsAccumulator_ = 0.0;
    sceneName_ = entry->name;
    sceneIndex_ = entry->buildIndex;
    std::string error;
    SceneBuilder build = entry->build;  // the entry may be replaced while building
    if (!build(*this, error)) {
        lastLoadError_ = error.empty() ? "scene \"" + name + "\" could not be built" : error;
        for (auto& o : objects_)
            if (!o->transform().parent() && !o->keep_) o->markDestroyed();
        destroyMarked();
        if (onLoadFailure_) onLoadFailure_(lastLoadError_);
        else logLine(lastLoadError_);
        return;
    }
    lastLoadError_.clear();
    for (auto& m : modules_) m->sceneLoaded(*this);
}

// ---------------------------------------------------------------- the frame

void Runtime::FrameLists::fill(const std::vector<std::unique_ptr<GameObject>>& objects) {
    all.clear();
    starting.clear();
    updating.clear();
    fixed.clear();
    for (const auto& o : objects)
        for (const auto& owned : o->components_) {
            Component* c = owned.get();
            all.push_back(c);
            if (!c->started_) starting.push_back(c);
            if (!c->skipsUpdate_) updating.push_back(c);
            if (!c->skipsFixedUpdate_) fixed.push_back(c);
        }
}

/// Counts the walks under way while it lives, so a walk inside a walk leaves the kept lists alone.
class Runtime::Walking {
public:
    explicit Walking(int& depth) : depth_(depth) { ++depth_; }
    ~Walking() { --depth_; }
    Walking(const Walking&) = delete;
    Walking& operator=(const Walking&) = delete;

private:
    int& depth_;
};

template <class F>
void Runtime::walkComponents(F&& f) {
    // Nothing is freed before the end of the frame, so every pointer of the lists stays alive
    // while they are walked.
    if (walking_ > 0) {
        FrameLists own;
        own.fill(objects_);
        Walking walk(walking_);
        f(own);
        return;
    }
    if (listsStale_) {
        lists_.fill(objects_);
        listsStale_ = false;
    }
    Walking walk(walking_);
    f(lists_);
}

template <class F>
void Runtime::forEachComponent(F&& f) {
    walkComponents([&f](const FrameLists& lists) {
        for (Component* c : lists.all) f(*c);
    });
}

void Runtime::runFixedSteps() {
    physicsAccumulator_ += time_.deltaTime();
    int steps = 0;
    // A small tolerance: float deltas of 1/60 s must add up to a step every 1.2 frames exactly.
    while (physicsAccumulator_ >= Time::kFixedDelta - 1e-7 && steps < kMaxStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedDelta;
        ++steps;
        walkComponents([](const FrameLists& lists) {
            for (Component* c : lists.fixed)
                if (!c->skipsFixedUpdate_ && c->isActiveAndEnabled()) c->fixedUpdate();
        });
        for (auto& m : modules_) m->physicsStep(*this, Time::kFixedDelta);
    }
    if (steps == kMaxStepsPerFrame && physicsAccumulator_ > Time::kFixedDelta)
        physicsAccumulator_ = 0.0;
}

void Runtime::runUpdates() {
    bool anyStarted = false;
    // A waiting component becomes due to start only when it is awoken, enabled, attached or its
    // object made active, each of which renews the activity revision. While that stays, the
    // components of a level's inactive objects are not looked at again: 287 of them in "Play 9",
    // a cache miss each, were nearly all the misses of the updates. A start that changes
    // something's activity renews the revision, so the next frame looks again.
    const bool startsMayBeDue = activityRevision_ != startsLookedAt_;
    startsLookedAt_ = activityRevision_;
    // The same lists for both passes: a component made by a start waits for the next frame.
    walkComponents([&anyStarted, startsMayBeDue](const FrameLists& lists) {
        // Every start of the frame runs before any update, so updates may rely on starts.
        if (startsMayBeDue)
            for (Component* c : lists.starting) {
                // Most waiting components belong to objects never yet active: no call to ask.
                if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
                c->started_ = true;
                anyStarted = true;
                c->start();
            }
        for (Component* c : lists.updating)
            if (c->started_ && !c->skipsUpdate_ && c->isActiveAndEnabled()) c->update();
    });
    // The kept list sheds what started, so later frames visit only what still waits.
    if (anyStarted && walking_ == 0 && !listsStale_) {
        auto& starting = lists_.starting;
        starting.erase(std::remove_if(starting.begin(), starting.end(), [](const Component* c) { return c->started_; }),
                       starting.end());
    }
}

void Runtime::tick() { simulate(Time::kTick); }

void Runtime::render() {
    for (auto& m : modules_) m->render(*this);
}

void Runtime::frame(double realSeconds) {
    simulate(realSeconds);
    if (renderEnabled_) render();
}

void Runtime::simulate(double realSeconds) {
    for (auto& m : modules_) m->input(*this);
    time_.advance(realSeconds);
    runFixedSteps();
    runUpdates();
    scheduler_.tick();
    for (auto& m : modules_) m->animate(*this);
    for (auto& m : modules_) m->visibility(*this);
    for (auto& d : delayedDestroys_)
        if (d.object && time_.time() >= d.due) {
            d.object->markDestroyed();
            d.object = nullptr;
        }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object; }),
                           delayedDestroys_.end());
    destroyMarked();
    changeScene();
    for (auto& m : modules_) m->endFrame(*this);
    if (hashInterval_ > 0 && time_.frameCount() % hashInterval_ == 0) {
        Json state = Json::object();
        addState(state);
        // FNV-1a over the compact text: the same state always gives the same text and hash.
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char ch : state.dump()) h = (h ^ ch) * 1099511628211ull;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
        stateHashes_.push_back({static_cast<long long>(time_.frameCount()), hex});
    }
}

void Runtime::freeObject(GameObject* o) {
    // Children first, as they were entered last.
    auto children = o->transform().children();
    for (Transform* c : children) freeObject(&c->gameObject());
    for (auto& c : o->components_) {
        if (c->enabledNotified_) {
            c->enabledNotified_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        scheduler_.dropOwner(*c);
    }
    for (auto& m : modules_) m->objectDestroyed(*o);
    o->wasActive_ = false;
    o->freed_ = true;
}

void Runtime::forgetFreedReferences() {
    if (shuttingDown_) return;  // everything goes: nothing is left to read a reference
    freedSet_.clear();
    for (const auto& o : objects_)
        if (o->freed_) freedSet_.add(*o);
    if (freedSet_.empty()) return;
    for (const auto& o : objects_) {
        if (o->freed_) continue;
        for (const auto& c : o->components_) {
            const ComponentType* t = c->cachedType();
            if (t && !t->references.empty()) t->forgetFreed(*c, freedSet_);
        }
    }
    freedSet_.clear();
}

void Runtime::destroyMarked() {
    // Most frames destroy nothing: the flag spares them a walk over every object.
    if (destroyingMarked_ || !anyMarked_) return;
    destroyingMarked_ = true;
    // onDestroy hooks may destroy more objects; repeat until nothing new is marked.
    for (int pass = 0; pass < 16 && anyMarked_; ++pass) {
        anyMarked_ = false;
        std::vector<GameObject*> roots;
        for (auto& o : objects_) {
            if (!o->destroyPending_) continue;
            Transform* p = o->transform().parent();
            if (!p || !p->gameObject().destroyPending_) roots.push_back(o.get());
        }
        if (roots.empty()) break;
        for (GameObject* r : roots) freeObject(r);
        forgetFreedReferences();
        for (GameObject* r : roots)
            if (r->transform().parent()) r->transform().setParent(nullptr, false);
        for (auto& d : delayedDestroys_)
            if (d.object && d.object->freed_) d.object = nullptr;
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const std::unique_ptr<GameObject>& o) { return o->freed_; }),
                       objects_.end());
        listsStale_ = true;
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object; }),
                           delayedDestroys_.end());
    destroyingMarked_ = false;
}

void Runtime::applicationPause(bool paused) {
    forEachComponent([paused](Component& c) {
        if (c.isActiveAndEnabled()) c.onApplicationPause(paused);
    });
}

void Runtime::applicationQuit() {
    forEachComponent([](Component& c) {
        if (c.isActiveAndEnabled()) c.onApplicationQuit();
    });
}

Json Runtime::report() const {
    Json out = Json::object();
    out["scene"] = sceneName_;
    out["frame"] = time_.frameCount();
    out["time"] = time_.time();
    addState(out);
    if (hashInterval_ > 0) {
        Json hashes = Json::array();
        for (const auto& h : stateHashes_) hashes.push_back({{"frame", h.frame}, {"hash", h.hash}});
        out["stateHashes"] = std::move(hashes);
    }
    return out;
}

void Runtime::addState(Json& out) const {
    Json comps = Json::object();
    for (const auto& o : objects_) {
        for (const auto& c : o->components_) {
            if (!c->awoken_) continue;
            Json r = Json::object();
            c->report(r);
            if (r.empty()) continue;
            const ComponentType* t = registry_.typeOf(*c);
            comps[o->path() + ":" + (t ? t->name : std::string("?"))] = std::move(r);
        }
    }
    out["components"] = std::move(comps);
    for (const auto& m : modules_) m->report(out);
}

}  // namespace eng

namespace eng {
void Runtime::notifyLayerChanged(GameObject& o) {
    if (o.building_) return;
    for (auto& m : modules_) m->layerChanged(o);
}
}  // namespace eng
