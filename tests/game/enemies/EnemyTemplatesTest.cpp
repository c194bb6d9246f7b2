// What a level designer relies on for every enemy template: a property of the level sets the
// field on the first component of the template that has one, so each of the kind's own fields
// must reach the kind, not an engine component with a field of the same name (the animator has
// a `speed`, which once took the walkers' speeds and froze their animation instead).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/EngineKinds.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"
#include "game/GameRegistry.h"
#include "support/TestRuntime.h"

namespace {

TEST(EnemyTemplates, EveryFieldOfTheKindIsTheOneALevelPropertySets) {
    auto rt = test::makeRuntime(TR_SOURCE_ASSETS);
    eng::registerEngineKinds(rt->registry());
    game::registerGameComponents(rt->registry());
    const std::pair<const char*, const char*> kinds[] = {
        {"Walker", "E1Control"},  {"ArmouredWalker", "E2Control"}, {"Crawler", "E3Control"},
        {"Thrower", "E4Control"}, {"Flyer", "E5Control"},          {"Watcher", "E6Control"},
        {"Spider", "E7Control"},  {"Hopper", "E8Control"},         {"Bouncer", "E9Control"},
    };
    for (const auto& [templateName, kindName] : kinds) {
        SCOPED_TRACE(templateName);
        std::string error;
        const eng::Json* templ = rt->templateJson(templateName, error);
        ASSERT_NE(templ, nullptr) << error;
        const eng::ComponentType* kind = rt->registry().find(kindName);
        ASSERT_NE(kind, nullptr);
        bool carriesKind = false;
        for (const auto& c : (*templ)["components"]) carriesKind |= c["type"] == kindName;
        ASSERT_TRUE(carriesKind);
        for (const eng::FieldInfo& field : kind->fields) {
            std::string owner;
            for (const auto& c : (*templ)["components"]) {
                const eng::ComponentType* type = rt->registry().find(c["type"].get<std::string>());
                if (type && type->field(field.name)) {
                    owner = type->name;
                    break;
                }
            }
            EXPECT_EQ(owner, kindName) << "a level's \"" << field.name << "\" would set " << owner;
        }
    }
}

}  // namespace
