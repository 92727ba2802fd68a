#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/physics/Collider.h"

namespace bi {

namespace {

bool key_less(uint64_t lo, uint64_t hi, uint64_t other_lo, uint64_t other_hi) {
    return lo != other_lo ? lo < other_lo : hi < other_hi;
}

}  // namespace

const TriggerTracker::Touch* TriggerTracker::find(uint64_t lo, uint64_t hi) const {
    auto it = std::lower_bound(touches_.begin(), touches_.end(), std::pair(lo, hi),
                               [](const Touch& t, const auto& key) {
                                   return key_less(t.lo, t.hi, key.first, key.second);
                               });
    return it != touches_.end() && it->lo == lo && it->hi == hi && !it->ended ? &*it : nullptr;
}

void TriggerTracker::update(std::vector<Pair>& now) {
    settle();
    std::sort(now.begin(), now.end(),
              [](const Pair& x, const Pair& y) { return key_less(x.lo, x.hi, y.lo, y.hi); });
    leaving_.clear();
    // Most steps the same pairs touch as in the last one: nothing begins, nothing moves.
    const bool same_pairs =
        std::equal(touches_.begin(), touches_.end(), now.begin(), now.end(),
                   [](const Touch& t, const Pair& p) { return t.lo == p.lo && t.hi == p.hi; });
    if (same_pairs) {
        for (Touch& t : touches_) t.began = false;
        return;
    }
    next_.clear();
    size_t i = 0, j = 0;
    while (i < touches_.size() || j < now.size()) {
        const bool old_only =
            j == now.size() ||
            (i < touches_.size() && key_less(touches_[i].lo, touches_[i].hi, now[j].lo, now[j].hi));
        const bool new_only =
            !old_only && (i == touches_.size() ||
                          key_less(now[j].lo, now[j].hi, touches_[i].lo, touches_[i].hi));
        if (old_only) {
            leaving_.push_back(std::move(touches_[i++]));
        } else if (new_only) {
            const Pair& p = now[j++];
            next_.push_back({.lo = p.lo, .hi = p.hi, .a = p.a, .b = p.b, .began = true});
        } else {
            next_.push_back(std::move(touches_[i++]));
            next_.back().began = false;
            ++j;
        }
    }
    touches_.swap(next_);
}

void TriggerTracker::deliver() {
    // Leaves first, then enters, then stays; pair order within each. Hooks may end pairs (drop)
    // while this runs: an enter or stay goes only to a pair that still touches, checked again
    // before each side, and a side hears a leave only after its enter.
    ++delivering_;
    for (const Touch& t : leaving_) {
        send(t.a, t.b, Kind::leave);
        send(t.b, t.a, Kind::leave);
    }
    deliver_touching(Kind::enter);
    deliver_touching(Kind::stay);
    --delivering_;
    leaving_.clear();
    settle();
}

void TriggerTracker::deliver_touching(Kind kind) {
    // By index: touches_ neither grows nor shrinks while events are out.
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.began != (kind == Kind::enter)) continue;
        for (int side = 0; side < 2 && !t.ended; ++side) {
            if (kind == Kind::enter) (side == 0 ? t.a_entered : t.b_entered) = true;
            send(side == 0 ? t.a : t.b, side == 0 ? t.b : t.a, kind);
        }
    }
}

void TriggerTracker::drop(uint64_t id, bool own_side_hears) {
    std::vector<size_t> ended;
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.ended || (t.lo != id && t.hi != id)) continue;
        t.ended = any_ended_ = true;
        ended.push_back(i);
    }
    ++delivering_;
    for (size_t i : ended) {
        const Touch& t = touches_[i];
        const bool a_is_own = t.lo == id;
        if (t.a_entered && (own_side_hears || !a_is_own)) send(t.a, t.b, Kind::leave);
        if (t.b_entered && (own_side_hears || a_is_own)) send(t.b, t.a, Kind::leave);
    }
    --delivering_;
    settle();
}

void TriggerTracker::settle() {
    if (!any_ended_ || delivering_ > 0) return;
    std::erase_if(touches_, [](const Touch& t) { return t.ended; });
    any_ended_ = false;
}

void TriggerTracker::send(const Ref<Collider>& to, const Ref<Collider>& other, Kind kind) {
    static constexpr Hook hooks[] = {&Component::on_trigger_leave, &Component::on_trigger_enter,
                                     &Component::on_trigger_stay};
    static constexpr std::string_view names[] = {"on_trigger_leave", "on_trigger_enter",
                                                 "on_trigger_stay"};
    // Most components (renderers, the collider itself) keep the empty hook: they are passed
    // over. A type that was never registered is called, as the frame hooks are.
    static constexpr bool TypeInfo::*overrides[] = {
        &TypeInfo::has_trigger_leave, &TypeInfo::has_trigger_enter, &TypeInfo::has_trigger_stay};
    const Hook hook = hooks[int(kind)];
    const bool TypeInfo::*overridden = overrides[int(kind)];
    const auto hears = [overridden](const Component& c) {
        const TypeInfo* type = c.type_info();
        return c.is_active_and_enabled() && (!type || type->*overridden);
    };
    // By index over what exists now: hooks may add components or destroy either object, which
    // takes its colliders with it. Between two calls nothing runs, so the components that do not
    // hear the hook are passed over in one go.
    for (size_t i = 0;; ++i) {
        Collider* receiver = to.get();
        Collider* sender = other.get();
        if (!receiver || !sender) return;
        const auto& components = receiver->game_object().components();
        while (i < components.size() && !hears(*components[i])) ++i;
        if (i >= components.size()) return;
        Component* c = components[i].get();
        guarded(log_, c, names[int(kind)], [&] { (c->*hook)(*sender); });
    }
}

}  // namespace bi
