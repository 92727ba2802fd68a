// The level's spots: gathered from the holder's active children each time it is enabled, in child
// order; a free one handed out uniformly at random, or none when every spot is disabled or taken.

#include "game/hiding/HidingSpotHolder.h"

#include "game/hiding/HidingSpot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

void HidingSpotHolder::on_created() {
    Instance = this;
}

void HidingSpotHolder::on_enabled() {
    // When the holder is enabled because its level was switched on, its children are not yet
    // marked active in the hierarchy: the spots shown are those active themselves up to here.
    const auto shown_below_holder = [this](const HidingSpot& spot) {
        for (const bi::Transform* t = &spot.transform(); t && t != &transform(); t = t->parent())
            if (!t->game_object().active_self()) return false;
        return true;
    };
    spots.clear();
    for (HidingSpot* spot : game_object().get_components_in_children<HidingSpot>(true))
        if (shown_below_holder(*spot)) spots.emplace_back(spot);
}

HidingSpot* HidingSpotHolder::GetEmptyAndAvailableSpot() {
    std::vector<HidingSpot*> free;
    for (const bi::Ref<HidingSpot>& spot : spots)
        if (spot && spot->isEnabled && spot->isAvailable) free.push_back(spot.get());
    if (free.empty()) return nullptr;
    return free[size_t(engine().random().range(0, int(free.size())))];
}

HidingSpot* HidingSpotHolder::GetRandomSpot() {
    if (spots.empty()) return nullptr;
    return spots[size_t(engine().random().range(0, int(spots.size())))].get();
}

void HidingSpotHolder::reflect(bi::TypeBuilder<HidingSpotHolder>&) {}
