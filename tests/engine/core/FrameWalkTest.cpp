// The runtime keeps its list of components between frames and stops calling hooks a kind does not
// have: what is added, destroyed or asked for while a frame walks that list must still reach the
// right components, once each, in object order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

namespace {

std::vector<std::string>* gJournal = nullptr;

void note(const std::string& what) {
    if (gJournal) gJournal->push_back(what);
}

/// Notes its updates and pauses (its starts and fixed updates when asked); runs `onUpdate` and
/// `onStart` once each, at its next update and at its start.
class Walker : public eng::Component {
public:
    explicit Walker(std::string label) : label_(std::move(label)) {}
    std::function<void()> onUpdate;
    bool notesFixed = false;
    void update() override {
        note(label_ + ".update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void start() override {
        if (notesStart) note(label_ + ".start");
        if (onStart) std::exchange(onStart, nullptr)();
    }
    std::function<void()> onStart;
    bool notesStart = false;
    void fixedUpdate() override {
        if (notesFixed) note(label_ + ".fixed");
    }
    void onApplicationPause(bool paused) override { note(label_ + (paused ? ".pause" : ".resume")); }

private:
    std::string label_;
};

/// Has its hooks from the kind above it, as an enemy kind has them from the enemy base.
class Inheriting : public Walker {
public:
    Inheriting() : Walker("inherited") { notesFixed = true; }
    static void describe(eng::TypeBuilder<Inheriting>&) {}
};

/// A kind with neither update nor fixed update; it only listens for pauses.
class Quiet : public eng::Component {
public:
    void onApplicationPause(bool) override { note("quiet.pause"); }
    static void describe(eng::TypeBuilder<Quiet>&) {}
};

class FrameWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal = &journal;
        rt = test::makeRuntime("");
    }
    void TearDown() override {
        rt.reset();
        gJournal = nullptr;
    }
    Walker* walker(const std::string& object, const std::string& label) {
        eng::GameObject* o = rt->find(object);
        if (!o) o = rt->createObject(object);
        return o->addComponent<Walker>(label);
    }
    /// The journal of the next frame (the first frame also starts everything).
    std::vector<std::string> frame() {
        journal.clear();
        test::runFrames(*rt, 1);
        return journal;
    }
    std::vector<std::string> journal;
    std::unique_ptr<eng::Runtime> rt;
};

using Notes = std::vector<std::string>;

TEST_F(FrameWalkTest, WhatAFrameAddsJoinsTheNextFrameInObjectOrder) {
    Walker* a = walker("A", "a");
    walker("B", "b");
    a->onUpdate = [this] {
        walker("A", "a2");  // an object early in the list
        walker("C", "c");   // a new object at its end
    };
    EXPECT_EQ(frame(), (Notes{"a.update", "b.update"}));
    EXPECT_EQ(frame(), (Notes{"a.update", "a2.update", "b.update", "c.update"}));
}

TEST_F(FrameWalkTest, ADestroyedObjectLeavesTheFrameAndALaterOneTakesItsPlace) {
    walker("A", "a");
    walker("B", "b");
    Walker* c = walker("C", "c");
    frame();
    rt->destroy(rt->find("B"));
    c->onUpdate = [this] { walker("D", "d"); };
    // B still updates in the frame it was destroyed in: it goes at the frame's end.
    EXPECT_EQ(frame(), (Notes{"a.update", "b.update", "c.update"}));
    EXPECT_EQ(rt->find("B"), nullptr);
    EXPECT_EQ(frame(), (Notes{"a.update", "c.update", "d.update"}));
}

TEST_F(FrameWalkTest, APauseAskedForInsideAnUpdateReachesEveryComponentOnce) {
    Walker* a = walker("A", "a");
    rt->createObject("Q")->addComponent<Quiet>();
    walker("B", "b");
    frame();
    // The pause walks the components while the frame's own walk is under way, and a component
    // is added in between: neither walk may lose its place or see the other's list change.
    a->onUpdate = [this] {
        walker("A", "a2");
        rt->applicationPause(true);
    };
    EXPECT_EQ(frame(), (Notes{"a.update", "a.pause", "a2.pause", "quiet.pause", "b.pause", "b.update"}));
    EXPECT_EQ(frame(), (Notes{"a.update", "a2.update", "b.update"}));
}

TEST_F(FrameWalkTest, AKindWithoutAnUpdateKeepsTheOthersGoingAcrossFixedSteps) {
    rt->createObject("Q")->addComponent<Quiet>();
    walker("A", "a")->notesFixed = true;
    frame();
    // The second frame reaches 0.033 s: its physics step comes first, then the updates.
    EXPECT_EQ(frame(), (Notes{"a.fixed", "a.update"}));
    eng::GameObject* a = rt->find("A");
    a->setActive(false);
    EXPECT_EQ(frame(), Notes{});
    a->setActive(true);
    EXPECT_EQ(frame(), (Notes{"a.fixed", "a.update"}));
}

TEST_F(FrameWalkTest, HooksInheritedFromAnotherKindAreCalledHoweverTheComponentWasMade) {
    rt->registry().add<Inheriting>("Inheriting");
    rt->registry().add<Quiet>("Quiet");
    rt->addScene({"empty", -1, [](eng::Runtime&, std::string&) { return true; }});
    const struct {
        const char* how;
        std::function<void()> make;
    } cases[] = {
        {"addComponent", [this] { rt->createObject("A")->addComponent<Inheriting>(); }},
        {"from scene data", [this] {
             eng::LoadContext ctx;
             ctx.runtime = rt.get();
             rt->buildObjects(eng::Json::parse(R"([{"name": "A", "components": [{"type": "Quiet"},
                                                   {"type": "Inheriting"}]}])"),
                              ctx);
         }},
        {"a plain pointer", [this] { rt->createObject("A")->addComponent(std::make_unique<Inheriting>()); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        rt->loadSceneNow("empty");
        k.make();
        frame();
        EXPECT_EQ(frame(), (Notes{"inherited.fixed", "inherited.update"}));
    }
}

TEST_F(FrameWalkTest, AStartThatSwitchesObjectsOnStartsThoseLaterInTheFrameAtOnce) {
    Walker* early = walker("Early", "early");
    Walker* starter = walker("Starter", "starter");
    Walker* late = walker("Late", "late");
    early->gameObject().setActive(false);
    late->gameObject().setActive(false);
    for (Walker* w : {early, starter, late}) w->notesStart = true;
    starter->onStart = [&] {
        early->gameObject().setActive(true);
        late->gameObject().setActive(true);
    };
    // The pass had gone by the early object; the late one is still ahead of it.
    EXPECT_EQ(frame(), (Notes{"starter.start", "late.start", "starter.update", "late.update"}));
    EXPECT_EQ(frame(), (Notes{"early.start", "early.update", "starter.update", "late.update"}));
    EXPECT_EQ(frame(), (Notes{"early.update", "starter.update", "late.update"}));
}

}  // namespace
