#pragma once
// Turns scene and template files into objects of a runtime. One reader belongs to each runtime
// and keeps the parsed templates for as long as the runtime lives.
//
// What it promises:
// - A faulty part of a file is reported through the LoadContext (file, object path, what) and
//   skipped; the rest is built. Only a file that cannot be read or is not the right shape fails.
// - Objects it builds are marked as being built: their hooks wait, and find() does not see them,
//   until the caller (Runtime::buildObjects, Runtime::instantiate) activates them.
// - References between objects of one file are resolved after every object of the file exists.
// - A template inside a template counts one level deeper; past kMaxTemplateDepth the copy is
//   refused with a message (a template that contains itself, directly or not, ends there).
//   The depth travels with each call, so instantiating from inside a hook starts afresh.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/LoadContext.h"

namespace eng {

class GameObject;
class Runtime;
class Transform;

class SceneReader {
public:
    /// Templates nested deeper than this are refused.
    static constexpr int kMaxTemplateDepth = 16;

    explicit SceneReader(Runtime& runtime) : rt_(runtime) {}
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    /// Reads and parses a JSON file; false with "path: why" when it cannot.
    static bool readJsonFile(const std::string& path, Json& out, std::string& error);

    /// Parsed template by name (read once, then cached); null with a message when the name is
    /// not a plain template name, the file is missing or malformed, or it is not one object.
    const Json* templateJson(const std::string& name, std::string& error);

    /// Builds a copy of the named template under `parent`, `depth` templates deep (0 for a copy
    /// asked for by code). Its messages go to `outer` when given, else to the log. Null with
    /// `error` set when nothing could be built. The copy is left being built.
    GameObject* instantiate(const std::string& name, LoadContext* outer, Transform* parent, int depth,
                            std::string& error);

    /// Builds a list of scene-format objects under `parent` and resolves their references; the
    /// roots are left being built. When `ctx` has no resolver, paths start at these roots.
    std::vector<GameObject*> buildObjects(const Json& list, LoadContext& ctx, Transform* parent);

    /// Registers with the runtime every scene listed in assets/scenes/index.json, and keeps the
    /// names of the templates it lists under "persistent" (objects every run has).
    bool readSceneIndex(std::string& error);
    const std::vector<std::string>& persistentTemplates() const { return persistent_; }

    /// Builds the scene file assets/scenes/`file` into the runtime (messages go to the log).
    bool buildSceneFile(const std::string& file, std::string& error);

private:
    std::vector<std::string> persistent_;

    // One object of a file, in the order a reader of the file would expect: the object itself
    // (new or a template copy), then its own values, its components, the overrides of a copy's
    // components, and last its children.
    GameObject* buildObject(const Json& j, LoadContext& ctx, Transform* parent, int depth);
    GameObject* makeObject(const Json& j, LoadContext& ctx, Transform* parent, int depth);
    void readHeader(const Json& j, GameObject& o, LoadContext& ctx);
    void readPlacement(const Json& j, GameObject& o, LoadContext& ctx);
    void addComponents(const Json& j, GameObject& o, LoadContext& ctx);
    void applyOverrides(const Json& j, GameObject& o, LoadContext& ctx);
    void buildChildren(const Json& j, GameObject& o, LoadContext& ctx, int depth);

    Runtime& rt_;
    std::unordered_map<std::string, Json> templates_;
};

}  // namespace eng
