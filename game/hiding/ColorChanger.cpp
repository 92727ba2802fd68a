// A colour bucket: when created and when tapped, the bucket, the roller pictures and both paint
// tools take its colour.

#include "game/hiding/ColorChanger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintSphere.h"
#include "platform/ui/Image.h"

void ColorChanger::on_created() {
    ChangeColor();
}

void ColorChanger::ChangeColor() {
    if (bucket) bucket->color = color;
    for (const bi::Ref<bi::Image>& image : roller)
        if (image) image->color = color;
    if (paintSphere) paintSphere->color = color;
    if (paintDecal) paintDecal->color = color;
}

void ColorChanger::reflect(bi::TypeBuilder<ColorChanger>& t) {
    t.field("color", &ColorChanger::color);
    t.field("bucket", &ColorChanger::bucket);
    t.field("roller", &ColorChanger::roller);
    t.field("paintSphere", &ColorChanger::paintSphere);
    t.field("paintDecal", &ColorChanger::paintDecal);
    t.method("ChangeColor", &ColorChanger::ChangeColor);
}
