#pragma once
// A row of five rating stars inside a popup. Four or five stars send the player to the store
// page and close the popup (`Par`, the popup's root); one to three stars light the row, hide
// its frame and show the feedback panel, and the popup stays open. Writes no key.
//
// When the engine calls in: start hides every star. Each operation is a button's; the store
// page opens at most once for the popup, however often a high star is tapped before it goes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class starControl : public eng::Component {
public:
    /// Star indices from this one on (four stars and more) go to the store page.
    static constexpr int kFirstStoreIndex = 3;

    std::vector<eng::GameObject*> starObj;  ///< the star highlights, in order
    eng::GameObject* FeedBack = nullptr;
    eng::GameObject* khung = nullptr;       ///< the frame holding the stars
    eng::GameObject* Par = nullptr;         ///< the popup the row sits in

    /// `index` counts from 0: index i means i + 1 stars.
    void clickStar(int index);
    void ClosePopUp();

    void start() override;
    void report(eng::Json& out) const override;
    static void describe(eng::TypeBuilder<starControl>& t);

private:
    void light(int index);

    int lit_ = 0;
    bool closed_ = false;
};

}  // namespace game
