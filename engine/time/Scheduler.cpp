/*
 * Keeps routines and delayed calls in one list of entries, each with its owner, its wait and its
 * flags. A started routine runs its first step at once; later steps come from tick(), which
 * resumes an entry when due() holds, and runStep() then arms the next wait. Stopping or cancelling
 * just marks entries dead, and sweep() erases them: right away outside a tick, at the end of it
 * during one. That keeps the entry in hand valid while running code starts, stops or cancels
 * others.
 */
#include "engine/time/Scheduler.h"

#include <exception>

namespace eng {

void Scheduler::arm(Entry& e) {
    const WaitRequest& r = e.routine.request();
    e.kind = r.kind;
    e.afterFrame = time_.frameCount();
    // Both due times are set, but due() reads just the one that fits the kind. Armed at game time
    // 2.0, a 0.03 s wait is due at 2.03: with ticks of 1/60 s, not at 2.017 but at 2.033.
    e.dueGame = time_.time() + (r.kind == WaitKind::GameSeconds ? r.seconds : 0.0);
    e.dueReal = time_.realtime() + (r.kind == WaitKind::RealSeconds ? r.seconds : 0.0);
    e.until = r.until;
}

bool Scheduler::due(const Entry& e) const {
    // Nothing is due in the frame that armed it. A wait of 0 seconds, or a routine started in an
    // update before this frame's tick, still resumes a frame later.
    if (time_.frameCount() <= e.afterFrame) return false;
    switch (e.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return time_.time() >= e.dueGame;
        case WaitKind::RealSeconds: return time_.realtime() >= e.dueReal;
        case WaitKind::Until: return !e.until || e.until();
    }
    return false;
}

void Scheduler::runStep(Entry& e) {
    // While busy is set, sweep() passes this entry over. A routine that stops itself in its first
    // step would otherwise have its coroutine frame destroyed while running in it.
    e.busy = true;
    try {
        e.routine.resume();
    } catch (const std::exception& ex) {
        if (reporter_) reporter_(*e.owner, e.name, ex.what());
        e.dead = true;
    } catch (...) {
        if (reporter_) reporter_(*e.owner, e.name, "unknown exception");
        e.dead = true;
    }
    e.busy = false;
    if (e.routine.done()) e.dead = true;
    if (!e.dead) arm(e);
}

void Scheduler::start(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return;
    // Listed before its first step, so the routine can already be found and stopped by name from
    // inside that step. The list keeps the reference valid if the step starts further routines.
    entries_.push_back(Entry{});
    Entry& e = entries_.back();
    e.owner = &owner;
    e.name = std::move(name);
    e.routine = std::move(routine);
    runStep(e);
    if (!ticking_) sweep();
}

void Scheduler::stop(Component& owner, const std::string& name) {
    // Names need not be unique: every routine of this owner with this name stops, while a delayed
    // call of the same name carries on.
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.isCall && e.name == name) e.dead = true;
    if (!ticking_) sweep();
}

void Scheduler::stopAll(Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.isCall) e.dead = true;
    if (!ticking_) sweep();
}

bool Scheduler::isRunning(const Component& owner, const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.owner == &owner && !e.isCall && !e.dead && e.name == name) return true;
    return false;
}

int Scheduler::runningCount(const Component& owner) const {
    int n = 0;
    for (const Entry& e : entries_)
        if (e.owner == &owner && !e.isCall && !e.dead) ++n;
    return n;
}

void Scheduler::invoke(Component& owner, std::string op, float delay, float repeat) {
    entries_.push_back(Entry{});
    Entry& e = entries_.back();
    e.owner = &owner;
    e.name = std::move(op);
    e.isCall = true;
    e.repeat = repeat;
    e.kind = WaitKind::GameSeconds;
    e.afterFrame = time_.frameCount();
    e.dueGame = time_.time() + (delay > 0.0f ? delay : 0.0f);
}

void Scheduler::cancelInvoke(Component& owner, const std::string& op) {
    for (Entry& e : entries_)
        if (e.owner == &owner && e.isCall && e.name == op) e.dead = true;
    if (!ticking_) sweep();
}

void Scheduler::cancelAllInvokes(Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && e.isCall) e.dead = true;
    if (!ticking_) sweep();
}

bool Scheduler::isInvoking(const Component& owner, const std::string& op) const {
    for (const Entry& e : entries_)
        if (e.owner == &owner && e.isCall && !e.dead && e.name == op) return true;
    return false;
}

void Scheduler::dropOwner(Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) e.dead = true;
    if (!ticking_) sweep();
}

void Scheduler::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->dead && !it->busy) it = entries_.erase(it);
        else ++it;
    }
}

void Scheduler::tick() {
    ticking_ = true;
    // Only entries that existed when the tick began; std::list keeps iterators valid while
    // routines start new entries at the end.
    if (!entries_.empty()) {
        auto last = std::prev(entries_.end());
        for (auto it = entries_.begin();; ++it) {
            Entry& e = *it;
            if (!e.dead && due(e)) {
                if (e.isCall) {
                    if (e.repeat > 0.0f) {
                        e.afterFrame = time_.frameCount();
                        // Counted from the last due time, not from now, so late frames add no
                        // drift: due at 1.0, repeated every 0.5 and called at 1.01, it is next due
                        // at 1.5.
                        e.dueGame += e.repeat;
                    } else {
                        e.dead = true;
                    }
                    // The entry is rearmed or marked dead before the call, so the operation can
                    // cancel its own repeat or invoke itself anew without that being overwritten
                    // afterwards.
                    if (caller_) caller_(*e.owner, e.name);
                } else {
                    runStep(e);
                }
            }
            if (it == last) break;
        }
    }
    ticking_ = false;
    sweep();
}

}  // namespace eng
