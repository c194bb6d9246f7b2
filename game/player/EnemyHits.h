#pragma once
// The player's side of hurting enemies: finds the enemy component on a touched object and calls
// its kill operation. An object tagged "Enemy" without one is left alone.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class EnemyHits {
public:
    /// Stomped from above by the character (`by` is the character's transform).
    static void stomp(eng::GameObject& enemy, eng::Transform& by, int damage);
    /// Run into by an untouchable (blinking) character: it dies at once.
    static void die(eng::GameObject& enemy, eng::Transform& by);
    /// Met by a player bullet (`by` is the bullet's transform).
    static void bullet(eng::GameObject& enemy, eng::Transform& by, int damage);
};

}  // namespace game
