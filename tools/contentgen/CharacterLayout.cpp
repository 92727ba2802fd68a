/*
 * Finds which body region owns a texel by scanning the region rectangles; texels in the gutters
 * and the border belong to none.
 */
#include "tools/contentgen/CharacterLayout.h"

namespace contentgen::layout {

std::optional<BodyRegion> region_at(int x, int y) {
    for (const RegionInfo& r : regions)
        if (r.rect.contains(x, y)) return r.region;
    return std::nullopt;
}

}  // namespace contentgen::layout
