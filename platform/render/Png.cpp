/*
 * Converts between PNG bytes and bottom-first RGBA textures through libpng's simplified
 * `png_image` interface. Reading takes two steps: the header is parsed and its size checked, and
 * only then are pixels decoded into a buffer of that size. The eager route runs both at once,
 * while the deferred one keeps the encoded bytes and repeats the header step when the pixels are
 * wanted. Failures come back as false, null or an empty optional, with the reason in `why`.
 */
#include "platform/render/Png.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/render/Texture2D.h"

namespace bi {

namespace {
// Larger images would not fit a phone's texture units; refusing them keeps a bad file from
// asking for gigabytes.
constexpr png_uint_32 max_side = 16384;

// A negative stride tells libpng the buffer holds the bottom row first.
png_int_32 bottom_up_stride(int width) {
    // Counted in bytes, four to a pixel: a width of 3 gives -12.
    return -png_int_32(width) * 4;
}

// Reads the header into `image` (which the caller frees) and refuses sizes past max_side.
bool begin_read(png_image& image, const uint8_t* bytes, size_t size, std::string& why) {
    // Callers pass an uninitialised struct; clearing it leaves no stale pointer for
    // `png_image_free` to follow if the read fails.
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        why = std::string("not a readable PNG: ") + image.message;
        return false;
    }
    if (image.width > max_side || image.height > max_side) {
        why = "PNG is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
              ", larger than " + std::to_string(max_side) + " on a side";
        return false;
    }
    // Set after the header read, which stores the file's own format here; libpng then converts
    // whatever the file holds to four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    return true;
}

// Decodes the image begun in `image` (and frees it) into width x height RGBA pixels.
bool finish_read(png_image& image, uint8_t* rgba, std::string& why) {
    if (!png_image_finish_read(&image, nullptr, rgba, bottom_up_stride(int(image.width)),
                               nullptr)) {
        why = std::string("broken PNG: ") + image.message;
        return false;
    }
    return true;
}

// Every chunk after the signature lies within the file and the last is IEND.
bool chunks_complete(const std::vector<uint8_t>& bytes, std::string& why) {
    // Skips the 8-byte signature, which `begin_read` has already checked.
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        // A chunk is a big-endian data length, a 4-byte type, the data and a 4-byte CRC, so 12
        // bytes surround the data. A 13-byte IHDR at 8 puts the next chunk at 33.
        const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 |
                              size_t(bytes[at + 2]) << 8 | size_t(bytes[at + 3]);
        // The loop condition keeps this subtraction from wrapping. Only the layout is checked
        // here, so damaged pixel data shows up at decoding.
        if (length > bytes.size() - at - 12) break;
        if (std::equal(&bytes[at + 4], &bytes[at + 8], "IEND")) return true;
        at += 12 + length;
    }
    why = "broken PNG: cut short";
    return false;
}

std::optional<std::vector<uint8_t>> read_file(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes;
    if (in) {
        // Opened at the end, so the position is the file's size.
        bytes.resize(size_t(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    if (!in) {
        why = "cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

bool encode_png(const Texture2D& texture, std::vector<uint8_t>& bytes, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(texture.width());
    image.height = png_uint_32(texture.height());
    image.format = PNG_FORMAT_RGBA;
    const void* pixels = texture.rgba().data();
    const png_int_32 stride = bottom_up_stride(texture.width());
    png_alloc_size_t size = 0;
    // With no buffer given, this call only reports the size needed.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) {
        why = std::string("cannot encode PNG: ") + image.message;
        return false;
    }
    bytes.resize(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr)) {
        why = std::string("cannot encode PNG: ") + image.message;
        return false;
    }
    // The second call sets `size` to the bytes actually written.
    bytes.resize(size);
    return true;
}

std::shared_ptr<Texture2D> decode_png(const uint8_t* bytes, size_t size, std::string& why) {
    png_image image;
    if (!begin_read(image, bytes, size, why)) {
        // A size refusal leaves libpng's read state allocated, so it is freed here too.
        png_image_free(&image);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(int(image.width), int(image.height));
    return finish_read(image, texture->rgba_mut().data(), why) ? texture : nullptr;
}

bool write_png_file(const Texture2D& texture, const std::filesystem::path& file, std::string& why) {
    std::vector<uint8_t> bytes;
    if (!encode_png(texture, bytes, why)) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::shared_ptr<Texture2D> read_png_file(const std::filesystem::path& file, std::string& why) {
    const auto bytes = read_file(file, why);
    if (!bytes) return nullptr;
    auto texture = decode_png(bytes->data(), bytes->size(), why);
    if (texture) texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<Texture2D> open_png_file(const std::filesystem::path& file, std::string& why) {
    auto bytes = read_file(file, why);
    if (!bytes) return nullptr;
    png_image image;
    const bool readable = begin_read(image, bytes->data(), bytes->size(), why);
    // Frees only libpng's state; width and height stay readable below.
    png_image_free(&image);
    if (!readable || !chunks_complete(*bytes, why)) return nullptr;
    // The closure shares this buffer, so decoding later does not depend on the file still being
    // there.
    auto encoded = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    auto texture = Texture2D::deferred(
        int(image.width), int(image.height), [encoded](uint8_t* rgba, std::string& w) {
            png_image again;
            if (!begin_read(again, encoded->data(), encoded->size(), w)) {
                png_image_free(&again);
                return false;
            }
            return finish_read(again, rgba, w);
        });
    texture->name = file.stem().string();
    return texture;
}

}  // namespace bi
