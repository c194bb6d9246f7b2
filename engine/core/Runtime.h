#pragma once
// The runtime owns the scene's objects, time, the scheduler, the component registry and the
// platform modules, switches scenes, and runs one frame at a time in the order of docs/engine.md
// (reading scene and template files is its SceneReader's work):
//   1 input  2 time  3 physics steps  4 start + update  5 routines and delayed calls
//   6 animation  7 visibility  8 destruction, scene change, store commit  9 render
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/FreedObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneReader.h"
#include "engine/core/Subsystem.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace eng {

/// Builds a scene into the runtime: false with a message when it cannot.
using SceneBuilder = std::function<bool(Runtime&, std::string& error)>;

struct SceneEntry {
    std::string name;
    int buildIndex = -1;
    SceneBuilder build;
};

class Runtime {
public:
    /// `assetsDir` holds scenes/, templates/, layers.json and the built art and sounds.
    explicit Runtime(std::string assetsDir);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    const std::string& assetsDir() const { return assetsDir_; }
    std::string assetPath(const std::string& relative) const;

    // --- Modules ---
    template <class S>
    S* add(std::unique_ptr<S> s) {
        S* raw = s.get();
        const std::size_t slot = moduleSlot<std::remove_cv_t<S>>();
        if (moduleBySlot_.size() <= slot) moduleBySlot_.resize(slot + 1, nullptr);
        moduleBySlot_[slot] = raw;
        modules_.push_back(std::move(s));
        return raw;
    }
    template <class S>
    S* get() const {
        const std::size_t slot = moduleSlot<std::remove_cv_t<S>>();
        return slot < moduleBySlot_.size() ? static_cast<S*>(moduleBySlot_[slot]) : nullptr;
    }

    // --- Objects ---
    /// A new empty object, active, at the origin (under `parent` when given).
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    /// Copies a template; its components' awake runs now (when it is active).
    GameObject* instantiate(const Template& t, Vec3 position, Vec3 euler = {},
                            Transform* parent = nullptr);
    GameObject* instantiate(const std::string& templateName, Vec3 position, Vec3 euler = {},
                            Transform* parent = nullptr);
    /// Marks the object and its children for destruction at the end of this frame, or of the
    /// frame in which `delay` game seconds have passed.
    void destroy(GameObject* object, float delay = 0.0f);
    /// The first active object with this name (a path "A/B" goes down from a top-level object).
    GameObject* find(const std::string& name) const;
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- Scenes ---
    void addScene(SceneEntry entry);
    /// Registers every scene listed in assets/scenes/index.json (JSON scene files).
    bool loadSceneIndex(std::string& error);
    const SceneEntry* sceneByName(const std::string& name) const;
    const SceneEntry* sceneByIndex(int buildIndex) const;
    /// The templates the scene index lists under "persistent", in its order.
    const std::vector<std::string>& persistentTemplates() const { return reader_.persistentTemplates(); }
    /// Replaces the scene at the end of this frame (the last request of a frame wins).
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    /// Replaces the scene now (start-up and tests; never from inside a frame).
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneBuildIndex() const { return sceneIndex_; }
    /// What went wrong with the last scene that failed to load (empty after a good load).
    const std::string& lastLoadError() const { return lastLoadError_; }
    /// Called with the message when a requested scene cannot be built; by default it logs.
    void setLoadFailureHandler(std::function<void(const std::string&)> h) { onLoadFailure_ = std::move(h); }

    /// Builds objects from scene-format JSON into the current scene (scene files and templates
    /// use it; levels use it for their spawned objects). Returns the top-level objects built.
    std::vector<GameObject*> buildObjects(const Json& objects, LoadContext& ctx,
                                          Transform* parent = nullptr);
    /// Parsed template JSON by name (cached); null with a message when missing or malformed.
    const Json* templateJson(const std::string& name, std::string& error);

    // --- The frame ---
    /// One tick of the simulation, steps 1-8, of exactly Time::kTick: what every run plays.
    void tick();
    /// Step 9: draws the state the last tick left. Never changes the simulation.
    void render();
    /// Steps 1-8 over `realSeconds`, then step 9 when rendering is on. For tests that need a
    /// delta other than the tick (physics steps, long frames); runs play ticks.
    void frame(double realSeconds);
    void applicationPause(bool paused);
    void applicationQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Set while a frame renders; the app clears it on headless frames without a screenshot.
    void setRenderEnabled(bool on) { renderEnabled_ = on; }

    /// The end state for a run's report: scene, frame, time, what components add (under
    /// "components") and what modules add (the store under "store"), and the state hashes.
    Json report() const;
    /// Every `frames` frames (0: never), at the end of the frame, keeps a hash of the state the
    /// report shows (components and modules), so two runs of one script can be compared frame
    /// by frame: the first hash that differs names the first window in which they part.
    void setStateHashInterval(int frames) { hashInterval_ = frames; }
    struct StateHash {
        long long frame;
        std::string hash;  ///< 16 hex digits
    };
    const std::vector<StateHash>& stateHashes() const { return stateHashes_; }

    /// Internal: tells the modules that an object's layer changed (used by GameObject).
    void notifyLayerChanged(GameObject& o);
    /// Internal: the component's hooks became due (used by GameObject).
    void componentActivated(Component& c);
    /// Internal: a component was added to an object (used by GameObject).
    void componentAdded() { listsStale_ = true; }
    /// Renewed whenever any component's or object's part in isActiveAndEnabled may have changed
    /// (enabled, awoken, attached, active in the hierarchy): an answer worked out for an active
    /// component holds while this stays, without reading the component and its object again.
    std::uint64_t activityRevision() const { return activityRevision_; }
    /// Internal: something's activity changed (used by GameObject and Component).
    void activityChanged() { ++activityRevision_; }

private:
    friend class GameObject;
    friend class SceneReader;
    void activateBuilt(const std::vector<GameObject*>& roots);
    void simulate(double realSeconds);
    void runFixedSteps();
    void runUpdates();
    void destroyMarked();
    /// Empties every live component's references into the objects just freed.
    void forgetFreedReferences();
    void freeObject(GameObject* o);
    void changeScene();
    /// The components in frame order (objects in order, then each one's components), and the
    /// parts of that list each pass of the frame visits.
    struct FrameLists {
        std::vector<Component*> all;
        std::vector<Component*> starting;  ///< not started when the lists were made
        std::vector<Component*> updating;  ///< of a kind with an update
        std::vector<Component*> fixed;     ///< of a kind with a fixed update
        void fill(const std::vector<std::unique_ptr<GameObject>>& objects);
    };
    /// Calls `f` with the lists as they are at this moment; components added meanwhile wait for
    /// the next walk.
    template <class F>
    void walkComponents(F&& f);
    /// Calls `f` on every component of the lists.
    template <class F>
    void forEachComponent(F&& f);
    class Walking;
    /// What the report and the state hash show of components and modules.
    void addState(Json& out) const;

    std::string assetsDir_;
    Registry registry_;
    Time time_;
    Scheduler scheduler_;
    LayerTable layers_;
    std::vector<std::unique_ptr<Subsystem>> modules_;
    // Modules by the number of their type (moduleSlot): components ask for modules every tick
    // (the camera, the physics, the input), and hashing the type's name for each was about
    // 1,000 instructions a tick of "Play 9".
    std::vector<Subsystem*> moduleBySlot_;
    template <class S>
    static std::size_t moduleSlot() {
        // One number per module type for the whole program, given when the type is first named.
        static const std::size_t slot = nextModuleSlot_++;
        return slot;
    }
    static inline std::atomic<std::size_t> nextModuleSlot_{0};
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Kept between ticks instead of being gathered before every pass (that gathering, its copy
    // and the visits to components without the pass's hook were half of an idle tick). Never
    // changed while a walk is under way: a change only marks them stale, and a walk inside a
    // walk makes its own.
    FrameLists lists_;
    bool listsStale_ = true;
    std::uint64_t activityRevision_ = 1;
    std::uint64_t startsLookedAt_ = 0;  // the activity revision the waiting starts were last looked at
    int walking_ = 0;
    FreedObjects freedSet_;
    struct DelayedDestroy {
        GameObject* object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<SceneEntry> scenes_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::string lastLoadError_;
    std::function<void(const std::string&)> onLoadFailure_;
    double physicsAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool renderEnabled_ = true;
    bool destroyingMarked_ = false;
    bool anyMarked_ = false;  // an object was marked for destruction since the last removal
    bool shuttingDown_ = false;
    int hashInterval_ = 0;
    std::vector<StateHash> stateHashes_;
    // Last, so that it is made once everything it may read exists.
    SceneReader reader_{*this};
};

}  // namespace eng
