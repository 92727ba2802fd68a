#pragma once
// Which trigger pairs touch, and the enter / stay / leave events that follow from one step to
// the next, delivered in a fixed order to the live components of both objects (the rules are
// in Collider.h). Private to the physics room.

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
    // A touching pair; `a` has the lower collider id. Colliders in a touch are in the world:
    // one that leaves drops its touches first.
    struct Touch {
        uint64_t lo = 0, hi = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool a_entered = false, b_entered = false;  // that side heard the enter
    };

    explicit TriggerTracker(Log& log) : log_(log) {}

    // Whether the pair touched after the last step.
    bool touching(uint64_t lo, uint64_t hi) const { return find(lo, hi) != nullptr; }
    // The pairs touching after this step, in any order (the vector is reused): works out the
    // events of the step.
    void update(std::vector<Touch>& now);
    // Sends the events of the last update. Hooks may enable, disable and destroy colliders.
    void deliver();
    // Collider `id` leaves the world: its touches end now, and leave goes to the other side
    // and, when `own_side_hears`, to its own.
    void drop(uint64_t id, bool own_side_hears);

private:
    enum class Kind : uint8_t { leave, enter, stay };
    struct Event {
        Kind kind;
        uint64_t lo, hi;
        Ref<Collider> a, b;
    };
    using Hook = void (Component::*)(Collider&);

    const Touch* find(uint64_t lo, uint64_t hi) const;
    Touch* find(uint64_t lo, uint64_t hi) {
        return const_cast<Touch*>(std::as_const(*this).find(lo, hi));
    }
    // Calls `hook(other)` on every live component of `to`'s object.
    void send(const Ref<Collider>& to, const Ref<Collider>& other, Kind kind);

    Log& log_;
    std::vector<Touch> touches_;  // sorted by (lo, hi)
    std::vector<Event> events_;
};

}  // namespace bi
