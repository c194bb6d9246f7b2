#pragma once
// Runs routines and delayed calls for their owning components. The runtime ticks it once a frame,
// after the components' updates. Entries started during a tick wait for the next one; entries
// stopped during a tick (even by themselves) are dropped safely after they return.
#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace eng {

class Component;

class Scheduler {
public:
    /// Calls a named operation of a component (delayed calls by name).
    using OperationCaller = std::function<void(Component&, const std::string&)>;
    /// Reports a routine that threw; the routine is dropped, the game goes on.
    using ErrorReporter = std::function<void(Component&, const std::string&, const std::string&)>;

    explicit Scheduler(const Time& time) : time_(time) {}

    void setOperationCaller(OperationCaller c) { caller_ = std::move(c); }
    void setErrorReporter(ErrorReporter r) { reporter_ = std::move(r); }

    /// Starts a routine: it runs now up to its first wait.
    void start(Component& owner, std::string name, Routine routine);
    void stop(Component& owner, const std::string& name);
    void stopAll(Component& owner);
    bool isRunning(const Component& owner, const std::string& name) const;
    int runningCount(const Component& owner) const;

    /// Calls the owner's operation `op` after `delay` game seconds, then every `repeat` seconds
    /// when repeat > 0.
    void invoke(Component& owner, std::string op, float delay, float repeat = -1.0f);
    void cancelInvoke(Component& owner, const std::string& op);
    void cancelAllInvokes(Component& owner);
    bool isInvoking(const Component& owner, const std::string& op) const;

    /// Forgets everything the owner had (it is being destroyed).
    void dropOwner(Component& owner);

    /// Resumes due routines and makes due delayed calls.
    void tick();

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        bool isCall = false;
        Routine routine;
        float repeat = -1.0f;
        double dueGame = 0.0;
        double dueReal = 0.0;
        std::int64_t afterFrame = 0;
        WaitKind kind = WaitKind::NextFrame;
        std::function<bool()> until;
        bool dead = false;
        bool busy = false;  // inside resume(): must not be destroyed yet
    };

    void runStep(Entry& e);
    void arm(Entry& e);
    bool due(const Entry& e) const;
    void sweep();

    const Time& time_;
    std::list<Entry> entries_;
    OperationCaller caller_;
    ErrorReporter reporter_;
    bool ticking_ = false;
};

}  // namespace eng
