// References between scene objects never dangle: once an object is freed at the end of a frame,
// every reference to it, its transform or one of its components reads as empty, in scene fields,
// in lists, in references a component keeps for itself, and in objects kept across scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

namespace {

class Mark : public eng::Component {
public:
    static void describe(eng::TypeBuilder<Mark>&) {}
};

/// Holds one reference of every kind the tables know, and reads them every frame as a game
/// component would: a dangling one shows under the sanitizer.
class Holder : public eng::Component {
public:
    eng::GameObject* object = nullptr;
    eng::Transform* point = nullptr;
    Mark* mark = nullptr;
    std::vector<eng::GameObject*> list;
    std::vector<eng::GameObject*> own;  // not a scene field: kept by the component itself
    int reads = 0;

    void update() override {
        if (object) reads += static_cast<int>(object->name.size());
        if (point) reads += point->position().x > 1e9f ? 1 : 0;
        if (mark) reads += mark->enabled() ? 1 : 0;
        for (auto* o : list)
            if (o) reads += static_cast<int>(o->name.size());
        for (auto* o : own) reads += static_cast<int>(o->name.size());
    }

    static void describe(eng::TypeBuilder<Holder>& t) {
        t.field("object", &Holder::object)
            .field("point", &Holder::point)
            .field("mark", &Holder::mark)
            .field("list", &Holder::list)
            .reference(&Holder::own);
    }
};

class ReferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::makeRuntime("");
        rt->registry().add<Mark>("Mark");
        rt->registry().add<Holder>("Holder");
    }
    eng::GameObject* target(const std::string& name) {
        eng::GameObject* o = rt->createObject(name);
        o->addComponent<Mark>();
        rt->createObject(name + " child", &o->transform())->addComponent<Mark>();
        return o;
    }
    std::unique_ptr<eng::Runtime> rt;
};

TEST_F(ReferencesTest, EveryKindOfReferenceToAFreedObjectReadsAsEmpty) {
    eng::GameObject* gone = target("Gone");
    eng::GameObject* stays = target("Stays");
    eng::GameObject* goneChild = gone->find("Gone child");
    auto* h = rt->createObject("Holder")->addComponent<Holder>();
    h->object = gone;
    h->point = &goneChild->transform();  // a child goes with its parent
    h->mark = goneChild->getComponent<Mark>();
    h->list = {stays, gone, goneChild};
    h->own = {gone, stays, goneChild};
    test::runFrames(*rt, 1);

    rt->destroy(gone);
    // Until the end of the frame the object is still there, and so are the references.
    EXPECT_EQ(h->object, gone);
    test::runFrames(*rt, 2);
    EXPECT_EQ(h->object, nullptr);
    EXPECT_EQ(h->point, nullptr);
    EXPECT_EQ(h->mark, nullptr);
    // A scene list keeps its places; the component's own list drops the dead.
    EXPECT_EQ(h->list, (std::vector<eng::GameObject*>{stays, nullptr, nullptr}));
    EXPECT_EQ(h->own, (std::vector<eng::GameObject*>{stays}));
}

TEST_F(ReferencesTest, ReferencesToLiveObjectsAndToOtherKindsStay) {
    eng::GameObject* a = target("A");
    eng::GameObject* b = target("B");
    auto* h = rt->createObject("Holder")->addComponent<Holder>();
    h->object = a;
    h->point = &a->transform();
    h->mark = a->getComponent<Mark>();
    rt->destroy(b);
    test::runFrames(*rt, 1);
    EXPECT_EQ(h->object, a);
    EXPECT_EQ(h->point, &a->transform());
    EXPECT_EQ(h->mark, a->getComponent<Mark>());
}

TEST_F(ReferencesTest, ObjectsKeptAcrossALoadForgetTheOldScene) {
    rt->addScene({"one", 0, [this](eng::Runtime&, std::string&) {
                      target("Level thing");
                      return true;
                  }});
    rt->addScene({"two", 1, [](eng::Runtime&, std::string&) { return true; }});
    ASSERT_TRUE(rt->loadSceneNow("one"));
    eng::GameObject* keeper = rt->createObject("Keeper");
    keeper->keepAcrossLoads();
    auto* h = keeper->addComponent<Holder>();
    h->object = rt->find("Level thing");
    ASSERT_NE(h->object, nullptr);
    rt->loadScene("two");
    test::runFrames(*rt, 2);
    EXPECT_EQ(rt->sceneName(), "two");
    EXPECT_EQ(h->object, nullptr);
}

TEST_F(ReferencesTest, AReferenceFreedByAnotherObjectsOnDestroyIsForgottenToo) {
    // Destroying from onDestroy frees more in a later pass of the same end of frame.
    struct Chain : eng::Component {
        eng::GameObject* next = nullptr;
        void onDestroy() override {
            if (next) runtime().destroy(next);
        }
        static void describe(eng::TypeBuilder<Chain>&) {}
    };
    rt->registry().add<Chain>("Chain");
    eng::GameObject* first = rt->createObject("First");
    eng::GameObject* second = target("Second");
    first->addComponent<Chain>()->next = second;
    auto* h = rt->createObject("Holder")->addComponent<Holder>();
    h->object = second;
    rt->destroy(first);
    test::runFrames(*rt, 1);
    EXPECT_EQ(h->object, nullptr);
}

}  // namespace
