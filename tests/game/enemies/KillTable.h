#pragma once
// What killing each enemy kind does, written out from the rules of the game rather than read
// from the kinds' table the code uses, so a wrong row in that table shows as a failing case.
// One line per kind, cause and blink; the kill suites of the base (any kind's row on the test
// kind), the patrolling kinds, the standing kinds, the crawler and the thrower each play the
// lines of their kinds in their own scene.
//
// The rules: a stomp on a kind with a spiked back or head (the armoured walker, the spider, the
// crawler) hurts a player who is not blinking and the enemy lives on, and so does touching the
// crawler; any other kill gives 100 points by a stomp, a touch or a bullet, and by a box or the blinking player's touch the kind's full award (100 for
// the plain walker, 200 as two popups for every other kind). Every dead body is tossed up and
// away except the watcher's, which stays and goes with its "Die" clip; every other body falls and
// goes once out of view. The walkers, the crawler, the thrower and the flyer tumble along their
// flight. The flyer, the crawler and the spider let their kinematic body go; a crawler whose
// ground goes dies as by a box; the spider's thread goes with it; only the watcher leaves
// the player's wall lists.
#include <ostream>
#include <string>
#include <vector>

namespace enemy_test {

/// How the enemy is killed: the player lands on it, touches it (`hit`), shoots it, breaks the box
/// under it, runs into it while blinking, or (the crawler) the block under it goes.
enum class Cause { stomp, bullet, box, blinkingTouch, touch, groundGoes };

struct KillOutcome {
    const char* kind;       ///< the kind's component name
    Cause cause;
    bool blinking;          ///< the player blinks when the cause comes
    bool hurtsPlayer;       ///< the player loses a heart and the enemy lives on
    int points;             ///< what the kill gives, without a broken box's own points
    int popups;             ///< popups of 100 the kill shows
    bool tossed;            ///< knocked up and away from the cause
    bool releases;          ///< a kinematic body is let go
    bool tilts;             ///< the dead body turns along its flight
    bool removedOutOfView;  ///< the body goes once no camera sees it
    bool threadGone;        ///< its thread is destroyed
    bool leavesLists;       ///< the player forgets it as a wall
};

namespace kill_table {
constexpr bool kHurts = true, kKills = false;
constexpr bool kBlinking = true, kNot = false;
}  // namespace kill_table

// clang-format off
inline const std::vector<KillOutcome>& killTable() {
    using namespace kill_table;
    using C = Cause;
    //                 kind         cause               blink      hurts   pts pop tossed releases tilts  removed thread lists
    static const std::vector<KillOutcome> rows = {
        {"E1Control", C::stomp,         kNot,      kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E1Control", C::bullet,        kNot,      kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E1Control", C::box,           kNot,      kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E1Control", C::blinkingTouch, kBlinking, kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E2Control", C::stomp,         kNot,      kHurts,   0, 0, false, false, false, false, false, false},
        {"E2Control", C::stomp,         kBlinking, kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E2Control", C::bullet,        kNot,      kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E2Control", C::box,           kNot,      kKills, 200, 2, true,  false, true,  true,  false, false},
        {"E2Control", C::blinkingTouch, kBlinking, kKills, 200, 2, true,  false, true,  true,  false, false},
        {"E3Control", C::stomp,         kNot,      kHurts,   0, 0, false, false, false, false, false, false},
        {"E3Control", C::stomp,         kBlinking, kKills, 100, 1, true,  true,  true,  true,  false, false},
        {"E3Control", C::touch,         kNot,      kHurts,   0, 0, false, false, false, false, false, false},
        {"E3Control", C::touch,         kBlinking, kKills, 100, 1, true,  true,  true,  true,  false, false},
        {"E3Control", C::bullet,        kNot,      kKills, 100, 1, true,  true,  true,  true,  false, false},
        {"E3Control", C::blinkingTouch, kBlinking, kKills, 200, 2, true,  true,  true,  true,  false, false},
        {"E3Control", C::box,           kNot,      kKills, 200, 2, true,  true,  true,  true,  false, false},
        {"E3Control", C::groundGoes,    kNot,      kKills, 200, 2, true,  true,  true,  true,  false, false},
        {"E4Control", C::stomp,         kNot,      kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E4Control", C::bullet,        kNot,      kKills, 100, 1, true,  false, true,  true,  false, false},
        {"E4Control", C::box,           kNot,      kKills, 200, 2, true,  false, true,  true,  false, false},
        {"E4Control", C::blinkingTouch, kBlinking, kKills, 200, 2, true,  false, true,  true,  false, false},
        {"E5Control", C::stomp,         kNot,      kKills, 100, 1, true,  true,  true,  true,  false, false},
        {"E5Control", C::bullet,        kNot,      kKills, 100, 1, true,  true,  true,  true,  false, false},
        {"E5Control", C::box,           kNot,      kKills, 200, 2, true,  true,  true,  true,  false, false},
        {"E5Control", C::blinkingTouch, kBlinking, kKills, 200, 2, true,  true,  true,  true,  false, false},
        {"E6Control", C::stomp,         kNot,      kKills, 100, 1, false, false, false, false, false, true},
        {"E6Control", C::bullet,        kNot,      kKills, 100, 1, false, false, false, false, false, true},
        {"E6Control", C::box,           kNot,      kKills, 200, 2, false, false, false, false, false, true},
        {"E6Control", C::blinkingTouch, kBlinking, kKills, 200, 2, false, false, false, false, false, true},
        {"E7Control", C::stomp,         kNot,      kHurts,   0, 0, false, false, false, false, false, false},
        {"E7Control", C::stomp,         kBlinking, kKills, 100, 1, true,  true,  false, true,  true,  false},
        {"E7Control", C::bullet,        kNot,      kKills, 100, 1, true,  true,  false, true,  true,  false},
        {"E7Control", C::box,           kNot,      kKills, 200, 2, true,  true,  false, true,  true,  false},
        {"E7Control", C::blinkingTouch, kBlinking, kKills, 200, 2, true,  true,  false, true,  true,  false},
        {"E8Control", C::stomp,         kNot,      kKills, 100, 1, true,  false, false, true,  false, false},
        {"E8Control", C::bullet,        kNot,      kKills, 100, 1, true,  false, false, true,  false, false},
        {"E8Control", C::box,           kNot,      kKills, 200, 2, true,  false, false, true,  false, false},
        {"E8Control", C::blinkingTouch, kBlinking, kKills, 200, 2, true,  false, false, true,  false, false},
        {"E9Control", C::stomp,         kNot,      kKills, 100, 1, true,  false, false, true,  false, false},
        {"E9Control", C::bullet,        kNot,      kKills, 100, 1, true,  false, false, true,  false, false},
        {"E9Control", C::box,           kNot,      kKills, 200, 2, true,  false, false, true,  false, false},
        {"E9Control", C::blinkingTouch, kBlinking, kKills, 200, 2, true,  false, false, true,  false, false},
    };
    return rows;
}
// clang-format on

/// The lines of the named kinds, in the table's order.
inline std::vector<KillOutcome> killLines(const std::vector<std::string>& kinds) {
    std::vector<KillOutcome> out;
    for (const KillOutcome& o : killTable())
        for (const std::string& k : kinds)
            if (k == o.kind) out.push_back(o);
    return out;
}

/// A case's name: the kind, the cause and "Blinking" when the player blinks.
inline std::string killLineName(const KillOutcome& o) {
    static const char* causes[] = {"Stomp", "Bullet", "Box", "BlinkingTouch", "Touch", "GroundGoes"};
    return std::string(o.kind) + causes[static_cast<int>(o.cause)] + (o.blinking ? "Blinking" : "");
}

/// How a failing case names its line.
inline void PrintTo(const KillOutcome& o, std::ostream* os) { *os << killLineName(o); }

}  // namespace enemy_test
