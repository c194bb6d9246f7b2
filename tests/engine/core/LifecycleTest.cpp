// The lifecycle order the game relies on, observed by a probe component that records its hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

namespace {

// Builds small object trees from inline JSON, steps the runtime frame by frame and compares the
// notes that the hooks leave behind with an expected list. Notes travel from a component through
// this global pointer into whichever vector the running test owns, so the pointer has to be set
// before the first component wakes. The fixture registers the component kind first, because the
// scene text names it. The later tests work without the fixture and make their own runtime to
// check template copies and a static instance pointer.
std::vector<std::string>* gJournal = nullptr;

class Probe : public eng::Component {
public:
    // Scene text overrides the default before awake runs, which is why even the first note of a
    // built object reads "a.awake" and not "p.awake".
    std::string label = "p";
    // Written in scene text as an object's name or a path such as "B/C", and turned into a pointer
    // once the objects exist.
    eng::GameObject* target = nullptr;
    eng::Transform* point = nullptr;
    int value = 0;

    void note(const std::string& what) {
        if (gJournal) gJournal->push_back(label + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // Not a hook: it runs only when asked for by the name that describe() gives it, as
    // invoke("Ping", 0.05f) does.
    void Ping() { note("Ping"); }

    // Ties the names used in scene text and in invoke() to members. A name left out here, such as
    // "nope", ends up in the load errors.
    static void describe(eng::TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label)
            .field("target", &Probe::target)
            .field("point", &Probe::point)
            .field("value", &Probe::value)
            .op("Ping", &Probe::Ping);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal = &journal;
        rt = test::makeRuntime("");
        rt->registry().add<Probe>("Probe");
    }
    void TearDown() override {
        // The runtime goes while the journal is still set, so a hook that runs during teardown
        // writes into a live vector.
        rt.reset();
        gJournal = nullptr;
    }
    // Returns only the first root, or null when nothing was built; other roots have to be looked
    // up by name. Each call replaces the errors of the one before, while the journal keeps growing
    // until a test clears it.
    eng::GameObject* build(const char* text) {
        eng::LoadContext ctx;
        ctx.runtime = rt.get();
        ctx.file = "inline";
        auto roots = rt->buildObjects(eng::Json::parse(text), ctx);
        errors = ctx.errors;
        return roots.empty() ? nullptr : roots[0];
    }
    std::vector<std::string> journal;
    std::vector<std::string> errors;
    std::unique_ptr<eng::Runtime> rt;
};

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
    auto* o = build(R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}],
                        "children": [{"name": "B", "components": [{"type": "Probe", "label": "b"}]}]}])");
    ASSERT_NE(o, nullptr);
    // Building alone wakes and enables, object by object with the parent first. No start appears,
    // since that waits for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    journal.clear();
    // Two frames of 1/60 s: the first has no physics step yet (0.0167 s < 0.02), the second one.
    test::runFrames(*rt, 2);
    // All starts come before the first update. After two frames the clock reads 0.033 s, past 0.02
    // s, so one fixed step runs ahead of the second round of updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update",
                                                 "a.fixed", "b.fixed", "a.update", "b.update"}));
    journal.clear();
    rt->destroy(o);
    EXPECT_TRUE(o->destroyed());
    EXPECT_EQ(o->name, "A");  // still answers until the frame ends
    // The third frame brings the clock to 0.05 s, past the step due at 0.04 s, so one fixed step
    // runs here too.
    test::runFrames(*rt, 1);
    // Updates still run in the frame of the destroy call; children leave first.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.fixed", "b.fixed", "a.update", "b.update",
                                                 "b.disable", "b.destroy", "a.disable", "a.destroy"}));
    EXPECT_TRUE(rt->objects().empty());
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    auto* o = build(R"([{"name": "A", "active": false, "components": [{"type": "Probe", "label": "a"}]}])");
    test::runFrames(*rt, 3);
    EXPECT_TRUE(journal.empty());
    o->setActive(true);
    // Activation wakes and enables inside the setActive call itself; no frame is run in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable"}));
    journal.clear();
    o->setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable"}));
    journal.clear();
    // The object went off again before any frame ran, so the start it was due never comes.
    test::runFrames(*rt, 2);
    EXPECT_TRUE(journal.empty());
}

// The waiting components are looked at only when something's activity changed: each way a
// component becomes due, after frames in which nothing changed, still starts it on the next frame.
TEST_F(LifecycleTest, AWaitingComponentStartsOnTheFrameAfterItBecomesDueWhateverMadeItSo) {
    // One way of becoming due. `wait` holds the component back and returns it, or returns null
    // when the component does not exist yet; `makeDue` then removes the obstacle.
    struct Case {
        const char* name;
        std::function<eng::Component*(eng::GameObject& parent, eng::GameObject& child)> wait;
        std::function<void(eng::GameObject& parent, eng::GameObject& child, eng::Component& c)> makeDue;
    };
    const Case cases[] = {
        {"its object activated", [](eng::GameObject&, eng::GameObject& child) {
             // Comes before the first frame, so the component has been woken by the build but not
             // started.
             child.setActive(false);
             return child.getComponent<Probe>();
         },
         [](eng::GameObject&, eng::GameObject& child, eng::Component&) { child.setActive(true); }},
        {"its parent activated", [](eng::GameObject& parent, eng::GameObject& child) {
             parent.setActive(false);
             return child.getComponent<Probe>();
         },
         [](eng::GameObject& parent, eng::GameObject&, eng::Component&) { parent.setActive(true); }},
        {"it is enabled", [](eng::GameObject&, eng::GameObject& child) {
             auto* c = child.getComponent<Probe>();
             c->setEnabled(false);
             return c;
         },
         [](eng::GameObject&, eng::GameObject&, eng::Component& c) { c.setEnabled(true); }},
        {"it is added to an active object", [](eng::GameObject&, eng::GameObject&) -> eng::Component* {
             // Here the existing "c" starts during the idle frames, and the one to watch for is
             // added later under another label.
             return nullptr;
         },
         [](eng::GameObject&, eng::GameObject& child, eng::Component&) {
             // The label is set after addComponent has already run awake, so the early notes carry
             // the default "p". Start comes with the next frame and reads "added".
             child.addComponent<Probe>()->label = "added";
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new runtime for each case keeps started components from leaking into the next one. It
        // knows no kinds yet, so the probe is registered again.
        rt = test::makeRuntime("");
        rt->registry().add<Probe>("Probe");
        auto* parent = build(R"([{"name": "P", "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}])");
        ASSERT_NE(parent, nullptr);
        eng::GameObject* child = parent->find("C");
        ASSERT_NE(child, nullptr);
        eng::Component* waiting = k.wait(*parent, *child);
        // Started or not yet, the lists are walked and found unchanged for a few frames.
        test::runFrames(*rt, 3);
        journal.clear();
        // With nothing waiting, the child's own probe is passed just to have something to bind the
        // reference to; that case ignores it.
        k.makeDue(*parent, *child, waiting ? *waiting : *child->getComponent<Probe>());
        test::runFrames(*rt, 1);
        const std::string label = waiting ? "c" : "added";
        EXPECT_NE(std::find(journal.begin(), journal.end(), label + ".start"), journal.end());
        journal.clear();
    }
}

TEST_F(LifecycleTest, ActivityInTheHierarchyFollowsEveryChangeOfSelfOrParents) {
    // Kept up to date as things change rather than walked each time it is asked for: after each
    // step every object must read what its own flag and its parents' say.
    build(R"([{"name": "Top", "children": [{"name": "Mid", "active": false,
                "children": [{"name": "Leaf", "components": [{"type": "Probe", "label": "leaf"}]}]}]},
              {"name": "Other"}])");
    eng::GameObject* top = rt->find("Top");
    eng::GameObject* mid = top->find("Mid");
    eng::GameObject* leaf = mid->find("Leaf");
    eng::GameObject* other = rt->find("Other");
    // Works the answer out the slow way, from the object up to its root: one inactive flag on the
    // path makes it false. Leaf under the inactive Mid gives false although its own flag is on.
    auto byDefinition = [](const eng::GameObject* o) {
        for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
            if (!o->activeSelf()) return false;
        return true;
    };
    // The steps share the same four objects and build on each other, so their order matters. The
    // expected value is written out by hand, so the leaf is not judged by byDefinition alone.
    const struct {
        const char* step;
        std::function<void()> change;
        bool leafActive;
    } steps[] = {
        {"built under an inactive parent", [] {}, false},
        {"the parent comes on", [&] { mid->setActive(true); }, true},
        {"the top goes off", [&] { top->setActive(false); }, false},
        {"the leaf moves to an active object", [&] { leaf->transform().setParent(&other->transform()); }, true},
        {"that object goes off", [&] { other->setActive(false); }, false},
        {"the leaf is left at the top", [&] { leaf->transform().setParent(nullptr); }, true},
        {"back under the inactive top", [&] { leaf->transform().setParent(&mid->transform()); }, false},
        {"the top on again", [&] { top->setActive(true); }, true},
    };
    for (const auto& k : steps) {
        SCOPED_TRACE(k.step);
        k.change();
        EXPECT_EQ(leaf->activeInHierarchy(), k.leafActive);
        for (const eng::GameObject* o : {top, mid, leaf, other}) EXPECT_EQ(o->activeInHierarchy(), byDefinition(o)) << o->name;
    }
    // The leaf's component heard each change of its activity once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "leaf.enable"), 4);
    // Leaf goes off in the third, fifth and seventh steps and comes on in the second, fourth,
    // sixth and eighth, hence three against four.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "leaf.disable"), 3);
}

TEST_F(LifecycleTest, DelayedDestroyAndDelayedCallByName) {
    auto* o = build(R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}]}])");
    auto* p = o->getComponent<Probe>();
    p->invoke("Ping", 0.05f);
    rt->destroy(o, 0.1f);
    int pings = 0;
    // Ten frames are about 0.17 s, enough to pass the destroy at 0.1 s; the bound ends the loop
    // even if the object never goes.
    for (int i = 0; i < 10 && !rt->objects().empty(); ++i) {
        // Cleared before each frame so that a ping is counted in one round only.
        journal.clear();
        test::runFrames(*rt, 1);
        for (auto& j : journal) pings += j == "a.Ping";
    }
    EXPECT_EQ(pings, 1);
    EXPECT_TRUE(rt->objects().empty());
    // Six frames make 0.1 s, but rounding in the summed time may push the destroy to the seventh,
    // so one frame of slack is allowed.
    EXPECT_NEAR(rt->time().time(), 0.1, 1.0 / 60.0 + 1e-6);
}

TEST_F(LifecycleTest, DelayedCallIsDroppedWithItsObject) {
    auto* o = build(R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}]}])");
    o->getComponent<Probe>()->invoke("Ping", 0.5f);
    rt->destroy(o);
    // Sixty frames are one second, twice the delay of the call.
    test::runFrames(*rt, 60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Ping"), 0);
}

TEST_F(LifecycleTest, AKeptCallbackRunsOnlyWhileItsOwnerLives) {
    auto* o = build(R"([{"name": "A", "components": [{"type": "Probe", "label": "a"}]}])");
    ASSERT_NE(o, nullptr);
    int runs = 0;
    auto later = eng::whileAlive(*o->getComponent<Probe>(), [&runs] { ++runs; });
    later();
    rt->destroy(o);
    later();  // destroyed but not yet freed: the frame has not ended
    test::runFrames(*rt, 1);
    later();
    // The calls before and just after destroy() count; the one after the frame that frees the
    // owner does nothing.
    EXPECT_EQ(runs, 2);
}

TEST_F(LifecycleTest, ReferencesResolveAndUnknownsAreReported) {
    // A refers to B, which comes later in the text, so references can only be resolved after every
    // object has been made.
    auto* o = build(R"([{"name": "A", "components": [{"type": "Probe", "target": "B", "point": "B/C", "nope": 1},
                                                    {"type": "Ghost"}]},
                       {"name": "B", "children": [{"name": "C"}]},
                       {"name": "D", "components": [{"type": "Probe", "target": "Missing", "value": "x"}]}])");
    auto* p = o->getComponent<Probe>();
    ASSERT_NE(p->target, nullptr);
    EXPECT_EQ(p->target->name, "B");
    ASSERT_NE(p->point, nullptr);
    EXPECT_EQ(p->point->gameObject().name, "C");
    // Errors do not stop the build. D lists its bad target before its bad value, yet the missing
    // object is reported last, because references are resolved after the plain fields.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("inline: A: Probe has no field \"nope\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("unknown component \"Ghost\""), std::string::npos);
    EXPECT_NE(errors[2].find("D: expected an integer"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("missing object \"Missing\""), std::string::npos) << errors[3];
}

}  // namespace

namespace {

TEST(TemplateTest, TwoCopiesAreIndependentAndPointInsideThemselves) {
    std::vector<std::string> journal;
    gJournal = &journal;
    auto rt = test::makeRuntime(TR_TEST_DATA);
    rt->registry().add<Probe>("Probe");
    auto* a = rt->instantiate("Pair", {10, 0, 0});
    auto* b = rt->instantiate("Pair", {-5, 3, 0}, {0, 180, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each copy is awake and enabled before instantiate returns, so the two pairs of notes do not
    // interleave.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.awake", "root.enable", "root.awake", "root.enable"}));
    auto* pa = a->getComponent<Probe>();
    auto* pb = b->getComponent<Probe>();
    // The same path is looked up from each copy's own root, which shows that the reference was
    // redirected into that copy.
    EXPECT_EQ(pa->target, a->find("Arm/Hand"));
    EXPECT_EQ(pb->target, b->find("Arm/Hand"));
    EXPECT_NE(pa->target, pb->target);
    EXPECT_EQ(&pb->point->gameObject(), b->find("Arm"));
    // Each copy keeps its own placement: b faces -x, so its arm sits at x - 1.
    EXPECT_NEAR(pa->target->transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(pb->target->transform().position().x, -6.0f, 1e-5f);
    // A half turn about y leaves heights alone: the copy's 3 plus the hand's 2 gives 5.
    EXPECT_NEAR(pb->target->transform().position().y, 5.0f, 1e-5f);
    pa->label = "changed";
    EXPECT_EQ(pb->label, "root");
    rt->destroy(a);
    test::runFrames(*rt, 1);
    // Two copies of three objects each make six, and destroying one root takes its two descendants
    // along.
    EXPECT_EQ(rt->objects().size(), 3u);  // b with its arm and hand
    EXPECT_EQ(pb->target->name, "Hand");
    EXPECT_EQ(rt->instantiate("Nope", {}), nullptr);
    gJournal = nullptr;
}

}  // namespace

#include "engine/core/InstanceSlot.h"

namespace {

class Solo : public eng::Component {
public:
    static inline Solo* Instance = nullptr;
    void awake() override { slot_.claim(this); }
    static void describe(eng::TypeBuilder<Solo>&) {}

private:
    // Bound to the static pointer above. When the slot goes with its component, it empties the
    // pointer only if that component still holds it.
    eng::InstanceSlot<Solo> slot_{Instance};
};

TEST(InstanceTest, StaticInstanceNeverOutlivesItsObject) {
    auto rt = test::makeRuntime("");
    // Awake runs inside addComponent, so the pointer is set without running a frame.
    auto* first = rt->createObject("first")->addComponent<Solo>();
    EXPECT_EQ(Solo::Instance, first);
    auto* second = rt->createObject("second")->addComponent<Solo>();
    EXPECT_EQ(Solo::Instance, second);  // the newer one takes over
    rt->destroy(&first->gameObject());
    test::runFrames(*rt, 1);
    EXPECT_EQ(Solo::Instance, second);  // the older one leaves it alone when it goes
    rt->destroy(&second->gameObject());
    EXPECT_EQ(Solo::Instance, second);  // still answers until the frame ends
    test::runFrames(*rt, 1);
    EXPECT_EQ(Solo::Instance, nullptr);
    rt->createObject("third")->addComponent<Solo>();
    rt.reset();  // unloading the whole scene clears it too
    EXPECT_EQ(Solo::Instance, nullptr);
}

}  // namespace
