#pragma once
// A render target: RGBA pixels at 8 bits per channel, row by row from the bottom-left, like
// Texture2D. Headless, the copies the graphics processor would make run on the CPU: a copy
// between equal sizes is a byte copy, other sizes are resampled with nearest or bilinear
// sampling (texel centres aligned, edges clamped). `read_into` brings the pixels back into a
// Texture2D at 8 bits per channel, as a read-back from the graphics processor does.

#include <cstdint>
#include <vector>

namespace bi {

class Texture2D;

enum class Sampling { nearest, bilinear };

class RenderTexture {
public:
    // The depth buffer's bits (0, 16, 24 or 32) are kept for the window; headless there is none.
    RenderTexture(int width, int height, int depth_bits = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    int depth_bits() const { return depth_bits_; }
    // Starts cleared to transparent black.
    const std::vector<uint8_t>& rgba() const { return rgba_; }

    void copy_from(const Texture2D& source, Sampling sampling = Sampling::bilinear);
    void copy_from(const RenderTexture& source, Sampling sampling = Sampling::bilinear);
    // Writes this target's whole rectangle into `destination` from its bottom-left corner,
    // cut to whichever is smaller. The caller applies the texture, as after any pixel write.
    void read_into(Texture2D& destination) const;

    uint64_t version() const { return version_; }

private:
    void copy_pixels(const uint8_t* source, int width, int height, Sampling sampling);

    int width_, height_, depth_bits_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};

}  // namespace bi
