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
    Images(size_t pixels, uint32_t marked, std::mt19937& random)
        : a(pixels * 4 + 64), b(a.size()), mask(a.size()) {
        std::uniform_int_distribution<int> byte(0, 255), near(-30, 30), pick(0, 5);
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = uint8_t(byte(random));
            b[i] =
                uint8_t(pick(random) == 0 ? byte(random) : std::clamp(a[i] + near(random), 0, 255));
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
            const std::string where =
                "width " + std::to_string(width) + ", offset " + std::to_string(offset);
            for (const uint8_t tolerance : {0, 25, 255}) {
                const PixelTally expected = every_path().front()->tally(
                    images.a.data() + offset, images.b.data() + offset, images.mask.data() + offset,
                    pixels, black, tolerance);
                for (const PixelKernels* path : every_path())
                    EXPECT_EQ(path->tally(images.a.data() + offset, images.b.data() + offset,
                                          images.mask.data() + offset, pixels, black, tolerance),
                              expected)
                        << path->name << ", " << where << ", tolerance " << int(tolerance);
            }
            std::vector<uint8_t> expected(images.mask.size(), 7);
            every_path().front()->recolor(images.mask.data() + offset, expected.data() + offset,
                                          pixels, black, red);
            for (const PixelKernels* path : every_path()) {
                std::vector<uint8_t> out(images.mask.size(), 7);
                path->recolor(images.mask.data() + offset, out.data() + offset, pixels, black, red);
                EXPECT_EQ(out, expected) << path->name << ", " << where;
            }
        }
    }
}

// Batches of tiles of random texels near random entry colours, 1 to 8 entries, overlapping or
// not, at random places in a texture of odd width: every path counts as the plain loop does, and
// writes every count (none is left from before).
TEST(PixelKernels, EveryPathCountsTilesAsThePlainLoop) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> byte(0, 255), near(-40, 40), span(0, 60);
    constexpr size_t width = 29, height = 17, tiles = 7;
    std::uniform_int_distribution<uint32_t> column(0, width - 8), row(0, height - 8);
    for (size_t entries = 1; entries <= max_tile_entries; ++entries)
        for (const bool overlapping : {false, true})
            for (int trial = 0; trial < 20; ++trial) {
                std::vector<TileRange> ranges(entries);
                for (TileRange& r : ranges) {
                    uint8_t lo[4], wide[4];
                    for (int c = 0; c < 4; ++c) {
                        lo[c] = uint8_t(byte(random));
                        wide[c] = c == 3 ? uint8_t(255 - lo[c])
                                         : uint8_t(std::min(span(random), 255 - lo[c]));
                    }
                    for (int i = 0; i < 16; ++i) {
                        r.lo[i] = lo[i % 4];
                        r.span[i] = wide[i % 4];
                    }
                }
                std::vector<uint8_t> texels(width * height * 4);
                for (size_t i = 0; i < texels.size(); ++i) {
                    const TileRange& r = ranges[size_t(byte(random)) % entries];
                    texels[i] =
                        uint8_t(std::clamp(r.lo[i % 4] + r.span[i % 4] / 2 + near(random), 0, 255));
                }
                // Ranges said not to overlap must not hold a texel in common.
                bool shared = false;
                for (size_t t = 0; t < width * height && !overlapping && !shared; ++t) {
                    int holders = 0;
                    for (const TileRange& r : ranges) {
                        bool inside = true;
                        for (size_t c = 0; c < 4; ++c)
                            inside = inside && uint8_t(texels[t * 4 + c] - r.lo[c]) <= r.span[c];
                        holders += inside;
                    }
                    shared = holders > 1;
                }
                if (shared) continue;
                uint32_t origins[tiles];
                for (uint32_t& origin : origins) origin = row(random) * width + column(random);
                std::vector<uint8_t> expected(tiles * entries, 99);
                every_path().front()->count_tiles(texels.data(), width, origins, tiles,
                                                  ranges.data(), entries, overlapping,
                                                  expected.data());
                for (const PixelKernels* path : every_path()) {
                    std::vector<uint8_t> counts(tiles * entries, 99);
                    path->count_tiles(texels.data(), width, origins, tiles, ranges.data(), entries,
                                      overlapping, counts.data());
                    EXPECT_EQ(counts, expected)
                        << path->name << ", " << entries << " entries, overlapping " << overlapping;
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
