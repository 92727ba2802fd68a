#pragma once
// How a label's words fall into its rectangle: lines broken at spaces (and at '\n') to fit the
// rectangle's width, and, with best fit, the largest size from the label's own down to its
// smallest at which the lines fit the rectangle's height too. Sizes and boxes are in one unit
// (pixels when drawn); the measure says how wide a line is and how far apart lines sit, so the
// window lays out with its font and a test or a headless run with estimated advances.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace bi {

class Text;

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual float line_width(std::string_view line, int size, bool bold) = 0;
    virtual float line_height(int size, bool bold) = 0;
};

// Average advances of the sans-serif faces we ship; no font is read.
class EstimatedTextMeasure : public TextMeasure {
public:
    float line_width(std::string_view line, int size, bool bold) override;
    float line_height(int size, bool bold) override;
};

struct TextLayout {
    int size = 0;                    // the size chosen
    std::vector<std::string> lines;  // as drawn, top first
    glm::vec2 extent{0};             // the widest line and the lines' height
    bool fits = true;                // the lines lie inside the box

    std::string joined() const;  // the lines with '\n' between them
};

// The label's text (or `text` in the label's style) laid out in `box`, its font size times
// `scale` (units per canvas unit).
TextLayout layout_text(const Text& label, glm::vec2 box, float scale, TextMeasure& measure);
TextLayout layout_text(const Text& label, std::string_view text, glm::vec2 box, float scale,
                       TextMeasure& measure);

}  // namespace bi
