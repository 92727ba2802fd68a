/*
 * Names the hiding spots and decides, one body texel at a time, whether it takes the primary
 * colour, comparing nothing but its height with the look's quartile cuts.
 */
#include "tools/contentgen/SpotKind.h"

namespace contentgen {

const char* spot_name(SpotKind kind) {
    // Indexed by the enum's value, so the order must follow SpotKind.
    static constexpr const char* names[] = {"wall",     "toilet", "car",          "chair",
                                            "footrest", "bed",    "diagonal_wall"};
    return names[size_t(kind)];
}

// A texel exactly on a cut counts as above it, so wall and bed are exact complements.
bool takes_primary(SpotKind kind, const BodyTexel& texel, const JudgedQuartiles& cuts) {
    const float y = texel.position.y;
    switch (kind) {
        case SpotKind::wall:
            return y >= cuts.upper;
        case SpotKind::diagonal_wall:
            return y >= cuts.lower;
        case SpotKind::footrest:
            return y < cuts.lower;
        case SpotKind::car:
            return y < cuts.middle;
        case SpotKind::bed:
            return y < cuts.upper;
        case SpotKind::chair:
            return y >= cuts.lower && y < cuts.upper;
        case SpotKind::toilet:
            return y >= cuts.middle;
    }
    return false;
}

}  // namespace contentgen
