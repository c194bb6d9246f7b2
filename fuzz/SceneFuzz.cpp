// Feeds arbitrary text to the scene reader, once as a scene file and once as a template, into a
// runtime of the engine's core with a few components whose fields cover every kind a scene file
// can set (numbers, text, vectors, colours, enums, lists, templates and references). A faulty
// part of a file is fine, as long as it is reported and skipped; what must never happen is a
// crash, a sanitizer report, an escaped exception, or a message that does not name the file.
// The built objects are then run for two ticks and reported, so what the reader left behind is
// walked the way a frame and a report walk it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

enum class Mood { Calm, Angry, Asleep };

/// Every kind of plain field, and an operation a wired reference could name.
class Probe : public eng::Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool on = false;
    std::string label;
    Mood mood = Mood::Calm;
    eng::Vec2 offset;
    eng::Vec3 spot;
    eng::Color tint;
    eng::Template spawn;
    std::vector<int> steps;
    std::vector<std::string> words;
    static void describe(eng::TypeBuilder<Probe>& t) {
        t.field("count", &Probe::count).field("speed", &Probe::speed).field("on", &Probe::on)
            .field("label", &Probe::label).field("mood", &Probe::mood).field("offset", &Probe::offset)
            .field("spot", &Probe::spot).field("tint", &Probe::tint).field("spawn", &Probe::spawn)
            .field("steps", &Probe::steps).field("words", &Probe::words).op("Bump", &Probe::Bump);
    }
    void Bump() { ++count; }
};

/// Every kind of reference: to an object, a transform, a component, and lists of them. Its
/// update follows them, so a reference left dangling by the reader shows under the sanitizer.
class Linker : public eng::Component {
public:
    eng::GameObject* target = nullptr;
    eng::Transform* anchor = nullptr;
    Probe* probe = nullptr;
    std::vector<eng::GameObject*> group;
    std::vector<Probe*> probes;
    static void describe(eng::TypeBuilder<Linker>& t) {
        t.field("target", &Linker::target).field("anchor", &Linker::anchor).field("probe", &Linker::probe)
            .field("group", &Linker::group).field("probes", &Linker::probes);
    }
    void update() override {
        if (target) (void)target->name.size();
        if (anchor) (void)anchor->position();
        if (probe) probe->Bump();
        for (eng::GameObject* o : group) if (o) (void)o->name.size();
        for (Probe* p : probes) if (p) p->Bump();
    }
};

constexpr const char* kScenes = R"({"scenes": [{"name": "fuzz", "file": "fuzz.json"}]})";
constexpr const char* kLayers = R"({"layers": {"0": "Default", "8": "Ground", "10": "enemy"}})";
// A template the input can copy and override, with children and references of its own.
constexpr const char* kCrate = R"({"name": "Crate", "tag": "Box", "layer": "Ground",
  "components": [{"type": "Probe", "count": 2, "label": "crate", "steps": [1, 2]},
                 {"type": "Linker", "target": "Lid", "probe": "", "group": ["Lid", "Lid/Hinge"]}],
  "children": [{"name": "Lid", "children": [{"name": "Hinge", "template": "Leaf"}]}]})";
constexpr const char* kLeaf = R"({"name": "Leaf", "components": [{"type": "Probe", "mood": 1}]})";

/// The assets folder of the fuzzed runtime, made once and removed when the fuzzer exits.
struct AssetsFolder {
    std::filesystem::path dir;
    AssetsFolder() {
        // In memory where the system has it: rewriting a file on disk each run flushes it, and
        // that cost the fuzzer nine tenths of its runs.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        dir = base / ("tr_fuzz_scene_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        std::ofstream(dir / "scenes/index.json") << kScenes;
        std::ofstream(dir / "layers.json") << kLayers;
        std::ofstream(dir / "templates/Crate.json") << kCrate;
        std::ofstream(dir / "templates/Leaf.json") << kLeaf;
    }
    ~AssetsFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::filesystem::path& assets() {
    static const AssetsFolder folder;
    return folder.dir;
}

void require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = assets();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "scenes/fuzz.json", std::ios::binary | std::ios::trunc) << text;
    std::ofstream(dir / "templates/Fuzz.json", std::ios::binary | std::ios::trunc) << text;

    std::vector<std::string> lines;
    eng::LogSink previous = eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
    {
        eng::Runtime rt(dir.string());
        rt.registry().add<Probe>("Probe");
        rt.registry().add<Linker>("Linker");
        std::string error;
        require(rt.loadSceneIndex(error));
        const bool built = rt.loadSceneNow("fuzz");
        // A scene that cannot be read at all says which file, and why.
        if (!built) require(rt.lastLoadError().find("fuzz.json") != std::string::npos);
        (void)rt.instantiate("Fuzz", eng::Vec3{});
        rt.tick();
        rt.tick();
        (void)rt.report().dump();
    }
    eng::setLogSink(std::move(previous));
    // Whatever the reader refused, its message says where: the scene file or the template.
    for (const std::string& line : lines) {
        const bool named = line.find("fuzz.json") != std::string::npos || line.find("Fuzz") != std::string::npos ||
                           line.find("templates/") != std::string::npos || line.find("scenes/") != std::string::npos;
        if (!named) {
            std::fprintf(stderr, "a message that names no file: %s\n", line.c_str());
            std::abort();
        }
    }
    return 0;
}
