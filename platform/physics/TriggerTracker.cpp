#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/physics/Collider.h"

namespace bi {

namespace {

bool key_less(uint64_t lo, uint64_t hi, uint64_t other_lo, uint64_t other_hi) {
    return lo != other_lo ? lo < other_lo : hi < other_hi;
}

bool touch_less(const TriggerTracker::Touch& x, const TriggerTracker::Touch& y) {
    return key_less(x.lo, x.hi, y.lo, y.hi);
}

}  // namespace

const TriggerTracker::Touch* TriggerTracker::find(uint64_t lo, uint64_t hi) const {
    auto it = std::lower_bound(touches_.begin(), touches_.end(), Touch{lo, hi}, touch_less);
    return it != touches_.end() && it->lo == lo && it->hi == hi ? &*it : nullptr;
}

void TriggerTracker::update(std::vector<Touch>& now) {
    std::sort(now.begin(), now.end(), touch_less);
    events_.clear();
    size_t i = 0, j = 0;
    while (i < touches_.size() || j < now.size()) {
        const bool old_only =
            j == now.size() || (i < touches_.size() && touch_less(touches_[i], now[j]));
        const bool new_only =
            !old_only && (i == touches_.size() || touch_less(now[j], touches_[i]));
        if (old_only) {
            const Touch& t = touches_[i++];
            events_.push_back({Kind::leave, t.lo, t.hi, t.a, t.b});
        } else if (new_only) {
            const Touch& t = now[j++];
            events_.push_back({Kind::enter, t.lo, t.hi, t.a, t.b});
        } else {
            now[j].a_entered = touches_[i].a_entered;
            now[j].b_entered = touches_[i].b_entered;
            const Touch& t = now[j++];
            ++i;
            events_.push_back({Kind::stay, t.lo, t.hi, t.a, t.b});
        }
    }
    // Leaves first, then enters, then stays; pair order within each.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& x, const Event& y) { return x.kind < y.kind; });
    touches_.swap(now);
}

void TriggerTracker::deliver() {
    // Hooks may end pairs (drop) while this runs: an enter or stay goes only to a pair that
    // still touches, checked again before each side, and a side hears a leave only after its
    // enter.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        for (int side = 0; side < 2; ++side) {
            if (e.kind != Kind::leave) {
                Touch* t = find(e.lo, e.hi);
                if (!t) break;
                if (e.kind == Kind::enter) (side == 0 ? t->a_entered : t->b_entered) = true;
            }
            send(side == 0 ? e.a : e.b, side == 0 ? e.b : e.a, e.kind);
        }
    }
    events_.clear();
}

void TriggerTracker::drop(uint64_t id, bool own_side_hears) {
    std::vector<Touch> ended;
    std::erase_if(touches_, [&](const Touch& t) {
        const bool mine = t.lo == id || t.hi == id;
        if (mine) ended.push_back(t);
        return mine;
    });
    // Refs first: a hook may destroy either collider.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> pairs;
    for (const Touch& t : ended) pairs.emplace_back(t.a, t.b);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& [a, b] = pairs[i];
        const bool a_is_own = ended[i].lo == id;
        if (ended[i].a_entered && (own_side_hears || !a_is_own)) send(a, b, Kind::leave);
        if (ended[i].b_entered && (own_side_hears || a_is_own)) send(b, a, Kind::leave);
    }
}

void TriggerTracker::send(const Ref<Collider>& to, const Ref<Collider>& other, Kind kind) {
    static constexpr Hook hooks[] = {&Component::on_trigger_leave, &Component::on_trigger_enter,
                                     &Component::on_trigger_stay};
    static constexpr const char* names[] = {"on_trigger_leave", "on_trigger_enter",
                                            "on_trigger_stay"};
    Collider* receiver = to.get();
    if (!receiver) return;
    const Hook hook = hooks[int(kind)];
    // By index over what exists now: hooks may add components or destroy the object.
    const Ref<GameObject> object(&receiver->game_object());
    for (size_t i = 0;; ++i) {
        GameObject* o = object.get();
        Collider* sender = other.get();
        if (!o || !sender || i >= o->components().size()) return;
        Component* c = o->components()[i].get();
        if (c->is_active_and_enabled())
            guarded(log_, c, names[int(kind)], [&] { (c->*hook)(*sender); });
    }
}

}  // namespace bi
