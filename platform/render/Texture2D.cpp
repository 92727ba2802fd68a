/*
 * Stores pixels as RGBA bytes and converts them to float colours or to the texture's own byte
 * order on request. Pixel access goes through need_pixels first, so a deferred texture fills its
 * buffer before anything is read or written; a write made earlier would be lost when the source
 * ran. The writing methods leave the version alone, so a change is announced only by a later call
 * to apply.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace bi {

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      mipmaps_(mipmaps),
      rgba_(size_t(width_) * size_t(height_) * 4, 255) {}

// Calling other.rgba() makes a deferred original's pixels first. deferred_ stays empty here, so
// the copy is an ordinary texture.
Texture2D::Texture2D(const Texture2D& other)
    : name(other.name),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      mipmaps_(other.mipmaps_),
      rgba_(other.rgba()),
      version_(other.version_) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    // Copies into a temporary, then move-assigns it, so this texture changes only once the copy is
    // complete.
    if (this != &other) *this = Texture2D(other);
    return *this;
}

std::shared_ptr<Texture2D> Texture2D::deferred(int width, int height, PixelSource source) {
    auto texture = std::make_shared<Texture2D>(0, 0);
    texture->width_ = std::max(1, width);
    texture->height_ = std::max(1, height);
    // Drops the constructor's single pixel, so no memory for the full size is taken until
    // make_pixels runs.
    texture->rgba_.clear();
    texture->deferred_ = std::make_shared<Deferred>();
    texture->deferred_->source = std::move(source);
    return texture;
}

void Texture2D::make_pixels() const {
    // Threads that arrive while the pixels are being made wait here until they are finished.
    std::call_once(deferred_->once, [this] {
        rgba_.assign(size_t(width_) * size_t(height_) * 4, 255);
        std::string why;
        if (!deferred_->source(rgba_.data(), why)) {
            // A source that failed may have written part of the image, so the white is laid down
            // again.
            std::fill(rgba_.begin(), rgba_.end(), uint8_t(255));
            deferred_->failure = why.empty() ? "the pixels could not be made" : why;
        }
        deferred_->source = nullptr;
        // Stored last: a thread whose acquire load sees true also sees the finished pixels and the
        // failure text.
        deferred_->made.store(true, std::memory_order_release);
    });
}

std::string Texture2D::pixel_failure() const {
    return pixels_made() && deferred_ ? deferred_->failure : std::string();
}

uint8_t Texture2D::to_byte(float v) {
    // Rounding rather than truncating lets a byte survive the trip through to_float and back; 0.5
    // becomes 127.5 and then 128.
    return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

Color Texture2D::get_pixel(int x, int y) const {
    need_pixels();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {to_float(p[0]), to_float(p[1]), to_float(p[2]), to_float(p[3])};
}

void Texture2D::set_pixel(int x, int y, const Color& c) {
    need_pixels();
    // Unlike a read, which clamps, a write outside the texture is dropped.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    for (int i = 0; i < 4; ++i) p[i] = to_byte(c[i]);
}

std::vector<Color> Texture2D::get_pixels() const {
    need_pixels();
    std::vector<Color> out(size_t(width_) * size_t(height_));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {to_float(rgba_[i * 4]), to_float(rgba_[i * 4 + 1]), to_float(rgba_[i * 4 + 2]),
                  to_float(rgba_[i * 4 + 3])};
    return out;
}

void Texture2D::set_pixels(const std::vector<Color>& pixels) {
    need_pixels();
    // A short list leaves the remaining pixels as they were; extra values are ignored.
    const size_t n = std::min(pixels.size(), size_t(width_) * size_t(height_));
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) rgba_[i * 4 + size_t(k)] = to_byte(pixels[i][k]);
}

void Texture2D::fill(const Color& c) {
    need_pixels();
    const uint8_t b[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    for (size_t i = 0; i < rgba_.size(); i += 4) std::copy(b, b + 4, &rgba_[i]);
}

namespace {
// Where each of R, G, B, A sits within a pixel of the format.
constexpr int channel_place(TextureFormat f, int channel) {
    // R, G, B, A land at bytes 1, 2, 3, 0 in ARGB32 and at 2, 1, 0, 3 in BGRA32.
    switch (f) {
        case TextureFormat::RGBA32:
            return channel;
        case TextureFormat::ARGB32:
            return (channel + 1) % 4;
        case TextureFormat::BGRA32:
            return channel == 3 ? 3 : 2 - channel;
    }
    return channel;
}
}  // namespace

std::vector<uint8_t> Texture2D::raw_bytes() const {
    need_pixels();
    std::vector<uint8_t> out(rgba_.size());
    for (size_t i = 0; i < rgba_.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            out[i + size_t(channel_place(format_, c))] = rgba_[i + size_t(c)];
    return out;
}

bool Texture2D::set_raw_bytes(const std::vector<uint8_t>& bytes) {
    need_pixels();
    // A wrong length is refused before any pixel changes.
    if (bytes.size() != rgba_.size()) return false;
    for (size_t i = 0; i < rgba_.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            rgba_[i + size_t(c)] = bytes[i + size_t(channel_place(format_, c))];
    return true;
}

}  // namespace bi
