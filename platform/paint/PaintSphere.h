#pragma once
// A round brush (the roller): paints the texels whose surface lies within `radius` of the point,
// in 3D, whichever way the surface faces.

#include "platform/paint/PaintBrush.h"

namespace bi {

class PaintSphere : public PaintBrush {
public:
    bool paint(const glm::vec3& world_point) override;
    static void reflect(TypeBuilder<PaintSphere>& t);
};

}  // namespace bi
