#pragma once
// A 2D texture held in memory at 8 bits per channel. Pixels read and write as four floats in
// 0..1 (byte b reads as exactly b / 255), row by row from the bottom-left. `apply` marks the
// pixels as final for this change so the window uploads them; `version` tells it when.
//
// A deferred texture knows its size at once and makes its pixels (decodes its file) only when
// something first reads or writes them, once, on whichever thread asks first: most textures a
// scene names (the masks of looks not worn, of other levels) are never needed in a run.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace bi {

// The 32-bit layouts; all are kept as RGBA in memory and differ only in how raw bytes are
// exchanged with `raw_bytes`/`set_raw_bytes`.
enum class TextureFormat { RGBA32, ARGB32, BGRA32 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipmaps = false);
    // A copy has its own pixels (made from the original's first, if deferred).
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    Texture2D(Texture2D&&) noexcept = default;
    Texture2D& operator=(Texture2D&&) noexcept = default;

    // Writes width*height RGBA pixels, bottom row first, into `rgba` (already sized); false with
    // the reason.
    using PixelSource = std::function<bool(uint8_t* rgba, std::string& why)>;
    static std::shared_ptr<Texture2D> deferred(int width, int height, PixelSource source);
    // Why a deferred texture's pixels could not be made (they are then opaque white); empty while
    // they are not made yet or were made.
    std::string pixel_failure() const;
    bool pixels_made() const {
        return !deferred_ || deferred_->made.load(std::memory_order_acquire);
    }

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
    const std::vector<uint8_t>& rgba() const {
        need_pixels();
        return rgba_;
    }
    std::vector<uint8_t>& rgba_mut() {
        need_pixels();
        return rgba_;
    }
    // Bytes in this texture's own format.
    std::vector<uint8_t> raw_bytes() const;
    bool set_raw_bytes(const std::vector<uint8_t>& bytes);

    void apply() { ++version_; }
    uint64_t version() const { return version_; }

    static uint8_t to_byte(float v);
    static float to_float(uint8_t b) { return float(b) / 255.f; }

private:
    struct Deferred {
        std::once_flag once;
        PixelSource source;  // dropped once used, with the file bytes it holds
        std::string failure;
        std::atomic<bool> made{false};
    };
    void need_pixels() const {
        if (!pixels_made()) make_pixels();
    }
    void make_pixels() const;

    int width_, height_;
    TextureFormat format_;
    bool mipmaps_;
    mutable std::vector<uint8_t> rgba_;
    std::shared_ptr<Deferred> deferred_;  // only for deferred textures; never shared by two
    uint64_t version_ = 1;
};

}  // namespace bi
