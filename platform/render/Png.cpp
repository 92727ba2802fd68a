#include "platform/render/Png.h"

#include <png.h>

#include <fstream>
#include <iterator>

#include "platform/render/Texture2D.h"

namespace bi {

namespace {
// Larger images would not fit a phone's texture units; refusing them keeps a bad file from
// asking for gigabytes.
constexpr png_uint_32 max_side = 16384;

// A negative stride tells libpng the buffer holds the bottom row first.
png_int_32 bottom_up_stride(int width) { return -png_int_32(width) * 4; }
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
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) {
        why = std::string("cannot encode PNG: ") + image.message;
        return false;
    }
    bytes.resize(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, nullptr)) {
        why = std::string("cannot encode PNG: ") + image.message;
        return false;
    }
    bytes.resize(size);
    return true;
}

std::shared_ptr<Texture2D> decode_png(const uint8_t* bytes, size_t size, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        why = std::string("not a readable PNG: ") + image.message;
        return nullptr;
    }
    if (image.width > max_side || image.height > max_side) {
        png_image_free(&image);
        why = "PNG is " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", larger than " +
              std::to_string(max_side) + " on a side";
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture2D>(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, texture->rgba_mut().data(), bottom_up_stride(texture->width()),
                               nullptr)) {
        why = std::string("broken PNG: ") + image.message;
        return nullptr;
    }
    return texture;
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read " + file.string();
        return nullptr;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto texture = decode_png(bytes.data(), bytes.size(), why);
    if (texture) texture->name = file.stem().string();
    return texture;
}

}  // namespace bi
