#pragma once
// Runs the timed sequences and delayed calls of one scene's components, after the frame updates.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace bi {

class Log;
class Time;

class Scheduler {
public:
    Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~Scheduler();

    // Runs the sequence up to its first wait and keeps it if it did not finish.
    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(SequenceHandle handle);
    void stop_all(const Component& owner);
    bool running(SequenceHandle handle) const;
    size_t sequence_count() const;

    void invoke(Component& owner, std::string method, double delay, double rate, bool repeating);
    void cancel(const Component& owner, std::string_view method);  // empty method: every call
    bool invoking(const Component& owner, std::string_view method) const;

    // Resumes the sequences whose waits are over, then makes the delayed calls that are due.
    void update();

private:
    struct Running {
        uint64_t id;
        Component* owner;
        std::shared_ptr<Lifetime> owner_life;
        Sequence::Handle root;
        SequenceState state;
        bool stopped = false;
    };
    struct DelayedCall {
        Component* owner;
        std::shared_ptr<Lifetime> owner_life;
        std::string method;
        double due;
        double rate;
        bool repeating;
        bool cancelled = false;
    };

    // After a resume: record failures and turn the new wait into a wake-up time.
    void settle(Running& r);
    void report(Running& r);  // logs the failure a sequence ended with
    bool ready(Running& r);
    void call(Component& owner, const std::string& method);
    void collect();

    const Time& time_;
    Log& log_;
    uint64_t next_id_ = 1;
    std::vector<std::unique_ptr<Running>> running_;
    std::vector<DelayedCall> calls_;
    int depth_ = 0;       // > 0 while update() walks the lists
    bool dirty_ = false;  // something stopped, was cancelled or lost its owner: collect() has work
};

}  // namespace bi
