#pragma once
// Why the last level the player asked for could not be opened, kept across the trip back to
// the menu so the menu can say so. The program posts the reason when a scene requested during
// play fails to build; the menu's notice takes it once it has shown it. A run's report shows
// how many such failures there were and the last reason, so a test need not read stderr.
#include <string>
#include <utility>

#include "engine/core/Subsystem.h"

namespace game {

class LoadFailure : public eng::Subsystem {
public:
    /// Keeps `reason` for the menu (a newer failure replaces one not yet shown).
    void post(std::string reason) {
        pending_ = std::move(reason);
        last_ = pending_;
        ++count_;
    }
    /// Whether a reason waits to be shown.
    bool pending() const { return !pending_.empty(); }
    /// Hands the waiting reason over; afterwards nothing waits.
    std::string take() { return std::exchange(pending_, {}); }

    void report(nlohmann::json& out) const override {
        out["loadFailure"] = {{"count", count_}, {"last", last_}, {"pending", pending()}};
    }

private:
    std::string pending_;
    std::string last_;
    int count_ = 0;
};

}  // namespace game
