#pragma once
// Which trigger pairs touch, and the enter / stay / leave events that follow from one step to
// the next, delivered in a fixed order to the live components of both objects (the rules are
// in Collider.h). Private to the physics room.
//
// A pair's handles to its two colliders are made once, when it begins, and moved from step to
// step while it lasts; delivery reads them where they lie, so a step copies no handle (each copy
// would touch the target's shared lifetime count). They still read as empty once a hook destroys
// either collider. Pairs ended while events are out are only marked, and erased after, so the
// handles being read never move.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace bi {

class Collider;
class Component;
class Log;

class TriggerTracker {
public:
    // Two colliders touching in this step; `a` has the lower id. Colliders in a pair are in the
    // world: one that leaves drops its pairs first.
    struct Pair {
        uint64_t lo = 0, hi = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
    };

    explicit TriggerTracker(Log& log) : log_(log) {}

    // Whether the pair touched after the last step.
    bool touching(uint64_t lo, uint64_t hi) const { return find(lo, hi) != nullptr; }
    // The pairs touching after this step, in any order (the caller reuses the vector): works
    // out the events of the step.
    void update(std::vector<Pair>& now);
    // Sends the events of the last update. Hooks may enable, disable and destroy colliders.
    void deliver();
    // Collider `id` leaves the world: its pairs end now, and leave goes to the other side and,
    // when `own_side_hears`, to its own.
    void drop(uint64_t id, bool own_side_hears);

private:
    enum class Kind : uint8_t { leave, enter, stay };
    struct Touch {
        uint64_t lo = 0, hi = 0;
        Ref<Collider> a, b;
        bool a_entered = false, b_entered = false;  // that side heard the enter
        bool began = false;                         // in this step: its enter is due
        bool ended = false;                         // dropped while events were out
    };
    using Hook = void (Component::*)(Collider&);

    const Touch* find(uint64_t lo, uint64_t hi) const;
    // Sends the enters (`began`) or the stays of this step, in pair order.
    void deliver_touching(Kind kind);
    // Calls `hook(other)` on every live component of `to`'s object.
    void send(const Ref<Collider>& to, const Ref<Collider>& other, Kind kind);
    // Erases the pairs marked ended, once no delivery reads them.
    void settle();

    Log& log_;
    std::vector<Touch> touches_;  // sorted by (lo, hi)
    std::vector<Touch> next_;     // built by update, then swapped in
    std::vector<Touch> leaving_;  // the pairs this step ended, until their leaves are out
    int delivering_ = 0;          // deliveries and drops in progress (hooks nest them)
    bool any_ended_ = false;
};

}  // namespace bi
