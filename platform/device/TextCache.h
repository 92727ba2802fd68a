#pragma once
// Text drawn with the bundled DejaVu Sans (content/fonts/) through SDL2_ttf: each string is
// rendered once, white on clear, into a texture kept by text, pixel size, weight and line
// alignment, and tinted when drawn. Strings not drawn for `keep_frames` frames are freed, so a
// clock that changes every second does not pile up textures.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "platform/ui/TextLayout.h"

struct _TTF_Font;

namespace bi {

class Log;

enum class LineAlign { left, center, right };

struct TextImage {
    uint32_t texture = 0;
    glm::ivec2 size{0};  // pixels; rows are stored top first
};

// Measuring needs no GL context (SDL_ttf alone), so layout can be checked without a window.
class TextCache : public TextMeasure {
public:
    static constexpr uint64_t keep_frames = 120;

    // A missing font is one logged line; text then draws nothing.
    TextCache(const std::filesystem::path& fonts_folder, Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const { return regular_path_.size() && bold_path_.size(); }
    // The string's texture, or nullptr for empty text or when it cannot be rendered. Lines are
    // split at '\n' and aligned within the widest.
    const TextImage* get(std::string_view text, int pixel_size, bool bold,
                         LineAlign align = LineAlign::left);
    // With the font the strings are drawn in; 0 while there is none.
    float line_width(std::string_view line, int pixel_size, bool bold) override;
    float line_height(int pixel_size, bool bold) override;
    // Frees strings not used for `keep_frames` frames.
    void end_frame();

    size_t size() const { return strings_.size(); }

private:
    struct Entry {
        TextImage image;
        uint64_t last_used = 0;
    };
    _TTF_Font* font(int pixel_size, bool bold);

    Log& log_;
    std::string regular_path_, bold_path_;
    bool initialised_ = false;
    bool font_failed_ = false;  // logged once
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> strings_;
    uint64_t frame_ = 0;
};

}  // namespace bi
