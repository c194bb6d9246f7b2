// Reading a level the size of a real one: 200 x 30 tiles in two tile layers (one solid), 100
// objects with a few properties each. A whole level load has a budget of 30 ms; the read is its
// first part, before any object is built.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/level/TiledLoader.h"

namespace {

// These sizes drive the whole generated map: 200 x 30 gives 6000 cells in each tile layer, and
// object ids run from 1 to 100, which is why nextobjectid is kObjects + 1.
constexpr int kWidth = 200;
constexpr int kHeight = 30;
constexpr int kObjects = 100;

// A brace list made only of pairs that start with a string becomes a JSON object, so
// property("speed", "float", -1.5) yields one object with the members name, type and value.
nlohmann::json property(const char* name, const char* type, nlohmann::json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Written the way the editor writes it, so the measure includes the members the reader skips.
std::string levelText() {
    using nlohmann::json;
    json ground = json::array();
    json deco = json::array();
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            // Rows 27 to 29 are solid throughout. Row 22 has platforms five tiles wide with gaps
            // of twelve: columns 0 to 4, then 17 to 21. Solid cells cycle through ids 1 to 3, and
            // 0 leaves a cell empty.
            const bool solid = row >= kHeight - 3 || (row == kHeight - 8 && x % 17 < 5);
            ground.push_back(solid ? 1 + (x % 3) : 0);
            // Row 26, just above the solid floor, gets a tile in every fifth column. The value has
            // bit 31 set and exceeds a signed 32-bit int, hence the unsigned literals.
            deco.push_back(row == kHeight - 4 && x % 5 == 0 ? 0x80000004u : 0u);
        }
    }
    json objects = json::array();
    for (int i = 0; i < kObjects; ++i) {
        json o = {{"id", i + 1}, {"name", ""}, {"type", i % 2 ? "coin" : "E1Control"}, {"x", 64.0 * (i * 2 % kWidth)},
                  {"y", 64.0 * (kHeight - 5)}, {"width", 64}, {"height", 64}, {"rotation", 0}, {"visible", true}};
        o["properties"] = json::array({property("speed", "float", -1.5), property("enemyState", "int", 1),
                                       property("flag", "bool", true), property("label", "string", "x")});
        // Ten objects (i = 0, 10, ... 90) become polygons. All have an even i, so they are of type
        // E1Control, and their box size is overwritten with zero.
        if (i % 10 == 0) {
            o["polygon"] = json::array({{{"x", 0}, {"y", 0}}, {{"x", 128}, {"y", 0}}, {{"x", 128}, {"y", -64}}});
            o["width"] = 0;
            o["height"] = 0;
        }
        objects.push_back(std::move(o));
    }
    // The figures must agree: 256 / 64 gives 4 columns, 128 / 64 gives 2 rows, so 8 tiles.
    json tileset = {{"firstgid", 1}, {"name", "ground"}, {"tilewidth", 64}, {"tileheight", 64}, {"tilecount", 8},
                    {"columns", 4}, {"image", "ground.png"}, {"imagewidth", 256}, {"imageheight", 128},
                    {"margin", 0}, {"spacing", 0}};
    // Ground has to stay the first tile layer, because BM_SolidGrid200x30 takes the front one.
    json layers = json::array(
        {{{"type", "tilelayer"}, {"id", 1}, {"name", "Ground"}, {"width", kWidth}, {"height", kHeight}, {"x", 0},
          {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", ground},
          {"properties", json::array({property("solid", "bool", true), property("tag", "string", "Ground")})}},
         {{"type", "tilelayer"}, {"id", 2}, {"name", "Deco"}, {"width", kWidth}, {"height", kHeight}, {"x", 0},
          {"y", 0}, {"opacity", 1}, {"visible", true}, {"data", deco}},
         {{"type", "objectgroup"}, {"id", 3}, {"name", "Objects"}, {"draworder", "topdown"}, {"objects", objects}}});
    json map = {{"type", "map"}, {"version", "1.8"}, {"tiledversion", "1.8.2"}, {"orientation", "orthogonal"},
                {"renderorder", "right-down"}, {"infinite", false}, {"width", kWidth}, {"height", kHeight},
                {"tilewidth", 64}, {"tileheight", 64}, {"nextlayerid", 4}, {"nextobjectid", kObjects + 1},
                {"compressionlevel", -1}, {"tilesets", json::array({tileset})}, {"layers", layers},
                {"properties", json::array({property("minX", "float", 0), property("maxX", "float", 190)})}};
    // An indent of 1 puts each array element on its own line, so the 12000 cells add much
    // whitespace to the text being parsed and to its byte count.
    return map.dump(1);
}

void BM_ParseLevel200x30(benchmark::State& state) {
    // Built before the loop, so generating the text is not timed.
    const std::string text = levelText();
    for (auto _ : state) {
        auto result = eng::parseTiledMap(text, "bench.tmj");
        if (!result.ok()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.map.tileLayers.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["file_kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseLevel200x30)->Unit(benchmark::kMillisecond);

void BM_SolidGrid200x30(benchmark::State& state) {
    auto result = eng::parseTiledMap(levelText(), "bench.tmj");
    if (!result.ok()) {
        state.SkipWithError(result.error.c_str());
        return;
    }
    // A reference into result, which must therefore outlive the loop; parsing happens once,
    // untimed.
    const eng::TiledTileLayer& ground = result.map.tileLayers.front();
    for (auto _ : state) {
        eng::SolidGrid grid = ground.solidGrid();
        benchmark::DoNotOptimize(grid.cells);
    }
}
BENCHMARK(BM_SolidGrid200x30)->Unit(benchmark::kMicrosecond);

}  // namespace
