/*
 * Checks that pixels keep their exact bytes on the way through textures, PNG files and render
 * textures. Most tests start from a numbered pattern, send it through one conversion and compare
 * whole byte arrays, so a single wrong byte fails. Pixels are held as four bytes in RGBA order
 * with the bottom row first, while PNG rows run from the top, and several expected values rest on
 * that flip. The file tests work in folders of their own under the temporary directory and remove
 * them at the end.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/render/Png.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace bi {
namespace {

// Every pixel different, alpha included, so a swapped row, column or channel shows.
Texture2D numbered(int width, int height) {
    Texture2D t(width, height);
    // The cast wraps at 256. From one pixel to the next each channel grows by 4 * 37 + 1 = 149,
    // which is odd, so the first 256 pixels all differ. Without the i / 4 term the step would be
    // 148 and the pattern would repeat after 64 pixels.
    for (size_t i = 0; i < t.rgba().size(); ++i) t.rgba_mut()[i] = uint8_t(i * 37 + i / 4);
    return t;
}

// Row 0 is the bottom one, and y must be below the height.
std::vector<uint8_t> row_of(const Texture2D& t, int y) {
    const auto begin = t.rgba().begin() + std::ptrdiff_t(y) * t.width() * 4;
    return {begin, begin + t.width() * 4};
}

TEST(Texture2DBytes, EveryByteReadsAsItsShareOf255AndWritesBack) {
    Texture2D t(256, 1);
    for (int b = 0; b < 256; ++b)
        for (int k = 0; k < 4; ++k) t.rgba_mut()[size_t(b) * 4 + size_t(k)] = uint8_t(b);
    const std::vector<uint8_t> original = t.rgba();

    for (int b = 0; b < 256; ++b) {
        const Color c = t.get_pixel(b, 0);
        // Compared exactly, not nearly: get_pixel has to give the very float that dividing by 255
        // gives, or the round trips below could drift.
        ASSERT_EQ(c.r, float(b) / 255.f) << b;
        ASSERT_EQ(c.a, float(b) / 255.f) << b;
        ASSERT_EQ(Texture2D::to_byte(Texture2D::to_float(uint8_t(b))), b);
        t.set_pixel(b, 0, c);
    }
    EXPECT_EQ(t.rgba(), original) << "set_pixel of what get_pixel read";
    t.set_pixels(t.get_pixels());
    EXPECT_EQ(t.rgba(), original) << "set_pixels of what get_pixels read";
}

TEST(Texture2DBytes, RawBytesFollowTheFormatsByteOrder) {
    struct Case {
        TextureFormat format;
        std::vector<uint8_t> raw;  // of the pixel R=1, G=2, B=3, A=4
    } cases[] = {{TextureFormat::RGBA32, {1, 2, 3, 4}},
                 {TextureFormat::ARGB32, {4, 1, 2, 3}},
                 {TextureFormat::BGRA32, {3, 2, 1, 4}}};
    for (const Case& c : cases) {
        Texture2D t(1, 1, c.format);
        // The pixel store stays in RGBA order whatever the format; only raw_bytes and
        // set_raw_bytes reorder.
        t.rgba_mut() = {1, 2, 3, 4};
        EXPECT_EQ(t.raw_bytes(), c.raw) << int(c.format);
        Texture2D back(1, 1, c.format);
        ASSERT_TRUE(back.set_raw_bytes(c.raw));
        EXPECT_EQ(back.rgba(), (std::vector<uint8_t>{1, 2, 3, 4})) << int(c.format);
        EXPECT_FALSE(back.set_raw_bytes({1, 2, 3})) << "a wrong size is refused";
    }
}

TEST(PngFiles, RoundTripIsBitExactAndPngRowsRunTopDown) {
    const Texture2D original = numbered(5, 3);
    std::vector<uint8_t> bytes;
    std::string why;
    ASSERT_TRUE(encode_png(original, bytes, why)) << why;

    const auto decoded = decode_png(bytes.data(), bytes.size(), why);
    ASSERT_TRUE(decoded) << why;
    EXPECT_EQ(decoded->width(), 5);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_EQ(decoded->rgba(), original.rgba());

    // Read by libpng itself, top row first: the PNG's first row is the texture's top row.
    png_image image{};
    // libpng refuses an image struct whose version is not set.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    // Opening the image filled in the file's own format. Setting another one before the read is
    // finished asks libpng to convert to it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> top_down(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, here 5 * 4 = 20 bytes, which the slices below
    // count on.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, top_down.data(), 0, nullptr));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(
            std::vector<uint8_t>(top_down.begin() + row * 20, top_down.begin() + row * 20 + 20),
            row_of(original, 2 - row))
            << "PNG row " << row;
}

TEST(PngFiles, OtherColourTypesReadAsRgba) {
    const uint8_t gray_top_down[] = {0, 128, 255, 7};  // 2x2, top row first
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> bytes(1024);
    // Goes in as the room in the buffer and comes back as the number of bytes written, so only
    // that many are decoded.
    png_alloc_size_t size = bytes.size();
    ASSERT_TRUE(
        png_image_write_to_memory(&image, bytes.data(), &size, 0, gray_top_down, 0, nullptr));

    std::string why;
    const auto t = decode_png(bytes.data(), size_t(size), why);
    ASSERT_TRUE(t) << why;
    // The rows come out bottom first, so 255 and 7 lead and 0 and 128 follow. Each gray value is
    // copied to red, green and blue, and alpha becomes opaque.
    EXPECT_EQ(t->rgba(), (std::vector<uint8_t>{255, 255, 255, 255, 7, 7, 7, 255, 0, 0, 0, 255, 128,
                                               128, 128, 255}));
}

TEST(PngFiles, FilesRoundTripAndBadBytesGiveAReason) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "png_files";
    std::filesystem::create_directories(folder);
    const Texture2D original = numbered(4, 4);
    std::string why;
    ASSERT_TRUE(write_png_file(original, folder / "ImageTest.png", why)) << why;
    ASSERT_TRUE(write_png_file(numbered(4, 4), folder / "ImageTest.png", why))
        << "replaces the earlier file";
    const auto back = read_png_file(folder / "ImageTest.png", why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->rgba(), original.rgba());
    // The name is the file name without folder and extension.
    EXPECT_EQ(back->name, "ImageTest");

    // The folder does not exist, and writing reports that instead of creating it.
    EXPECT_FALSE(write_png_file(original, folder / "missing" / "x.png", why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    EXPECT_FALSE(read_png_file(folder / "none.png", why));
    EXPECT_NE(why.find("cannot read"), std::string::npos) << why;

    const uint8_t not_png[] = "GIF89a and then some";
    EXPECT_FALSE(decode_png(not_png, sizeof not_png, why));
    EXPECT_NE(why.find("not a readable PNG"), std::string::npos) << why;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encode_png(numbered(64, 64), bytes, why));
    // The signature and header survive, so this reaches a later failure than the bytes that are no
    // PNG at all.
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(decode_png(bytes.data(), bytes.size(), why)) << "cut in half";
    EXPECT_FALSE(why.empty());
    std::filesystem::remove_all(folder);
}

// Opened files know their size at once and decode on first use, to the bytes a plain read gives;
// a file cut short is refused when opened; pixels that cannot be decoded after all read as
// opaque white and say why.
TEST(PngFiles, OpenedFilesDecodeOnFirstUseToTheSameBytes) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "png_open";
    std::filesystem::create_directories(folder);
    const Texture2D original = numbered(33, 17);
    std::string why;
    ASSERT_TRUE(write_png_file(original, folder / "odd.png", why)) << why;
    const auto opened = open_png_file(folder / "odd.png", why);
    ASSERT_TRUE(opened) << why;
    EXPECT_EQ(opened->width(), 33);
    EXPECT_EQ(opened->height(), 17);
    EXPECT_EQ(opened->name, "odd");
    // Size and name were read above without decoding, so this check must come before anything that
    // touches the pixels, such as the copy below.
    EXPECT_FALSE(opened->pixels_made());
    const Texture2D copy = *opened;
    EXPECT_TRUE(opened->pixels_made()) << "a copy needs the pixels";
    EXPECT_EQ(copy.rgba(), original.rgba());
    EXPECT_EQ(opened->rgba(), original.rgba());
    EXPECT_EQ(opened->pixel_failure(), "");

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(encode_png(numbered(64, 64), bytes, why));
    const auto write = [&](const char* file, const std::vector<uint8_t>& b) {
        std::ofstream(folder / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    };
    // The closing IEND chunk takes 12 bytes, so losing 20 also cuts into the chunk before it.
    write("cut.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size()) - 20));
    EXPECT_FALSE(open_png_file(folder / "cut.png", why));
    EXPECT_EQ(why, "broken PNG: cut short");
    // The image data's first compressed bytes overwritten: the chunks still line up.
    const auto idat =
        std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::begin("IDAT") + 4);
    ASSERT_NE(idat, bytes.end());
    // Skips the four letters of the chunk type and leaves the length in front of them alone.
    // Opening therefore succeeds, and the damage shows only when the pixels are first asked for.
    std::fill(idat + 4, idat + 12, uint8_t(0xA5));
    write("garbled.png", bytes);
    const auto garbled = open_png_file(folder / "garbled.png", why);
    ASSERT_TRUE(garbled) << why;
    // White with full alpha is 255 in all four channels, so one fill value covers it.
    EXPECT_EQ(garbled->rgba(), std::vector<uint8_t>(64 * 64 * 4, 255));
    EXPECT_NE(garbled->pixel_failure().find("broken PNG"), std::string::npos)
        << garbled->pixel_failure();
    std::filesystem::remove_all(folder);
}

TEST(RenderTextures, EqualSizesCopyAndReadBackExactly) {
    const Texture2D source = numbered(16, 8);
    RenderTexture target(16, 8, 32);
    EXPECT_EQ(target.rgba(), std::vector<uint8_t>(16 * 8 * 4, 0)) << "a new target is clear";
    const uint64_t version = target.version();
    target.copy_from(source);
    // The version has to rise on a copy, so a holder of the old number can tell that the pixels
    // changed.
    EXPECT_GT(target.version(), version);
    EXPECT_EQ(target.rgba(), source.rgba());

    Texture2D back(16, 8);
    target.read_into(back);
    EXPECT_EQ(back.rgba(), source.rgba());
    EXPECT_EQ(back.get_pixel(3, 5), source.get_pixel(3, 5));

    RenderTexture second(16, 8);
    second.copy_from(target);
    EXPECT_EQ(second.rgba(), source.rgba());
}

TEST(RenderTextures, OtherSizesResampleNearestOrBilinear) {
    Texture2D two(2, 1);
    two.rgba_mut() = {0, 10, 200, 255, 255, 20, 100, 0};

    RenderTexture wide(4, 2);
    // Twice the size both ways: each texel is repeated across, and the single source row fills
    // both target rows.
    wide.copy_from(two, Sampling::nearest);
    const std::vector<uint8_t> nearest_row = {0,   10, 200, 255, 0,   10, 200, 255,
                                              255, 20, 100, 0,   255, 20, 100, 0};
    std::vector<uint8_t> expected = nearest_row;
    expected.insert(expected.end(), nearest_row.begin(), nearest_row.end());
    EXPECT_EQ(wide.rgba(), expected);

    RenderTexture smooth(4, 1);
    // At 0.25 red is 0.25 * 255 = 63.75, giving 64, and green is 0.75 * 10 + 0.25 * 20 = 12.5,
    // giving 13, so halves round up. Alpha is blended like the other channels and does not weight
    // the colours.
    smooth.copy_from(two, Sampling::bilinear);
    // Texel centres at -0.25, 0.25, 0.75 and 1.25 of the source, clamped at the edges.
    EXPECT_EQ(smooth.rgba(), (std::vector<uint8_t>{0, 10, 200, 255, 64, 13, 175, 191, 191, 18, 125,
                                                   64, 255, 20, 100, 0}));

    Texture2D four(4, 1);
    four.rgba_mut() = {0, 0, 0, 0, 100, 50, 3, 255, 200, 200, 200, 200, 100, 0, 50, 0};
    RenderTexture half(2, 1);
    // The target's centres fall at 0.5 and 2.5 of the source, midway between two texels. The first
    // pair gives blue (0 + 3) / 2 = 1.5, rounded to 2, and alpha 127.5, rounded to 128.
    half.copy_from(four, Sampling::bilinear);
    EXPECT_EQ(half.rgba(), (std::vector<uint8_t>{50, 25, 2, 128, 150, 100, 125, 100}))
        << "pairs averaged";
}

TEST(RenderTextures, ReadBackIsCutToTheSmallerSize) {
    RenderTexture target(3, 2);
    target.copy_from(numbered(3, 2));
    Texture2D small(2, 1);
    target.read_into(small);
    // Eight bytes are the two leftmost pixels of row 0, so the cut keeps the corner at the origin
    // and does not scale.
    EXPECT_EQ(small.rgba(), std::vector<uint8_t>(target.rgba().begin(), target.rgba().begin() + 8));

    Texture2D large(4, 3);
    large.fill(colors::white);
    // Pixels beyond the 3x2 target keep the white they were filled with.
    target.read_into(large);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // The target is 3 wide, so its own width makes the index, not the 4 of the larger
            // texture. Times 4 lands on the red byte, the one channel compared.
            const Color expected =
                x < 3 && y < 2 ? Color(Texture2D::to_float(target.rgba()[size_t(y * 3 + x) * 4]))
                               : colors::white;
            EXPECT_EQ(large.get_pixel(x, y).r, expected.r) << x << "," << y;
        }
}

}  // namespace
}  // namespace bi
