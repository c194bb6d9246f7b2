#pragma once
// Answers clip events named "OnRun" on objects whose clips call it and that have nothing to do
// then, so the animator finds a receiver and does not report a missing one.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class animTest : public eng::Component {
public:
    void OnRun() {}

    static void describe(eng::TypeBuilder<animTest>& t) { t.op("OnRun", &animTest::OnRun); }
};

}  // namespace game
