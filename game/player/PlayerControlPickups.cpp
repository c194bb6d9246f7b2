// Triggers the character enters (coins, bullet pickups, hurting triggers, checkpoints, hints,
// stars), shooting, and the coin, star and score counters with their HUD texts and popups.
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "game/Tags.h"
#include "game/player/BulletPlayer.h"
#include "game/player/PlayerControl.h"
#include "game/player/StarCntrol.h"
#include "game/player/TxtScoreControl.h"
#include "game/screens/CoinBalance.h"
#include "game/services/AudioControl.h"

namespace game {

using namespace PlayerTuning;

namespace {

std::string zeroPadded(int v, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}
}  // namespace

void PlayerControl::onTriggerEnter(eng::Collider2D& other) {
    eng::GameObject& o = other.gameObject();
    // A pickup taken earlier in this frame is still there until the frame ends: once is enough.
    if (o.destroyed()) return;
    // The win popup shows the run's final counts: a won character picks up nothing more.
    if (won_) return;
    // Each test on its own: one trigger object carries one tag, so at most one of them matches.
    if (o.tag == Tags::kCoin) takeCoin(o);
    if (o.tag == Tags::kBulletPickup) takeBulletPickup(o);
    if (o.tag == Tags::kHurtZone && !isHit) Hit();
    if (o.tag == Tags::kCheckpoint) touchCheckpoint(o);
    if (o.tag == Tags::kHint) showHint(o);
    if (o.tag == Tags::kStar) takeStar(o);
}

// --- Shooting ---

void PlayerControl::CallBullet() {
    if (countBl <= 0) return;
    countBl -= 1;
    hudBullets(countBl);
    if (!bl.empty() && PosAttack) {
        if (eng::GameObject* shot = runtime().instantiate(bl, eng::Vec3{})) {
            if (auto* bullet = shot->getComponent<BulletPlayer>()) bullet->Init(PosAttack);
        }
    }
    if (AudioControl::Instance) AudioControl::Instance->FireBall();
}

void PlayerControl::takeBulletPickup(eng::GameObject& pickup) {
    const eng::Vec3 at = pickup.transform().position();
    runtime().destroy(&pickup);
    if (countBl <= kPickupRefillBelow) {
        countBl += 1;
        hudBullets(countBl);
    }
    if (AudioControl::Instance) AudioControl::Instance->Coin();
    spawnAt(coinEff, at);
}

// --- Coins and stars ---

void PlayerControl::takeCoin(eng::GameObject& coinObj) {
    const eng::Vec3 at = coinObj.transform().position();
    runtime().destroy(&coinObj);
    Coin(CoinBalance::add(coin, 1));
    coinLocal += 1;
    spawnAt(coinEff, at);
    if (AudioControl::Instance) AudioControl::Instance->Coin();
    AddScore(kCoinPoints, at);
}

void PlayerControl::takeStar(eng::GameObject& star) {
    const eng::Vec3 at = star.transform().position();
    if (auto* s = star.getComponent<StarCntrol>()) s->Collect();
    spawnAt(fxCheckpoint, at);
}

bool PlayerControl::CheckStar(int index) {
    if (index < 0 || index >= static_cast<int>(dataLevel::kStars)) return false;
    if (!data.star[static_cast<size_t>(index)]) return false;
    CountStar(countStar + 1);
    return true;
}

void PlayerControl::CollectStar(int index) {
    if (index < 0 || index >= static_cast<int>(dataLevel::kStars)) return;
    data.star[static_cast<size_t>(index)] = true;
    CountStar(countStar + 1);
}

// --- Counters and their texts ---

void PlayerControl::Coin(int v) {
    coin = v;
    hudCoinText(CoinBalance::hudText(v));
}

void PlayerControl::CountStar(int v) {
    countStar = v;
    hudStarText(std::to_string(v) + "/3");
}

void PlayerControl::Score(int v) {
    score = v;
    hudScoreText(zeroPadded(v, 5));
}

void PlayerControl::AddScore(int s, eng::Vec3 pos) {
    // A bullet still in flight after the win earns nothing: the saved best score is final.
    if (won_) return;
    Score(score + s);
    TxtScoreControl* popup = nullptr;
    if (listTextScore.empty()) {
        if (txtScore.empty()) return;
        eng::GameObject* made = runtime().instantiate(txtScore, pos, {}, canvasScore);
        popup = made ? made->getComponent<TxtScoreControl>() : nullptr;
    } else {
        // Stays in the pool until Init takes it out.
        popup = listTextScore.front();
    }
    if (!popup) return;
    popup->transform().setPosition(pos + eng::Vec3{0.0f, kPopupRise, 0.0f});
    popup->Init(s);
}

}  // namespace game
