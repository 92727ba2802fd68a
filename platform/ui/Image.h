#pragma once
// A rectangle showing a sprite (a shared texture) tinted by the colour, or the plain colour when
// there is no sprite. A filled image shows only part of itself: `fill_amount` of it, growing
// horizontally, vertically or around its centre, from `fill_origin`:
//   horizontal  0 left, 1 right
//   vertical    0 bottom, 1 top
//   radial360   0 bottom, 1 right, 2 top, 3 left; clockwise unless `fill_clockwise` is off

#include <memory>

#include "platform/ui/Graphic.h"

namespace bi {

class Texture2D;

enum class ImageType { simple, filled };
enum class FillMethod { horizontal, vertical, radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Texture2D> sprite;
    ImageType type = ImageType::simple;
    FillMethod fill_method = FillMethod::horizontal;
    int fill_origin = 0;
    bool fill_clockwise = true;

    float fill_amount() const;  // within 0..1, whatever was stored
    void set_fill_amount(float amount) { fill_amount_ = amount; }

    static void reflect(TypeBuilder<Image>& t);

private:
    float fill_amount_ = 1;
};

}  // namespace bi
