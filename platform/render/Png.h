#pragma once
// PNG files for textures (libpng). A PNG stores its rows top first and a Texture2D bottom first,
// so both directions flip the rows. Any PNG colour type and depth reads as 8-bit RGBA; writing
// always gives 8-bit RGBA, so an 8-bit texture survives a round trip unchanged.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bi {

class Texture2D;

// The PNG bytes of `texture`, or false with the reason.
bool encode_png(const Texture2D& texture, std::vector<uint8_t>& bytes, std::string& why);
// The texture a PNG holds, or nullptr with the reason.
std::shared_ptr<Texture2D> decode_png(const uint8_t* bytes, size_t size, std::string& why);

// Writes (replacing any earlier file) or reads a PNG file.
bool write_png_file(const Texture2D& texture, const std::filesystem::path& file, std::string& why);
std::shared_ptr<Texture2D> read_png_file(const std::filesystem::path& file, std::string& why);
// A deferred texture (Texture2D.h) of a PNG file: the file is read, its header and the layout of
// its chunks checked now (a file that is not a PNG, is too large or cut short is refused with
// the reason); its pixels are decoded when first used.
std::shared_ptr<Texture2D> open_png_file(const std::filesystem::path& file, std::string& why);

}  // namespace bi
