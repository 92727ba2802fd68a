/*
 * Bounds the stored fill fraction when it is read, and registers the image's fields with name
 * tables for its two enums.
 */
#include "platform/ui/Image.h"

#include <iterator>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Texture2D.h"

namespace bi {

template <>
struct EnumNames<ImageType> {
    // The names carry no values, so their order has to match the enumerators of ImageType.
    static constexpr const char* const names[] = {"simple", "filled"};
    static constexpr size_t count = std::size(names);
};

template <>
struct EnumNames<FillMethod> {
    static constexpr const char* const names[] = {"horizontal", "vertical", "radial360"};
    static constexpr size_t count = std::size(names);
};

float Image::fill_amount() const {
    // Written so that NaN reads as empty.
    return fill_amount_ > 0 ? (fill_amount_ < 1 ? fill_amount_ : 1) : 0;
}

void Image::reflect(TypeBuilder<Image>& t) {
    t.inherit<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("imageType", &Image::type);
    t.field("fillMethod", &Image::fill_method);
    t.field("fillOrigin", &Image::fill_origin);
    t.field("fillClockwise", &Image::fill_clockwise);
    // This registers the raw member, so a value outside the range can be stored: 1.7 then reads as
    // 1 and -0.2 as 0.
    t.field("fillAmount", &Image::fill_amount_);
}

}  // namespace bi
