#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/render/PixelKernels.h"

namespace bi {
namespace {

// Random images where every case the kernels tell apart is common: mask words equal to the
// marked word or one byte off it, and pixel pairs near the tolerance on each channel.
struct Images {
    std::vector<uint8_t> a, b, mask;
    Images(size_t pixels, uint32_t marked, std::mt19937& random) : a(pixels * 4 + 64), b(a.size()), mask(a.size()) {
        std::uniform_int_distribution<int> byte(0, 255), near(-30, 30), pick(0, 5);
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = uint8_t(byte(random));
            b[i] = uint8_t(pick(random) == 0 ? byte(random) : std::clamp(a[i] + near(random), 0, 255));
        }
        for (size_t i = 0; i + 4 <= mask.size(); i += 4) {
            std::memcpy(&mask[i], &marked, 4);
            if (pick(random) < 2) mask[i + size_t(pick(random) % 4)] ^= uint8_t(1 << pick(random));
        }
    }
};

TEST(PixelKernels, EveryPathGivesTheSameTallyAndRecolourAtAnyWidthAndOffset) {
    ASSERT_GE(every_path().size(), 1u);
    EXPECT_STREQ(every_path().front()->name, "scalar");
    EXPECT_EQ(&kernels(), every_path().back());
    std::mt19937 random(11);
    const uint8_t black_bytes[4] = {0, 0, 0, 255}, red_bytes[4] = {255, 0, 0, 255};
    uint32_t black, red;
    std::memcpy(&black, black_bytes, 4);
    std::memcpy(&red, red_bytes, 4);
    // Odd widths, a row shorter than one vector, and starts off the vector alignment.
    for (const int width : {1, 3, 7, 17, 63, 127, 255, 256, 257}) {
        const size_t pixels = size_t(width) * size_t(1 + width % 5);
        for (const size_t offset : {0, 4, 8, 12, 16, 20, 28}) {
            const Images images(pixels, black, random);
            const std::string where = "width " + std::to_string(width) + ", offset " + std::to_string(offset);
            for (const uint8_t tolerance : {0, 25, 255}) {
                const PixelTally expected = every_path().front()->tally(
                    images.a.data() + offset, images.b.data() + offset, images.mask.data() + offset, pixels, black, tolerance);
                for (const PixelKernels* path : every_path())
                    EXPECT_EQ(path->tally(images.a.data() + offset, images.b.data() + offset,
                                          images.mask.data() + offset, pixels, black, tolerance),
                              expected)
                        << path->name << ", " << where << ", tolerance " << int(tolerance);
            }
            std::vector<uint8_t> expected(images.mask.size(), 7);
            every_path().front()->recolor(images.mask.data() + offset, expected.data() + offset, pixels, black, red);
            for (const PixelKernels* path : every_path()) {
                std::vector<uint8_t> out(images.mask.size(), 7);
                path->recolor(images.mask.data() + offset, out.data() + offset, pixels, black, red);
                EXPECT_EQ(out, expected) << path->name << ", " << where;
            }
        }
    }
}

// The plain loops define the answer: a pixel counts only on an exact mask word, matches on red,
// green and blue within the tolerance inclusive, and alpha never matters.
TEST(PixelKernels, PlainTallyCountsExactMaskWordsAndMatchesWithinTheToleranceInclusive) {
    const uint8_t a[] = {10, 10, 10, 0, 10, 10, 10, 0, 10, 10, 10, 0, 10, 10, 10, 0};
    const uint8_t b[] = {35, 0, 0, 255, 36, 0, 0, 255, 0, 0, 0, 9, 99, 99, 99, 0};
    const uint8_t mask[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 1, 255};
    uint32_t black;
    std::memcpy(&black, mask, 4);
    for (const PixelKernels* path : every_path()) {
        const PixelTally t = path->tally(a, b, mask, 4, black, 25);
        EXPECT_EQ(t.counted, 3) << path->name;
        EXPECT_EQ(t.matched, 2) << path->name;
    }
}

}  // namespace
}  // namespace bi
