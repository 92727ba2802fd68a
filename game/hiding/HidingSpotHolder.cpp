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
    spots.clear();
    for (HidingSpot* spot : game_object().get_components_in_children<HidingSpot>())
        spots.emplace_back(spot);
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
