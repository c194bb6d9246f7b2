/*
 * Turns the JSON of scene and template files into live objects owned by the runtime. Reading the
 * scene index registers a builder per scene; such a builder later reads its scene file and has the
 * objects in it built, each by a recursive pass over header, placement, components, overrides and
 * children. An object that names a template is first copied from that template's cached JSON, then
 * changed by its own keys. References go through the load context's resolver, and deferred work
 * runs once the objects it may name exist. A broken file stops its load with a message, while a
 * mistake inside an object is collected in the context and the rest is still built.
 */
#include "engine/core/SceneReader.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

// Opened in binary mode so the parser gets the file's bytes without newline translation. On
// failure the message starts with the path, because the parser's own text does not say which file
// it was reading.
bool SceneReader::readJsonFile(const std::string& path, Json& out, std::string& error) {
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

// Parses each template file once and answers from the cache afterwards. A failed read is not
// cached, so the next request for that name tries the file again.
const Json* SceneReader::templateJson(const std::string& name, std::string& error) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return &it->second;
    // A forward slash passes, so "props/lamp" reads templates/props/lamp.json. Two dots in a row
    // are refused anywhere in the name, even inside a word.
    if (name.empty() || name.find("..") != std::string::npos || name.find('\\') != std::string::npos) {
        error = "bad template name \"" + name + "\"";
        return nullptr;
    }
    const std::string path = rt_.assetPath("templates/" + name + ".json");
    Json j;
    if (!readJsonFile(path, j, error)) return nullptr;
    if (!j.is_object()) {
        error = path + ": a template is one object";
        return nullptr;
    }
    return &templates_.emplace(name, std::move(j)).first->second;
}

// The copy gets its own LoadContext, so its references resolve below its own root and not among
// the objects of the scene that uses it. Null means the root itself could not be built; lesser
// errors still return the object.
GameObject* SceneReader::instantiate(const std::string& name, LoadContext* outer, Transform* parent,
                                     int depth, std::string& error) {
    // Depth counts nested templates, not nested children: it grows by one here and passes
    // unchanged through buildChildren. A template that contains itself therefore ends at
    // kMaxTemplateDepth instead of recursing without end.
    if (depth >= kMaxTemplateDepth) {
        error = "template \"" + name + "\" nests too deeply (does it contain itself?)";
        return nullptr;
    }
    const Json* j = templateJson(name, error);
    if (!j) return nullptr;
    LoadContext ctx;
    ctx.runtime = &rt_;
    ctx.file = "templates/" + name + ".json";
    // Shared with the resolver because the root does not exist yet when the lambda is made. Until
    // the root is pushed below, lookups return null.
    auto roots = std::make_shared<std::vector<GameObject*>>();
    // Inside a template a reference is a path below its root ("Arm/Hand"); "." or the root's
    // own name is the root itself.
    ctx.resolve = [roots](const std::string& path) -> GameObject* {
        if (roots->empty()) return nullptr;
        GameObject* root = roots->front();
        if (path.empty() || path == "." || path == root->name) return root;
        // The path is tried below the root first, and only then with the root's name taken off.
        // With root "Arm", "Arm/Hand" first looks for a child "Arm" holding "Hand", then for
        // "Hand" directly under the root.
        if (GameObject* o = root->find(path)) return o;
        std::string head = path.substr(0, path.find('/'));
        if (head == root->name && path.size() > head.size()) return root->find(path.substr(head.size() + 1));
        return nullptr;
    };
    GameObject* o = buildObject(*j, ctx, parent, depth + 1);
    if (o) roots->push_back(o);
    // Has to follow the push, or the resolver would find no root. It also runs before the caller's
    // header can rename the copy, so references see the name given in the template.
    ctx.runDeferred();
    // Errors climb one context at a time to the outermost load; without an outer context they are
    // logged here.
    for (const auto& e : ctx.errors) {
        if (outer) outer->errors.push_back(e);
        else logLine(e);
    }
    if (!o) error = ctx.file + ": could not be built";
    return o;
}

// Entries that cannot be built are left out, so the result may be shorter than the list. A
// resolver already set by the caller is kept.
std::vector<GameObject*> SceneReader::buildObjects(const Json& list, LoadContext& ctx, Transform* parent) {
    std::vector<GameObject*> roots;
    if (!list.is_array()) {
        ctx.error("\"objects\" must be a list");
        return roots;
    }
    // Held by shared_ptr because the lambda stays in the caller's context after this function
    // returns.
    auto shared = std::make_shared<std::vector<GameObject*>>();
    if (!ctx.resolve) {
        ctx.resolve = [shared](const std::string& path) -> GameObject* {
            std::string head = path.substr(0, path.find('/'));
            for (GameObject* r : *shared) {
                if (r->name != head) continue;
                // A bare name ends here, since taking the substring past its end would throw. When
                // top-level objects share a name, the search goes on to the next: with two called
                // "Door", "Door/Handle" finds the first one that has a "Handle".
                if (path.size() == head.size()) return r;
                if (GameObject* f = r->find(path.substr(head.size() + 1))) return f;
            }
            return nullptr;
        };
    }
    for (const auto& j : list) {
        if (GameObject* o = buildObject(j, ctx, parent, 0)) {
            roots.push_back(o);
            shared->push_back(o);
        }
    }
    // Runs after the whole list is built, so an object may refer to one that comes later.
    ctx.runDeferred();
    return roots;
}

// ---------------------------------------------------------------- one object

GameObject* SceneReader::buildObject(const Json& j, LoadContext& ctx, Transform* parent, int depth) {
    if (!j.is_object()) {
        ctx.error("an object must be a JSON object, got " + jsonExcerpt(j));
        return nullptr;
    }
    // readHeader points objectPath at this object; putting the old path back makes later messages
    // name the parent again.
    const std::string savedPath = ctx.objectPath;
    GameObject* o = makeObject(j, ctx, parent, depth);
    if (!o) return nullptr;
    // The order matters: the header sets the path used in messages, and overrides come after the
    // components so that they can reach both the template's and those added here.
    readHeader(j, *o, ctx);
    readPlacement(j, *o, ctx);
    addComponents(j, *o, ctx);
    applyOverrides(j, *o, ctx);
    buildChildren(j, *o, ctx, depth);
    ctx.objectPath = savedPath;
    return o;
}

// Makes either a template copy or a bare object. In both cases the runtime's list owns it, and
// building_ is still set when it is returned.
GameObject* SceneReader::makeObject(const Json& j, LoadContext& ctx, Transform* parent, int depth) {
    GameObject* o = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            ctx.error("\"template\" must name a template");
            return nullptr;
        }
        std::string error;
        o = instantiate(t->get<std::string>(), &ctx, parent, depth, error);
        if (!o) {
            ctx.error(error);
            return nullptr;
        }
    } else {
        // A name that is not a text is reported by readHeader; the object keeps the default.
        const auto n = j.find("name");
        const bool named = n != j.end() && n->is_string();
        rt_.objects_.push_back(std::make_unique<GameObject>(rt_, named ? n->get<std::string>() : std::string("Object")));
        o = rt_.objects_.back().get();
        // Set before setParent, so whatever that call triggers already sees an object under
        // construction.
        o->building_ = true;
        if (parent) o->transform().setParent(parent, false);
    }
    o->building_ = true;
    return o;
}

// A missing key leaves the value as it is, so a template copy keeps the template's name, tag,
// layer and active state unless they are given again.
void SceneReader::readHeader(const Json& j, GameObject& o, LoadContext& ctx) {
    if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string()) o.name = n->get<std::string>();
        else ctx.error("\"name\" must be a text, got " + jsonExcerpt(*n));
    }
    // Taken after the name is read, so messages from here on show the new name.
    ctx.objectPath = o.path();
    if (auto v = j.find("tag"); v != j.end()) {
        if (v->is_string()) o.tag = v->get<std::string>();
        else ctx.error("\"tag\" must be a text");
    }
    if (auto v = j.find("layer"); v != j.end()) {
        std::optional<int> idx;
        // A layer is given by name or by number from 0 to 31; 32 is reported as unknown and the
        // object keeps its layer.
        if (v->is_string()) idx = rt_.layers().find(v->get<std::string>());
        else if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() < 32) idx = v->get<int>();
        if (idx) o.setLayer(*idx);
        else ctx.error("unknown layer " + v->dump());
    }
    if (auto v = j.find("active"); v != j.end()) {
        if (v->is_boolean()) {
            o.activeSelf_ = v->get<bool>();
            o.updateActiveInHierarchy();
        }
        else ctx.error("\"active\" must be true or false");
    }
}

// Values are local to the parent. The codec starts from the current value, and the setter runs
// only when the read succeeds, so a bad entry leaves the transform unchanged.
void SceneReader::readPlacement(const Json& j, GameObject& o, LoadContext& ctx) {
    auto readVec = [&](const char* key, auto setter, Vec3 def) {
        auto v = j.find(key);
        if (v == j.end()) return;
        Vec3 p = def;
        if (FieldCodec<Vec3>::read(*v, p, ctx)) setter(p);
    };
    Transform& t = o.transform();
    readVec("position", [&](Vec3 p) { t.setLocalPosition(p); }, t.localPosition());
    readVec("rotation", [&](Vec3 e) { t.setLocalEulerAngles(e); }, t.localEulerAngles());
    readVec("scale", [&](Vec3 s) { t.setLocalScale(s); }, t.localScale());
}

void SceneReader::addComponents(const Json& j, GameObject& o, LoadContext& ctx) {
    auto comps = j.find("components");
    if (comps == j.end()) return;
    if (!comps->is_array()) {
        ctx.error("\"components\" must be a list");
        return;
    }
    for (const auto& cj : *comps) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.error("a component needs a \"type\"");
            continue;
        }
        const std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = rt_.registry().find(typeName);
        if (!type) {
            ctx.error("unknown component \"" + typeName + "\"");
            continue;
        }
        // Attached before its fields are set, so the setters work on a component that already
        // belongs to its object.
        Component* c = o.addComponent(type->create());
        for (auto& [key, value] : cj.items()) {
            if (key == "type") continue;
            type->set(*c, key, value, ctx);
        }
    }
}

// Field overrides on a template copy: {"override": {"Kind": {"field": value}}}.
void SceneReader::applyOverrides(const Json& j, GameObject& o, LoadContext& ctx) {
    auto ov = j.find("override");
    if (ov == j.end()) return;
    if (!ov->is_object()) {
        ctx.error("\"override\" must map component kinds to fields");
        return;
    }
    const Registry& registry = rt_.registry();
    for (auto& [typeName, fields] : ov->items()) {
        const ComponentType* type = registry.find(typeName);
        Component* target = nullptr;
        // The first component of the kind is taken: of two with the same type, the second keeps
        // its fields. A kind the registry does not know leaves target null and gets the same error
        // as one the object lacks.
        if (type)
            for (auto& c : o.components_)
                if (registry.typeOf(*c) == type) {
                    target = c.get();
                    break;
                }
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

void SceneReader::buildChildren(const Json& j, GameObject& o, LoadContext& ctx, int depth) {
    auto kids = j.find("children");
    if (kids == j.end()) return;
    if (!kids->is_array()) {
        ctx.error("\"children\" must be a list");
        return;
    }
    // Children are added to those a template already brought. One that fails has reported its
    // error and is skipped; the parent stays.
    for (const auto& k : *kids) buildObject(k, ctx, &o.transform(), depth);
}

// ---------------------------------------------------------------- scene files

bool SceneReader::readSceneIndex(std::string& error) {
    const std::string indexPath = rt_.assetPath("scenes/index.json");
    Json index;
    if (!readJsonFile(indexPath, index, error)) return false;
    if (!index.is_object() || !index.contains("scenes") || !index["scenes"].is_array()) {
        error = indexPath + ": expected {\"scenes\": [...]}";
        return false;
    }
    // A scene without an "index" takes the previous one plus one: entries with none, 5 and none
    // get 0, 5 and 6.
    int buildIndex = 0;
    for (const auto& s : index["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = indexPath + ": every scene needs a \"name\"";
            return false;
        }
        const std::string name = s["name"].get<std::string>();
        const auto fileEntry = s.find("file");
        const auto indexEntry = s.find("index");
        if ((fileEntry != s.end() && !fileEntry->is_string()) ||
            (indexEntry != s.end() && !indexEntry->is_number_integer())) {
            error = indexPath + ": scene \"" + name + "\" needs a text \"file\" and a whole \"index\"";
            return false;
        }
        const std::string file = fileEntry != s.end() ? fileEntry->get<std::string>() : name + ".json";
        SceneEntry e;
        e.name = name;
        e.buildIndex = indexEntry != s.end() ? indexEntry->get<int>() : buildIndex;
        buildIndex = e.buildIndex + 1;
        // The scene file is opened when the builder is called, not while the index is read. The
        // name is captured by value because the loop's copy is gone by then.
        e.build = [file](Runtime& rt, std::string& err) { return rt.reader_.buildSceneFile(file, err); };
        rt_.addScene(std::move(e));
    }
    // Cleared so that reading the index again replaces the list. A malformed "persistent" is
    // logged and does not fail the index.
    persistent_.clear();
    if (auto list = index.find("persistent"); list != index.end()) {
        if (!list->is_array()) {
            logLine(indexPath + ": \"persistent\" must be a list of template names");
        } else {
            for (const auto& name : *list) {
                if (name.is_string()) persistent_.push_back(name.get<std::string>());
                else logLine(indexPath + ": \"persistent\" holds " + jsonExcerpt(name) + ", not a template name");
            }
        }
    }
    return true;
}

// Returns false when the file cannot be read or has no "objects". Errors inside objects are logged
// and the scene still counts as built.
bool SceneReader::buildSceneFile(const std::string& file, std::string& error) {
    const std::string path = rt_.assetPath("scenes/" + file);
    Json j;
    if (!readJsonFile(path, j, error)) return false;
    if (!j.is_object() || !j.contains("objects")) {
        error = path + ": a scene is an object with \"objects\"";
        return false;
    }
    LoadContext ctx;
    ctx.runtime = &rt_;
    ctx.file = "scenes/" + file;
    rt_.buildObjects(j["objects"], ctx);
    for (const auto& e : ctx.errors) logLine(e);
    return true;
}

}  // namespace eng
