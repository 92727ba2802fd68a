#pragma once
// A colour bucket button: its action gives the bucket, the roller pictures, the paint sphere and
// the paint decal its colour (set by the level).

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bi {
class Image;
class PaintDecal;
class PaintSphere;
template <class T>
class TypeBuilder;
}  // namespace bi

class ColorChanger : public bi::Component {
public:
    bi::Color color = bi::colors::white;

    void ChangeColor();

    void on_created() override;

    static void reflect(bi::TypeBuilder<ColorChanger>& t);

private:
    bi::Ref<bi::Image> bucket;
    std::vector<bi::Ref<bi::Image>> roller;
    bi::Ref<bi::PaintSphere> paintSphere;
    bi::Ref<bi::PaintDecal> paintDecal;
};
