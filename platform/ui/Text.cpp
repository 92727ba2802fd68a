/*
 * Estimates how wide a text runs without a font, and registers its fields with a name table for
 * the alignments.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <iterator>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/TextLayout.h"

namespace bi {

template <>
struct EnumNames<TextAlignment> {
    // Follows the enumerators of TextAlignment one for one, so a new alignment needs its name at
    // the same index.
    static constexpr const char* const names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                  "middleLeft", "middleCenter", "middleRight",
                                                  "lowerLeft",  "lowerCenter",  "lowerRight"};
    static constexpr size_t count = std::size(names);
};

// Breaks only at newlines, ignoring wrap and best fit, and measures at font_size itself, which is
// why the result is in canvas units.
float Text::estimated_width() const {
    EstimatedTextMeasure measure;
    float widest = 0;
    size_t start = 0;
    // Runs one step past the last character to close the final line: "ab\ncd" is measured at i = 2
    // and i = 5.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            widest =
                std::max(widest, measure.line_width(std::string_view(text).substr(start, i - start),
                                                    font_size, bold));
            start = i + 1;
        }
    return widest;
}

void Text::reflect(TypeBuilder<Text>& t) {
    t.inherit<Graphic>();
    t.field("text", &Text::text);
    t.field("fontSize", &Text::font_size);
    t.field("alignment", &Text::alignment);
    t.field("bold", &Text::bold);
    t.field("wrap", &Text::wrap);
    t.field("bestFit", &Text::best_fit);
    t.field("minFontSize", &Text::min_font_size);
    t.field("outline", &Text::outline);
}

}  // namespace bi
