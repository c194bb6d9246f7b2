#pragma once
// The rating popup a level shows once, after its third level is won (the template "Rate", made
// a child of the HUD). Five star buttons light one to five stars; only five stars send the
// player to the store page, and then the popup removes itself a second later. The feedback
// button swaps the stars for the feedback panel; "ok" and "close" remove the popup at once.
// Answering or dismissing it writes "rate" = 1 (the win code also writes it as soon as the
// popup exists, so it is offered once).
//
// When the engine calls in: nothing at creation; every operation is a button's. The store page
// opens at most once per popup, however often five stars are tapped in its last second.
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace game {

class RateControl : public eng::Component {
public:
    /// Seconds of game time between five stars and the popup's removal.
    static constexpr float kRemoveDelay = 1.0f;
    /// Stars that send the player to the store page.
    static constexpr int kStoreStars = 5;

    eng::GameObject* feedBack = nullptr;
    eng::GameObject* rateObj = nullptr;
    eng::GameObject* star1 = nullptr;
    eng::GameObject* star2 = nullptr;
    eng::GameObject* star3 = nullptr;
    eng::GameObject* star4 = nullptr;
    eng::GameObject* star5 = nullptr;

    void click_1star();
    void click_2start();
    void click_3start();
    void click_4star();
    void click_5star();
    void FeedBVack();
    void Oke();
    void Close();

    void report(eng::Json& out) const override;
    static void describe(eng::TypeBuilder<RateControl>& t);

private:
    void light(int stars);
    void answered();

    int lit_ = 0;
    bool storeOpened_ = false;
};

}  // namespace game
