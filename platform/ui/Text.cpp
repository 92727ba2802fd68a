#include "platform/ui/Text.h"

#include <algorithm>
#include <iterator>

#include "platform/core/ComponentRegistry.h"

namespace bi {

template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* const names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                  "middleLeft", "middleCenter", "middleRight",
                                                  "lowerLeft",  "lowerCenter",  "lowerRight"};
    static constexpr size_t count = std::size(names);
};

float Text::estimated_width() const {
    // Advances as fractions of the font size, typical of the sans-serif faces we ship.
    constexpr float space_advance = 0.28f, glyph_advance = 0.55f, bold_widening = 1.06f;
    float widest = 0, line = 0;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte & 0xC0) == 0x80) continue;  // inside a UTF-8 code point
        if (ch == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += ch == ' ' ? space_advance : glyph_advance;
    }
    widest = std::max(widest, line);
    return widest * float(font_size) * (bold ? bold_widening : 1.f);
}

void Text::reflect(TypeBuilder<Text>& t) {
    t.inherit<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::font_size);
    t.field("alignment", &Text::alignment);
    t.field("bold", &Text::bold);
}

}  // namespace bi
