#include "tools/contentgen/SpotKind.h"

#include <cmath>

namespace contentgen {

const char* spot_name(SpotKind kind) {
    static constexpr const char* names[] = {"wall",     "toilet", "car",          "chair",
                                            "footrest", "bed",    "diagonal_wall"};
    return names[size_t(kind)];
}

bool takes_primary(SpotKind kind, const BodyTexel& texel, float body_height) {
    const glm::vec3 p = texel.position / (body_height / 6);  // in bands
    auto even = [](float v) { return (int(std::floor(v)) & 1) == 0; };
    switch (kind) {
        case SpotKind::wall:
            return even(p.y);
        case SpotKind::diagonal_wall:
            return even(p.x + p.y);
        case SpotKind::footrest:
            return even(std::floor(p.x) + std::floor(p.y) + std::floor(p.z));
        case SpotKind::car:
            return p.y < 3;
        case SpotKind::bed:
            return texel.normal.z > 0;
        case SpotKind::chair:
            return texel.part == BodyPart::torso;
        case SpotKind::toilet:
            return p.y >= 3;
    }
    return false;
}

}  // namespace contentgen
