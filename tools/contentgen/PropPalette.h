#pragma once
// The props' shared palette: sixteen 16 x 16 swatches in one 64 x 64 texture. A prop part
// samples the middle of its swatch, so it is flat-coloured and every prop names one picture.

#include <string>

#include "tools/contentgen/MeshKit.h"
#include "tools/contentgen/Palette.h"

namespace contentgen {

enum class Swatch {
    white,
    light_grey,
    metal,
    rubber,
    black,
    gold,
    dark_gold,
    wood,
    navy,
    skin,
    red,
    blue,
    green,
    yellow,
    glass,
    cap
};

inline const std::string prop_palette = "textures/props/palette.png";

Surface paint(Swatch s);
Rgba swatch_color(Swatch s);

}  // namespace contentgen
