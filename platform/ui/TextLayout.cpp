/*
 * Breaks text into lines for a box and picks the font size. layout_text() turns canvas sizes into
 * whole pixel sizes and tries the largest; if that does not fit and best fit is on, it searches
 * down to the smallest, calling lay_out_at() for each trial. Widths and heights come from the
 * TextMeasure passed in, so the same code works with real or estimated glyphs.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"

namespace bi {

namespace {

// A line may run this much past the box before it counts as leaving it: rounding of pixels.
constexpr float slack = 1.f;

// Empty parts are kept: "a  b" split at spaces gives "a", "" and "b", and an empty text gives one
// empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == at) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

TextLayout lay_out_at(const Text& text, std::string_view words, int size, glm::vec2 box,
                      TextMeasure& measure) {
    TextLayout out;
    out.size = size;
    for (std::string_view paragraph : split(words, '\n')) {
        std::string line;
        for (std::string_view word : split(paragraph, ' ')) {
            // The first word of a line is taken unmeasured, so a word wider than the box stays
            // whole and the layout reports that it does not fit. With wrap off, each word joins
            // the same line.
            if (!text.wrap || line.empty()) {
                if (!line.empty()) line += ' ';
                line += word;
                continue;
            }
            std::string longer = line + ' ' + std::string(word);
            if (measure.line_width(longer, size, text.bold) <= box.x + slack) {
                line = std::move(longer);
            } else {
                out.lines.push_back(std::move(line));
                line = std::string(word);
            }
        }
        out.lines.push_back(std::move(line));
    }
    for (const std::string& line : out.lines)
        out.extent.x = std::max(out.extent.x, measure.line_width(line, size, text.bold));
    out.extent.y = float(out.lines.size()) * measure.line_height(size, text.bold);
    // Width counts with wrap off too, so best fit also shrinks a single long line.
    out.fits = out.extent.x <= box.x + slack && out.extent.y <= box.y + slack;
    return out;
}

}  // namespace

// Adds one advance per code point: "Hi all" at size 10 is five glyphs and a space, (5 * 0.55 +
// 0.28) * 10 = 30.3, or about 32.1 in bold.
float EstimatedTextMeasure::line_width(std::string_view line, int size, bool bold) {
    constexpr float space_advance = 0.28f, glyph_advance = 0.55f, bold_widening = 1.06f;
    float width = 0;
    for (const char ch : line) {
        if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;  // inside a UTF-8 code point
        width += ch == ' ' ? space_advance : glyph_advance;
    }
    return width * float(size) * (bold ? bold_widening : 1.f);
}

float EstimatedTextMeasure::line_height(int size, bool) {
    return 1.17f * float(size);
}

std::string TextLayout::joined() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

TextLayout layout_text(const Text& label, glm::vec2 box, float scale, TextMeasure& measure) {
    return layout_text(label, label.text, box, scale, measure);
}

TextLayout layout_text(const Text& text, std::string_view words, glm::vec2 box, float scale,
                       TextMeasure& measure) {
    // A font size of 14 at scale 1.5 gives 21 pixels; the floor of 1 covers a tiny or zero scale.
    const int largest = std::max(1, int(std::lround(float(text.font_size) * scale)));
    TextLayout best = lay_out_at(text, words, largest, box, measure);
    if (best.fits || !text.best_fit) return best;
    // Capped at `largest`, since min_font_size may exceed font_size.
    const int smallest =
        std::clamp(int(std::lround(float(text.smallest_size()) * scale)), 1, largest);
    // Fitting only gets easier as the size falls: search for the largest size that fits.
    TextLayout at_smallest = lay_out_at(text, words, smallest, box, measure);
    // Text too long even at this size is returned as it is, with `fits` false, for the caller to
    // see.
    if (!at_smallest.fits) return at_smallest;
    // Throughout the search `fits` is a size that fitted and `fails` one that did not. If 13 is
    // the answer between 10 and 20, the trials are 15, 12, 13 and 14.
    int fits = smallest, fails = largest;
    best = std::move(at_smallest);
    while (fails - fits > 1) {
        const int mid = (fits + fails) / 2;
        TextLayout trial = lay_out_at(text, words, mid, box, measure);
        if (trial.fits) {
            fits = mid;
            // Kept along with its size, so the winning layout need not be computed again.
            best = std::move(trial);
        } else {
            fails = mid;
        }
    }
    return best;
}

}  // namespace bi
