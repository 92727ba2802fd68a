#pragma once
// A projected brush (the spray can): paints along a direction, through a cylinder of `radius`
// around the line through the point, reaching `depth` in front of and behind the point. Texels
// whose surface faces away from the spray (normal along the direction) are left alone, so a
// spray never goes through to the far side of an object.

#include "platform/paint/PaintBrush.h"

namespace bi {

class PaintDecal : public PaintBrush {
public:
    float depth = 0.25f;  // world units along the direction, each side of the point

    // Sprays along the object's forward (+z).
    bool paint(const glm::vec3& world_point) override;
    bool paint(const glm::vec3& world_point, const glm::vec3& direction);
    static void reflect(TypeBuilder<PaintDecal>& t);
};

}  // namespace bi
