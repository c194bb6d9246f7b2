#pragma once
// An enemy that only records which kill operation the player side called, with what.
#include <string>
#include <vector>

#include "game/enemies/EnemyControl.h"

namespace player_test {

class EnemyProbe : public game::EnemyControl {
public:
    struct Call {
        std::string op;
        eng::Transform* by;
        float damage;
    };
    std::vector<Call> calls;

    void hitUp(eng::Transform* trs, float damage) override { calls.push_back({"hitUp", trs, damage}); }
    void hitBullet(eng::Transform* trs, float damage) override {
        calls.push_back({"hitBullet", trs, damage});
    }
    void Die(eng::Transform* trs) override { calls.push_back({"Die", trs, 0.0f}); }

    static void describe(eng::TypeBuilder<EnemyProbe>& t) { t.inherit<game::EnemyControl>(); }
};

}  // namespace player_test
