#pragma once
// The level's hiding spots (the spots of its active children, gathered whenever it is enabled)
// and the hand-out of a free one at random.

#include <vector>

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class HidingSpot;

class HidingSpotHolder : public bi::Component {
public:
    static inline bi::Ref<HidingSpotHolder> Instance;

    // A spot that is enabled and available, drawn uniformly; nullptr when there is none (the
    // caller then wanders instead).
    HidingSpot* GetEmptyAndAvailableSpot();
    // Any spot, drawn uniformly; nullptr when the holder has none.
    HidingSpot* GetRandomSpot();
    const std::vector<bi::Ref<HidingSpot>>& Spots() const { return spots; }

    void on_created() override;
    void on_enabled() override;

    static void reflect(bi::TypeBuilder<HidingSpotHolder>& t);

private:
    std::vector<bi::Ref<HidingSpot>> spots;
};
