/*
 * Compares the counts ColorCounter reports with areas worked out by hand and with a slow recount
 * of every texel. Each test builds paintable objects on a quiet engine, lists them in one counter,
 * changes their texels by strokes, clears, replacement or raw writes, and then reads the entries.
 * All but the last test call recount() themselves and never advance time. The last one steps the
 * engine instead and follows the updated event.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/paint/ColorCounter.h"
#include "platform/paint/PaintSphere.h"
#include "tests/platform/paint/PaintFixture.h"

namespace bi::test {
namespace {

constexpr Color orange{1, 0.5f, 0, 1};

class Counting : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = quiet_engine();

    // The fields are filled in after add_component has returned, so the tests rely on recount()
    // reading textures, entries and tolerance as they stand when it runs. The entry order set here
    // matters, because an earlier entry takes a texel that a later one would also match.
    ColorCounter& counter(std::vector<PaintableTexture*> textures, float interval = 1) {
        ColorCounter& c = engine->scene().create("Counter").add_component<ColorCounter>();
        for (PaintableTexture* t : textures) c.textures.emplace_back(t);
        c.entries = {{"Player", colors::red}, {"Bot1", colors::blue}, {"Bot2", orange}};
        c.interval = interval;
        return c;
    }
    // Counts worked out texel by texel without the counter: each covered texel for the first
    // entry whose red, green and blue are each within the tolerance.
    static std::vector<int> brute_counts(std::initializer_list<PaintableTexture*> textures,
                                         const std::vector<ColorCounter::Entry>& entries,
                                         float tolerance) {
        // The tolerance becomes whole byte steps once, with halves rounded away from zero: 0.1
        // gives 25.5 and so 26.
        const int t = int(std::lround(tolerance * 255));
        std::vector<int> counts(entries.size(), 0);
        for (PaintableTexture* p : textures)
            for (int y = 0; y < p->texture()->height(); ++y)
                for (int x = 0; x < p->texture()->width(); ++x) {
                    // A null entry in the position map means that no surface lies under the texel,
                    // so its colour is ignored whatever it is.
                    if (!p->position_map().at(x, y)) continue;
                    const glm::u8vec4 v = texel(*p, x, y);
                    for (size_t k = 0; k < entries.size(); ++k) {
                        bool in = true;
                        for (int c = 0; c < 3; ++c)
                            in = in && std::abs(int(v[c]) -
                                                int(Texture2D::to_byte(entries[k].color[c]))) <= t;
                        // Leaving the loop at the first match keeps a texel from being counted
                        // twice when entries overlap.
                        if (in) {
                            ++counts[k];
                            break;
                        }
                    }
                }
        return counts;
    }
};

TEST_F(Counting, SharesOfKnownAreas) {
    PaintableTexture& arena = make_paintable(*engine, "Arena", Mesh::plane(10, 10), 64, 64);
    ColorCounter& c = counter({&arena});
    Texture2D halves(2, 1);
    halves.set_pixel(0, 0, colors::red);
    halves.set_pixel(1, 0, colors::blue);
    // Nearest sampling gives a sharp border: columns 0 to 31 are pure red and 32 to 63 pure blue,
    // 2048 texels each. Bilinear sampling would put mixtures of both in the middle columns.
    arena.replace(&halves, colors::white, TextureFilter::nearest);
    c.recount();
    EXPECT_EQ(c.covered(), 64 * 64);
    EXPECT_EQ(c.find("Player")->count, 32 * 64);
    EXPECT_FLOAT_EQ(c.find("Player")->share, 0.5f);
    EXPECT_FLOAT_EQ(c.find("Bot1")->share, 0.5f);
    EXPECT_EQ(c.find("Bot2")->count, 0);

    // On the cube only the six used cells count: the red in the unused ones is not surface.
    PaintableTexture& cube = make_paintable(*engine, "Cube", unwrapped_cube(), 64, 48, colors::red);
    // Assigning the list drops the arena, so the next count is of the cube alone. Its 64 x 48
    // texture has 12 cells of 16 x 16, and the six used ones hold 1536 texels.
    c.textures = {Ref<PaintableTexture>(&cube)};
    c.recount();
    EXPECT_EQ(c.covered(), 6 * 16 * 16);
    EXPECT_EQ(c.find("Player")->count, 6 * 16 * 16);
    EXPECT_FLOAT_EQ(c.find("Player")->share, 1);

    // Both together: shares are over the covered texels of all of them.
    c.textures.emplace_back(&arena);
    c.recount();
    EXPECT_EQ(c.covered(), 64 * 64 + 6 * 16 * 16);
    // The arena's 2048 blue texels are now divided by 4096 + 1536 = 5632, a share of about 0.364,
    // although the cube has no blue at all.
    EXPECT_FLOAT_EQ(c.find("Bot1")->share, float(32 * 64) / float(64 * 64 + 6 * 16 * 16));
}

TEST_F(Counting, ToleranceIsPerChannelOnTheByteScale) {
    // 0.1 allows 26 steps (0.1 * 255 = 25.5, rounded); alpha is never compared.
    PaintableTexture& wall = make_paintable(*engine, "Wall", Mesh::quad(1, 1), 16, 16);
    ColorCounter& c = counter({&wall});
    c.tolerance = 0.1f;
    // Red is 255, 0, 0. The second case is 26 steps off in all three channels and still counts,
    // which shows that the differences are not added up. The next three are 27 steps off in a
    // single channel and fail. The last differs only in alpha.
    struct Case {
        glm::u8vec4 colour;
        bool counts_as_red;
    } cases[] = {
        {{255, 0, 0, 255}, true},   {{229, 26, 26, 255}, true}, {{228, 0, 0, 255}, false},
        {{255, 27, 0, 255}, false}, {{255, 0, 27, 255}, false}, {{255, 0, 0, 0}, true},
    };
    for (const Case& k : cases) {
        // Dividing by 255 turns the bytes into the 0 to 1 range that clear() takes, so the wall
        // ends up with exactly the bytes of the case.
        wall.clear(Color(k.colour) / 255.f);
        c.recount();
        EXPECT_EQ(c.find("Player")->count, k.counts_as_red ? 256 : 0)
            << int(k.colour.r) << "," << int(k.colour.g) << "," << int(k.colour.b) << ","
            << int(k.colour.a);
    }
}

TEST_F(Counting, RecountsAfterStrokesMatchACountFromScratch) {
    // Full and partly covered tiles, entries far apart and entries that overlap (a texel then
    // counts for the first), strokes of every strength: the counts kept per tile must always equal
    // a count made texel by texel.
    PaintableTexture& arena = make_paintable(*engine, "Arena", Mesh::plane(4, 4), 100, 100);
    // Cells of 15 x 15 texels do not line up with the 8 x 8 tiles, so some tiles are covered only
    // in part. The arena's 100 texels a side leave half a tile over at its edges.
    PaintableTexture& cube = make_paintable(*engine, "Cube", unwrapped_cube(), 60, 45);
    // The cube spans -0.5 to 0.5 around its centre, so this stands it on the arena and strokes
    // near its foot can reach both textures.
    cube.transform().set_position({0, 0.5f, 0});
    ColorCounter& c = counter({&arena, &cube});
    c.recount();
    PaintSphere& brush = engine->scene().create("Brush").add_component<PaintSphere>();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    const Color palette[] = {
        colors::red, colors::blue, orange, {0.9f, 0.1f, 0.1f, 1}, {0.95f, 0.55f, 0.05f, 1}};
    for (int round = 0; round < 60; ++round) {
        // Counts made for three entries must give way to counts for four, even in tiles no stroke
        // touches afterwards. Round 30 is also a recount round, so the change is picked up
        // straight away.
        if (round == 30)
            c.entries.push_back({"Near red", {0.9f, 0.2f, 0.1f, 1}});  // overlaps Player
        brush.color = palette[random() % 5];
        brush.radius = 0.1f + unit(random) * 0.5f;
        brush.hardness = unit(random);
        brush.opacity = 0.3f + unit(random) * 0.7f;
        // Values in braces are evaluated left to right, so the three draws become x, y and z in
        // that order.
        brush.paint({unit(random) * 4 - 2, unit(random) * 1.2f, unit(random) * 4 - 2});
        // Recounting only every third round lets strokes pile up, so a tile may have changed
        // several times between two counts.
        if (round % 3 == 0) c.recount();
    }
    // The loop last recounts in round 57, so the strokes of rounds 58 and 59 are still waiting
    // here.
    c.recount();
    const std::vector<int> expected = brute_counts({&arena, &cube}, c.entries, c.tolerance);
    for (size_t k = 0; k < c.entries.size(); ++k)
        EXPECT_EQ(c.entries[k].count, expected[k]) << c.entries[k].name;
    // The overlap was real: some texels of the last entry's colour went to the first entry.
    EXPECT_GT(c.entries[3].count, 0);
    // Counted alone, the last entry has no earlier one to lose texels to, so this number must be
    // the larger.
    EXPECT_LT(c.entries[3].count, brute_counts({&arena, &cube}, {c.entries[3]}, c.tolerance)[0]);
}

TEST_F(Counting, AWholeTextureCountedOverTheParallelLoopMatchesACountFromScratch) {
    // 300 x 300 texels: 1444 tiles, enough for the work to be shared out, some of them partly
    // outside the texture.
    PaintableTexture& arena = make_paintable(*engine, "Arena", Mesh::plane(4, 4), 300, 300);
    std::vector<uint8_t>& bytes = arena.texture()->rgba_mut();
    std::mt19937 random(5);
    const glm::u8vec4 colours[] = {
        {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 128, 0, 255}, {240, 20, 20, 9}, {9, 9, 9, 255}};
    // Each channel draws its own colour, so a texel can take red from one and green from another.
    // Many texels then match an entry in some channels and miss it in others.
    for (size_t i = 0; i < bytes.size(); i += 4)
        for (int k = 0; k < 4; ++k) bytes[i + size_t(k)] = colours[random() % 5][k];
    // The bytes were written directly, past any paint call, so apply() is what announces them.
    arena.texture()->apply();
    ColorCounter& c = counter({&arena});
    c.recount();
    const std::vector<int> expected = brute_counts({&arena}, c.entries, c.tolerance);
    for (size_t k = 0; k < c.entries.size(); ++k)
        EXPECT_EQ(c.entries[k].count, expected[k]) << c.entries[k].name;
    EXPECT_EQ(c.covered(), 300 * 300);
}

TEST_F(Counting, SeesEditsAppliedByOthers) {
    PaintableTexture& wall = make_paintable(*engine, "Wall", Mesh::quad(1, 1), 16, 16);
    ColorCounter& c = counter({&wall});
    c.recount();
    EXPECT_EQ(c.find("Player")->count, 0);
    // A single texel is changed on the texture itself, after a first count has been made, so a
    // counter that held on to its old result would still say 0.
    wall.texture()->set_pixel(3, 3, colors::red);
    wall.texture()->apply();
    c.recount();
    EXPECT_EQ(c.find("Player")->count, 1);
}

TEST_F(Counting, RecountsAtTheIntervalInScaledTimeAndNotifiesEachTime) {
    PaintableTexture& wall = make_paintable(*engine, "Wall", Mesh::quad(1, 1), 16, 16, colors::red);
    ColorCounter& c = counter({&wall}, 0.5f);
    int notified = 0;
    int32_t seen = -1;
    // The handler refers to locals of this test, so the engine may be stepped only while the body
    // runs. Reading the count inside it shows that the new counts are in place before the event
    // fires.
    c.updated.add(this, 1, [&] {
        ++notified;
        seen = c.find("Player")->count;
    });
    engine->run_for(0.45, 0.05f);
    EXPECT_EQ(notified, 0);
    engine->run_for(0.05, 0.05f);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(seen, 256);
    // At an interval of 0.5 s, another 1.5 s brings three more counts, at 1.0, 1.5 and 2.0 s. The
    // finer step must not change that number.
    engine->run_for(1.5, 1 / 60.f);
    EXPECT_EQ(notified, 4);

    engine->time().set_time_scale(0);
    engine->run_for(3, 0.05f);
    EXPECT_EQ(notified, 4);
    engine->time().set_time_scale(2);
    // At double speed one second of stepping is two scaled seconds, which is four intervals: 4 + 4
    // = 8.
    engine->run_for(1, 0.05f);
    EXPECT_EQ(notified, 8);
}

}  // namespace
}  // namespace bi::test
