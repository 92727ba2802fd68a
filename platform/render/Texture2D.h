#pragma once
// A 2D texture held in memory at 8 bits per channel. Pixels read and write as four floats in
// 0..1 (byte b reads as exactly b / 255), row by row from the bottom-left. `apply` marks the
// pixels as final for this change so the window uploads them; `version` tells it when.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace bi {

// The 32-bit layouts; all are kept as RGBA in memory and differ only in how raw bytes are
// exchanged with `raw_bytes`/`set_raw_bytes`.
enum class TextureFormat { RGBA32, ARGB32, BGRA32 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }

    Color get_pixel(int x, int y) const;  // clamped to the edges
    void set_pixel(int x, int y, const Color& c);
    std::vector<Color> get_pixels() const;
    void set_pixels(const std::vector<Color>& pixels);  // width*height values
    void fill(const Color& c);

    // RGBA bytes, 4 per pixel, row by row from the bottom-left: the fast path for kernels.
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    std::vector<uint8_t>& rgba_mut() { return rgba_; }
    // Bytes in this texture's own format.
    std::vector<uint8_t> raw_bytes() const;
    bool set_raw_bytes(const std::vector<uint8_t>& bytes);

    void apply() { ++version_; }
    uint64_t version() const { return version_; }

    static uint8_t to_byte(float v);
    static float to_float(uint8_t b) { return float(b) / 255.f; }

private:
    int width_, height_;
    TextureFormat format_;
    bool mipmaps_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};

}  // namespace bi
