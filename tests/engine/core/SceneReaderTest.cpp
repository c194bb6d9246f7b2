// Reading scene and template files: how deep templates may nest, which template names and
// files are refused and with what message, what a copy's own entry changes, and how the scene
// index numbers its scenes. Each test writes the few files it needs into a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneReader.h"
#include "engine/store/TempFolder.h"

namespace {

// Checks what the reader makes of JSON files and inline text through the runtime's public calls. A
// test writes its files first, then calls runtime(), which creates the runtime on first use, so
// files such as layers.json are in place before it exists. Problems come back by three routes:
// build() hands over the errors of its LoadContext, templateJson() and loadSceneIndex() fill a
// string, and instantiate() writes to the log. Tally is the component whose fields show which
// values reached a copy.
class Tally : public eng::Component {
public:
    int value = 0;
    std::string label;
    // These are the keys the JSON uses, both in a "components" entry and in an "override", so
    // renaming one here breaks the texts below.
    static void describe(eng::TypeBuilder<Tally>& t) { t.field("value", &Tally::value).field("label", &Tally::label); }
};

class SceneReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders must exist before write() runs: an ofstream creates no folders, and write()
        // does not check that the file opened.
        std::filesystem::create_directories(folder.file("templates"));
        std::filesystem::create_directories(folder.file("scenes"));
    }
    // Replaces a file that is already there, which the damaged index cases rely on. Binary mode
    // keeps the bytes as given, and the temporary stream closes at the end of the statement, so a
    // reader called next sees the whole text.
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(folder.file(relative), std::ios::binary) << text;
    }
    eng::Runtime& runtime() {
        if (!rt) {
            rt = std::make_unique<eng::Runtime>(folder.path());
            // Registered together with the creation, so no test can build a Tally before its type
            // is known.
            rt->registry().add<Tally>("Tally");
        }
        return *rt;
    }
    std::vector<eng::GameObject*> build(const std::string& text, std::vector<std::string>& errors) {
        eng::LoadContext ctx;
        ctx.runtime = &runtime();
        // Errors in the text itself start with this name, while errors from a template start with
        // that template's path.
        ctx.file = "inline";
        auto roots = runtime().buildObjects(eng::Json::parse(text), ctx);
        // Replaces what the caller's list held, so one list can serve several builds.
        errors = ctx.errors;
        return roots;
    }
    // Follows the first child only and counts steps, not objects: a chain of 16 objects gives 15,
    // a null or childless object 0.
    int depthBelow(const eng::GameObject* o) {
        int n = 0;
        for (; o && !o->transform().children().empty(); ++n) o = &o->transform().children()[0]->gameObject();
        return n;
    }

    // Declared before the runtime and so destroyed after it: the folder outlives the runtime that
    // was given its path.
    test::TempFolder folder;
    std::unique_ptr<eng::Runtime> rt;
};

// Loop names itself and Ping comes back to itself through Pong, so a check for a direct
// self-reference alone would not pass.
TEST_F(SceneReaderTest, ATemplateThatContainsItselfStopsAtTheDepthLimitAndTheNextCopyIsWhole) {
    write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    write("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
    write("templates/Leaf.json", R"({"name": "Leaf", "children": [{"name": "Bud"}]})");
    for (const char* name : {"Loop", "Ping"}) {
        // A new capture for each name, so the message logged for Loop cannot satisfy the check for
        // Ping.
        eng::LogCapture log;
        // The copy comes back although its innermost child was refused: a refusal down the chain
        // does not discard what was built above it.
        eng::GameObject* o = runtime().instantiate(name, {});
        ASSERT_NE(o, nullptr) << name;
        // Sixteen copies deep; the seventeenth is refused and the refusal is logged.
        EXPECT_EQ(depthBelow(o), eng::SceneReader::kMaxTemplateDepth - 1) << name;
        EXPECT_TRUE(log.contains("nests too deeply (does it contain itself?)")) << log.text();
    }
    // A limit that was reached leaves nothing behind for the next copy, however it is asked for.
    std::vector<std::string> errors;
    // Leaf is copied once as a root and once as a child. The first is renamed to A, and "Bud" is
    // looked up from the copy itself; the second keeps its template's name, hence "Leaf/Bud" from
    // B.
    auto roots = build(R"([{"template": "Leaf", "name": "A"}, {"name": "B", "children": [{"template": "Leaf"}]}])", errors);
    // The message is evaluated only on failure, so errors[0] is not touched while the list is
    // empty.
    EXPECT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_NE(roots[0]->find("Bud"), nullptr);
    EXPECT_NE(roots[1]->find("Leaf/Bud"), nullptr);
}

TEST_F(SceneReaderTest, TemplatesThatCannotBeReadAreRefusedWithTheirReason) {
    write("templates/List.json", "[1, 2]");
    write("templates/Broken.json", "{\"name\": ");
    // A hundred balanced brackets are well-formed JSON, yet not a template. The table only
    // requires that the message starts from the file's path, not which reason it gives.
    write("templates/Deep.json", std::string(100, '[') + std::string(100, ']'));
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {
        {"", "bad template name \"\""},
        {"../scenes/index", "bad template name \"../scenes/index\""},
        {"a\\b", "bad template name"},
        {"Missing", "templates/Missing.json: cannot be opened"},
        {"List", "templates/List.json: a template is one object"},
        {"Broken", "templates/Broken.json: "},
        {"Deep", "templates/Deep.json: "},
    };
    for (const Case& c : cases) {
        std::string error;
        // Each name is tried by both routes: here the reason arrives in the string, below
        // instantiate() must log the same text.
        EXPECT_EQ(runtime().templateJson(c.name, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        eng::LogCapture log;
        EXPECT_EQ(runtime().instantiate(c.name, {}), nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.says)) << c.name << ": " << log.text();
    }
    // None of the refused copies left a half-built object in the runtime.
    EXPECT_TRUE(runtime().objects().empty());
}

TEST_F(SceneReaderTest, ACopysOwnEntryChangesThatCopyOnly) {
    write("templates/Crate.json", R"({"name": "Crate", "tag": "Box", "layer": "Default",
        "components": [{"type": "Tally", "value": 3, "label": "crate"}], "children": [{"name": "Lid"}]})");
    // The key is the layer's number and the text its name, so "enemy" on the red crate must come
    // out as 10 and the template's "Default" as 0.
    write("layers.json", R"({"layers": {"0": "Default", "10": "enemy"}})");
    std::vector<std::string> errors;
    // The first entry changes everything it may, the second nothing. The third has three faults
    // and the fourth names no template.
    auto roots = build(R"([
        {"template": "Crate", "name": "Red", "tag": "Enemy", "layer": "enemy", "active": false,
         "position": [2, 1, 0], "override": {"Tally": {"value": 7}}},
        {"template": "Crate"},
        {"template": "Crate", "name": "Odd", "layer": 40, "override": {"Ghost": {"value": 1}, "Tally": 5}},
        {"template": 12}
    ])", errors);
    // Three roots from four entries: only the one without a template name is left out, while Odd
    // is built in spite of its three errors.
    ASSERT_EQ(roots.size(), 3u);
    const eng::GameObject& red = *roots[0];
    EXPECT_EQ(red.name, "Red");
    EXPECT_EQ(red.tag, "Enemy");
    EXPECT_EQ(red.layer(), 10);
    EXPECT_FALSE(red.activeSelf());
    EXPECT_EQ(red.transform().position().x, 2.0f);
    // An override works field by field: value goes from 3 to 7, and the label it does not mention
    // stays as the template has it.
    EXPECT_EQ(red.getComponent<Tally>()->value, 7);
    EXPECT_EQ(red.getComponent<Tally>()->label, "crate");
    // The override reached the first copy only; the cached template is as it was read.
    const eng::GameObject& plain = *roots[1];
    EXPECT_EQ(plain.name, "Crate");
    EXPECT_EQ(plain.tag, "Box");
    EXPECT_EQ(plain.layer(), 0);
    EXPECT_EQ(plain.getComponent<Tally>()->value, 3);
    EXPECT_NE(plain.find("Lid"), nullptr);
    // Three from Odd, the layer before the overrides, then one from the last entry. The count is
    // asserted because the lines below index into the list.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("inline: Odd: unknown layer 40"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Odd: override of \"Ghost\", which this object does not have"), std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("Odd: override of \"Tally\" must be an object of fields"), std::string::npos)
        << errors[2];
    EXPECT_NE(errors[3].find("inline: \"template\" must name a template"), std::string::npos) << errors[3];
}

// An entry without an index takes the one after its predecessor's, starting at 0: first gets 0,
// far states 100, next gets 101. Without a "file", the scene is read from its name plus ".json".
TEST_F(SceneReaderTest, TheSceneIndexNumbersScenesOnFromTheLastIndexGiven) {
    write("scenes/index.json", R"({"scenes": [{"name": "first"}, {"name": "far", "index": 100, "file": "x.json"},
                                              {"name": "next"}]})");
    write("scenes/first.json", R"({"objects": [{"name": "One", "components": [{"type": "Tally", "value": 1}]}]})");
    write("scenes/x.json", R"({"objects": [{"name": "Far"}]})");
    // Readable JSON without "objects": the index still loads, and the fault shows only when this
    // scene is loaded.
    write("scenes/next.json", R"({"name": "no objects"})");
    std::string error;
    ASSERT_TRUE(runtime().loadSceneIndex(error)) << error;
    const std::pair<const char*, int> expected[] = {{"first", 0}, {"far", 100}, {"next", 101}};
    for (auto [name, index] : expected) {
        ASSERT_NE(runtime().sceneByName(name), nullptr) << name;
        EXPECT_EQ(runtime().sceneByName(name)->buildIndex, index) << name;
    }
    ASSERT_TRUE(runtime().loadSceneNow("first"));
    ASSERT_NE(runtime().find("One"), nullptr);
    EXPECT_EQ(runtime().find("One")->getComponent<Tally>()->value, 1);
    ASSERT_TRUE(runtime().loadSceneNow("far"));
    // Loading a scene replaces the one before it, so the first scene's object is gone.
    EXPECT_EQ(runtime().find("One"), nullptr);
    EXPECT_NE(runtime().find("Far"), nullptr);
    eng::LogCapture log;
    EXPECT_FALSE(runtime().loadSceneNow("next"));
    EXPECT_NE(runtime().lastLoadError().find("scenes/next.json: a scene is an object with \"objects\""),
              std::string::npos)
        << runtime().lastLoadError();

    // A damaged index is refused with the reason, never thrown out of the reader.
    const std::pair<const char*, const char*> damaged[] = {
        {R"({"scenes": [{"file": "first.json"}]})", "scenes/index.json: every scene needs a \"name\""},
        {R"({"scenes": [{"name": "a", "file": 3}]})", "scenes/index.json: scene \"a\" needs a text \"file\""},
        {R"({"scenes": [{"name": "a", "index": "1"}]})", "scenes/index.json: scene \"a\" needs a text \"file\" and a whole \"index\""},
    };
    for (auto [text, says] : damaged) {
        write("scenes/index.json", text);
        // Cleared so that the reason of an earlier case cannot pass for this one.
        error.clear();
        EXPECT_FALSE(runtime().loadSceneIndex(error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << text << ": " << error;
    }
}

// Found by fuzzing: a name that is not a text threw out of the reader and ended the program.
TEST_F(SceneReaderTest, ANameThatIsNotATextIsReportedAndTheObjectIsStillBuilt) {
    write("templates/Odd.json", R"({"name": {"first": "x"}, "children": [{"name": 7}]})");
    std::vector<std::string> errors;
    // One bad name stands in the text itself, the other two in the template: its root's and its
    // child's.
    auto roots = build(R"([{"name": ["A"], "children": [{"name": "Kept"}]}, {"template": "Odd"}])", errors);
    ASSERT_EQ(roots.size(), 2u);
    // The fallback name for an object whose own name cannot be used; its children are still read.
    EXPECT_EQ(roots[0]->name, "Object");
    EXPECT_NE(roots[0]->find("Kept"), nullptr);
    EXPECT_EQ(roots[1]->name, "Object");
    // One error for each bad name, in reading order, and the template's two carry its path rather
    // than "inline".
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("inline: \"name\" must be a text, got [\"A\"]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("templates/Odd.json: \"name\" must be a text"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("templates/Odd.json: Object: \"name\" must be a text, got 7"), std::string::npos) << errors[2];
}

}  // namespace
