#pragma once
// The menu's popup that tells the player a level could not be opened, after the program has
// brought them back to the menu from it (the reason itself goes to the log, not to the player).
//
// When the engine calls in:
//   start  shows `popup` when a failure waits in the runtime's LoadFailure, and takes it, so
//          the next visit to the menu does not show it again
// Close (the popup's OK, Enter or Escape through its Dialog) hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class LoadFailedNotice : public eng::Component {
public:
    eng::GameObject* popup = nullptr;  ///< the popup's root, inactive in the scene

    void Close();

    void start() override;
    void report(eng::Json& out) const override;
    static void describe(eng::TypeBuilder<LoadFailedNotice>& t);

private:
    std::string reason_;  ///< what failed, for the report
};

}  // namespace game
