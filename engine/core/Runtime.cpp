#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr int kMaxStepsPerFrame = 8;      // a long frame never runs physics for more than this
constexpr int kMaxTemplateDepth = 16;     // templates that contain themselves stop here

bool readJsonFile(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!parseJsonText(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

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
        if (!readJsonFile(layersPath, layers, error) || !layers_.load(layers, error))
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
    GameObject* o = instantiateInto(name, nullptr, parent, error);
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
    auto it = templates_.find(name);
    if (it != templates_.end()) return &it->second;
    if (name.empty() || name.find("..") != std::string::npos || name.find('\\') != std::string::npos) {
        error = "bad template name \"" + name + "\"";
        return nullptr;
    }
    Json j;
    if (!readJsonFile(assetPath("templates/" + name + ".json"), j, error)) return nullptr;
    if (!j.is_object()) {
        error = assetPath("templates/" + name + ".json") + ": a template is one object";
        return nullptr;
    }
    return &templates_.emplace(name, std::move(j)).first->second;
}

GameObject* Runtime::instantiateInto(const std::string& name, LoadContext* outer, Transform* parent,
                                     std::string& error) {
    static thread_local int depth = 0;
    if (depth >= kMaxTemplateDepth) {
        error = "template \"" + name + "\" nests too deeply (does it contain itself?)";
        return nullptr;
    }
    const Json* j = templateJson(name, error);
    if (!j) return nullptr;
    ++depth;
    LoadContext ctx;
    ctx.runtime = this;
    ctx.file = "templates/" + name + ".json";
    auto roots = std::make_shared<std::vector<GameObject*>>();
    // Inside a template a reference is a path below its root ("Arm/Hand"); "." or the root's
    // own name is the root itself.
    ctx.resolve = [roots](const std::string& path) -> GameObject* {
        if (roots->empty()) return nullptr;
        GameObject* root = roots->front();
        if (path.empty() || path == "." || path == root->name) return root;
        if (GameObject* o = root->find(path)) return o;
        std::string head = path.substr(0, path.find('/'));
        if (head == root->name && path.size() > head.size()) return root->find(path.substr(head.size() + 1));
        return nullptr;
    };
    GameObject* o = buildObject(*j, ctx, parent);
    if (o) roots->push_back(o);
    ctx.runDeferred();
    --depth;
    for (const auto& e : ctx.errors) {
        if (outer) outer->errors.push_back(e);
        else logLine(e);
    }
    if (!o) error = ctx.file + ": could not be built";
    return o;
}

GameObject* Runtime::buildObject(const Json& j, LoadContext& ctx, Transform* parent) {
    if (!j.is_object()) {
        ctx.error("an object must be a JSON object, got " + eng::jsonExcerpt(j));
        return nullptr;
    }
    std::string savedPath = ctx.objectPath;
    GameObject* o = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            ctx.error("\"template\" must name a template");
            return nullptr;
        }
        std::string error;
        o = instantiateInto(t->get<std::string>(), &ctx, parent, error);
        if (!o) {
            ctx.error(error);
            return nullptr;
        }
    } else {
        objects_.push_back(std::make_unique<GameObject>(*this, j.value("name", std::string("Object"))));
        o = objects_.back().get();
        o->building_ = true;
        if (parent) o->transform().setParent(parent, false);
    }
    o->building_ = true;
    if (auto n = j.find("name"); n != j.end() && n->is_string()) o->name = n->get<std::string>();
    ctx.objectPath = o->path();

    if (auto v = j.find("tag"); v != j.end()) {
        if (v->is_string()) o->tag = v->get<std::string>();
        else ctx.error("\"tag\" must be a text");
    }
    if (auto v = j.find("layer"); v != j.end()) {
        std::optional<int> idx;
        if (v->is_string()) idx = layers_.find(v->get<std::string>());
        else if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() < 32) idx = v->get<int>();
        if (idx) o->setLayer(*idx);
        else ctx.error("unknown layer " + v->dump());
    }
    if (auto v = j.find("active"); v != j.end()) {
        if (v->is_boolean()) o->activeSelf_ = v->get<bool>();
        else ctx.error("\"active\" must be true or false");
    }
    auto readVec = [&](const char* key, auto setter, Vec3 def) {
        auto v = j.find(key);
        if (v == j.end()) return;
        Vec3 p = def;
        if (FieldCodec<Vec3>::read(*v, p, ctx)) setter(p);
    };
    readVec("position", [&](Vec3 p) { o->transform().setLocalPosition(p); }, o->transform().localPosition());
    readVec("rotation", [&](Vec3 e) { o->transform().setLocalEulerAngles(e); }, o->transform().localEulerAngles());
    readVec("scale", [&](Vec3 s) { o->transform().setLocalScale(s); }, o->transform().localScale());

    if (auto comps = j.find("components"); comps != j.end()) {
        if (!comps->is_array()) {
            ctx.error("\"components\" must be a list");
        } else {
            for (const auto& cj : *comps) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.error("a component needs a \"type\"");
                    continue;
                }
                std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = registry_.find(typeName);
                if (!type) {
                    ctx.error("unknown component \"" + typeName + "\"");
                    continue;
                }
                Component* c = o->addComponent(type->create());
                for (auto& [key, value] : cj.items()) {
                    if (key == "type") continue;
                    type->set(*c, key, value, ctx);
                }
            }
        }
    }
    // Field overrides on a template copy: {"override": {"Kind": {"field": value}}}.
    if (auto ov = j.find("override"); ov != j.end()) {
        if (!ov->is_object()) {
            ctx.error("\"override\" must map component kinds to fields");
        } else {
            for (auto& [typeName, fields] : ov->items()) {
                const ComponentType* type = registry_.find(typeName);
                Component* target = nullptr;
                if (type)
                    for (auto& c : o->components_)
                        if (registry_.typeOf(*c) == type) { target = c.get(); break; }
                if (!target) {
                    ctx.error("override of \"" + typeName + "\", which this object does not have");
                    continue;
                }
                if (!fields.is_object()) {
                    ctx.error("override of \"" + typeName + "\" must be an object of fields");
                    continue;
                }
                for (auto& [key, value] : fields.items()) type->set(*target, key, value, ctx);
            }
        }
    }
    if (auto kids = j.find("children"); kids != j.end()) {
        if (!kids->is_array()) ctx.error("\"children\" must be a list");
        else
            for (const auto& k : *kids) buildObject(k, ctx, &o->transform());
    }
    ctx.objectPath = savedPath;
    return o;
}

std::vector<GameObject*> Runtime::buildObjects(const Json& list, LoadContext& ctx, Transform* parent) {
    std::vector<GameObject*> roots;
    if (!list.is_array()) {
        ctx.error("\"objects\" must be a list");
        return roots;
    }
    auto shared = std::make_shared<std::vector<GameObject*>>();
    if (!ctx.resolve) {
        ctx.resolve = [shared](const std::string& path) -> GameObject* {
            std::string head = path.substr(0, path.find('/'));
            for (GameObject* r : *shared) {
                if (r->name != head) continue;
                if (path.size() == head.size()) return r;
                if (GameObject* f = r->find(path.substr(head.size() + 1))) return f;
            }
            return nullptr;
        };
    }
    for (const auto& j : list) {
        if (GameObject* o = buildObject(j, ctx, parent)) {
            roots.push_back(o);
            shared->push_back(o);
        }
    }
    ctx.runDeferred();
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

bool Runtime::loadSceneIndex(std::string& error) {
    Json index;
    if (!readJsonFile(assetPath("scenes/index.json"), index, error)) return false;
    if (!index.is_object() || !index.contains("scenes") || !index["scenes"].is_array()) {
        error = assetPath("scenes/index.json") + ": expected {\"scenes\": [...]}";
        return false;
    }
    int buildIndex = 0;
    for (const auto& s : index["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = assetPath("scenes/index.json") + ": every scene needs a \"name\"";
            return false;
        }
        std::string name = s["name"].get<std::string>();
        std::string file = s.value("file", name + ".json");
        SceneEntry e;
        e.name = name;
        e.buildIndex = s.value("index", buildIndex);
        buildIndex = e.buildIndex + 1;
        e.build = [file](Runtime& rt, std::string& err) {
            std::string path = rt.assetPath("scenes/" + file);
            Json j;
            if (!readJsonFile(path, j, err)) return false;
            if (!j.is_object() || !j.contains("objects")) {
                err = path + ": a scene is an object with \"objects\"";
                return false;
            }
            LoadContext ctx;
            ctx.runtime = &rt;
            ctx.file = "scenes/" + file;
            rt.buildObjects(j["objects"], ctx);
            for (const auto& e2 : ctx.errors) logLine(e2);
            return true;
        };
        addScene(std::move(e));
    }
    return true;
}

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

void Runtime::forEachComponent(const std::function<void(Component&)>& f) {
    snapshot_.clear();
    for (const auto& o : objects_)
        for (const auto& c : o->components_) snapshot_.push_back(c.get());
    auto list = snapshot_;
    for (Component* c : list)
        if (c->isActiveAndEnabled()) f(*c);
}

void Runtime::runFixedSteps() {
    physicsAccumulator_ += time_.deltaTime();
    int steps = 0;
    // A small tolerance: float deltas of 1/60 s must add up to a step every 1.2 frames exactly.
    while (physicsAccumulator_ >= Time::kFixedDelta - 1e-7 && steps < kMaxStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedDelta;
        ++steps;
        forEachComponent([](Component& c) { c.fixedUpdate(); });
        for (auto& m : modules_) m->physicsStep(*this, Time::kFixedDelta);
    }
    if (steps == kMaxStepsPerFrame && physicsAccumulator_ > Time::kFixedDelta)
        physicsAccumulator_ = 0.0;
}

void Runtime::runUpdates() {
    snapshot_.clear();
    for (const auto& o : objects_)
        for (const auto& c : o->components_) snapshot_.push_back(c.get());
    auto list = snapshot_;
    // Every start of the frame runs before any update, so updates may rely on starts.
    for (Component* c : list) {
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled()) c->update();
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
    if (destroyingMarked_) return;
    destroyingMarked_ = true;
    // onDestroy hooks may destroy more objects; repeat until nothing new is marked.
    for (int pass = 0; pass < 16; ++pass) {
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
    }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return !d.object; }),
                           delayedDestroys_.end());
    destroyingMarked_ = false;
}

void Runtime::applicationPause(bool paused) {
    forEachComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

void Runtime::applicationQuit() {
    forEachComponent([](Component& c) { c.onApplicationQuit(); });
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
