#pragma once
// A line (or lines) of text in the object's rectangle. The window renders the glyphs; this holds
// what to show and offers a rough width for layout.

#include <string>

#include "platform/ui/Graphic.h"

namespace bi {

enum class TextAlignment {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right,
};

class Text : public Graphic {
public:
    std::string text;
    int font_size = 14;  // canvas units
    TextAlignment alignment = TextAlignment::upper_left;
    bool bold = false;

    // Width of the widest line in canvas units, from average glyph advances (no font is read).
    float estimated_width() const;

    static void reflect(TypeBuilder<Text>& t);
};

}  // namespace bi
