#pragma once
// Text in the object's rectangle. The window renders the glyphs; this holds what to show and how
// it fits: lines wrap at spaces to the rectangle's width, and with best fit the size shrinks
// (down to `min_font_size`, by default half the size) until the lines fit its height too
// (TextLayout.h). An outline rings the glyphs for text drawn over the world.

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
    bool wrap = true;
    bool best_fit = true;
    int min_font_size = 0;      // 0: half of font_size
    Color outline{0, 0, 0, 0};  // drawn round the glyphs when not clear

    int smallest_size() const { return min_font_size > 0 ? min_font_size : (font_size + 1) / 2; }

    // Width of the widest line in canvas units, from average glyph advances (no font is read).
    float estimated_width() const;

    static void reflect(TypeBuilder<Text>& t);
};

}  // namespace bi
