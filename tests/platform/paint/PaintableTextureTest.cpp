/*
 * Follows a PaintableTexture from waking to repainting. The tests check which texture and material
 * it ends up with, what clear() and replace() write, when the position map is rebuilt, and what is
 * logged when something is missing. Expected colours are exact bytes, so the rounding of
 * Texture2D::to_byte is part of what is tested. The texture's version serves to show that one
 * change is applied once, and content_stamp() that a new layout can be noticed from outside.
 */
#include <gtest/gtest.h>

#include "platform/paint/PaintSphere.h"
#include "tests/platform/paint/PaintFixture.h"

namespace bi::test {
namespace {

TEST(PaintableTexture, BecomesTheMainTextureOfTheRenderersOwnMaterialStartingFromTheOldOne) {
    auto engine = quiet_engine();
    auto shared = std::make_shared<Material>();
    shared->main_texture = std::make_shared<Texture2D>(2, 2);
    shared->main_texture->fill({0, 1, 0, 1});

    // Both pointers are declared outside the block because the component has its final size and
    // texture only once the block has ended.
    MeshRenderer* renderer = nullptr;
    PaintableTexture* created = nullptr;
    {
        // While this object lives, the new components do not wake, so the material, width and
        // height are in place when the texture is made.
        Scene::Build build(engine->scene());
        GameObject& object = engine->scene().create("Painted");
        object.add_component<MeshFilter>().mesh = Mesh::quad(1, 1);
        renderer = &object.add_component<MeshRenderer>();
        renderer->shared_material = shared;
        created = &object.add_component<PaintableTexture>();
        created->width = 32;
        created->height = 16;
    }
    PaintableTexture& paintable = *created;

    ASSERT_TRUE(paintable.texture());
    EXPECT_EQ(paintable.texture()->width(), 32);
    EXPECT_EQ(paintable.texture()->height(), 16);
    EXPECT_EQ(renderer->shared_material->main_texture, paintable.texture());
    // The renderer must have moved to a material of its own, since others may still draw with the
    // shared one.
    EXPECT_NE(renderer->shared_material, shared);
    EXPECT_NE(shared->main_texture, paintable.texture()) << "the shared material was changed";
    // The 2 x 2 green source has been stretched to 32 x 16, and its colour takes the place of the
    // clear colour.
    EXPECT_EQ(texel(paintable, 5, 5), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(paintable.position_map().covered_count(), size_t(32 * 16));
}

TEST(PaintableTexture, ClearsToTheClearColourAndEveryChangeAppliesOnce) {
    auto engine = quiet_engine();
    PaintableTexture& p = make_paintable(*engine, "Wall", Mesh::quad(1, 1), 8, 8, colors::blue);
    EXPECT_EQ(texel(p, 7, 7), glm::u8vec4(0, 0, 255, 255));
    const uint64_t v = p.texture()->version();
    p.clear({1, 0.5f, 0, 1});
    // The version goes up by exactly one: no step would hide the change from those who watch it,
    // and two would make them do the work twice.
    EXPECT_EQ(p.texture()->version(), v + 1);
    EXPECT_EQ(texel(p, 0, 0), glm::u8vec4(255, 128, 0, 255));
}

TEST(PaintableTexture, ReplaceSamplesTheSourceAndTints) {
    auto engine = quiet_engine();
    PaintableTexture& p = make_paintable(*engine, "Wall", Mesh::quad(1, 1), 4, 2);
    // A 2 x 1 source, black then white, stretched over 4 texels: centres fall at source x 0.25,
    // 0.75, 1.25 and 1.75, between the source's own centres at 0.5 and 1.5.
    Texture2D source(2, 1);
    source.set_pixel(0, 0, colors::black);
    source.set_pixel(1, 0, colors::white);
    // In the bilinear row, the centre at 0.75 lies a quarter of the way from 0.5 to 1.5, so it
    // gets 0.25 * 255 = 63.75, stored as 64, and the one at 1.25 gets 191.25, stored as 191. The
    // outer two lie beyond the source's centres and keep the edge colours. The tint row halves red
    // to 127.5, stored as 128, and leaves green alone.
    struct Case {
        TextureFilter filter;
        Color tint;
        int red[4], green[4];  // of the texels of a row
    } cases[] = {
        {TextureFilter::nearest, colors::white, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {TextureFilter::bilinear, colors::white, {0, 64, 191, 255}, {0, 64, 191, 255}},
        {TextureFilter::nearest, {0.5f, 1, 1, 1}, {0, 0, 128, 128}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        const uint64_t v = p.texture()->version();
        ASSERT_TRUE(p.replace(&source, c.tint, c.filter));
        EXPECT_EQ(p.texture()->version(), v + 1);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y) {
                EXPECT_EQ(texel(p, x, y).r, c.red[x]) << x << "," << y;
                EXPECT_EQ(texel(p, x, y).g, c.green[x]) << x << "," << y;
            }
    }

    // A source of the same size is copied texel for texel, times the tint.
    Texture2D same(4, 2);
    // Red rises by an eighth from texel to texel, so a shifted or swapped texel would show. With
    // the tint, green becomes 63.75, stored as 64, while blue and alpha both come to 128.
    for (int i = 0; i < 8; ++i) same.set_pixel(i % 4, i / 4, {float(i) / 8, 1, 0.5f, 1});
    ASSERT_TRUE(p.replace(&same, {1, 0.25f, 1, 0.5f}));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(texel(p, i % 4, i / 4),
                  glm::u8vec4(Texture2D::to_byte(float(i) / 8), 64, 128, 128));

    // Without a source, replace() returns false and logs the name of the object.
    EXPECT_FALSE(p.replace(nullptr, colors::white));
    EXPECT_TRUE(
        engine->log().contains("PaintableTexture on 'Wall': replace without a source texture"));
}

TEST(PaintableTexture, ReplaceFromTheSameSizeKeepsEveryByteTimesTheTintWhateverTheFilter) {
    auto engine = quiet_engine();
    PaintableTexture& p = make_paintable(*engine, "Wall", Mesh::quad(1, 1), 256, 2);
    // Every byte value in every channel, each channel in another order.
    Texture2D source(256, 2);
    // The texel number is multiplied by 1, 3, 5 or 7 according to the channel and wraps at 256.
    // Texel 100 holds 100, 44, 244 and 188. Odd factors never repeat a value within 256 texels, so
    // each row has every byte once in each channel.
    for (size_t i = 0; i < source.rgba().size(); ++i)
        source.rgba_mut()[i] = uint8_t(i / 4 * (i % 4 * 2 + 1));
    const Color tints[] = {
        colors::white, {1, 0.25f, 1, 0.5f}, {0.3f, 0.7f, 0.9f, 0.1f}, {0, 1, 0.999f, 0.001f}};
    for (const Color& tint : tints)
        for (TextureFilter filter : {TextureFilter::nearest, TextureFilter::bilinear}) {
            // With equal sizes each target centre falls on a source centre, so both filters have
            // to give the same bytes.
            ASSERT_TRUE(p.replace(&source, tint, filter));
            const auto& out = p.texture()->rgba();
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(out[i],
                          Texture2D::to_byte(float(source.rgba()[i]) * (tint[int(i % 4)] / 255.f)))
                    << "byte " << i << " tint " << tint.r << "," << tint.g << "," << tint.b << ","
                    << tint.a;
        }
}

TEST(PaintableTexture, RebuildsThePositionMapWhenTheMeshChanges) {
    auto engine = quiet_engine();
    auto mesh = Mesh::quad(1, 1);
    PaintableTexture& p = make_paintable(*engine, "Wall", mesh, 16, 16);
    EXPECT_EQ(p.position_map().covered_count(), size_t(256));
    // Taken before the mesh changes, to be compared once the map has been rebuilt.
    const uint64_t stamp = p.content_stamp();

    for (glm::vec2& uv : mesh->uvs) uv *= 0.5f;  // the quad now fills the lower-left quarter
    // The mesh is edited in place and the MeshFilter still points to the same object, so this call
    // is what tells of the change. Halved uvs leave 8 x 8 = 64 of the 256 texels covered.
    mesh->mark_changed();
    EXPECT_EQ(p.position_map().covered_count(), size_t(64));
    EXPECT_NE(p.content_stamp(), stamp);

    // This time the filter gets another mesh object and nobody calls mark_changed(). Nothing asks
    // for the map before the stroke either, so paint() itself has to bring it up to date.
    p.game_object().get_component<MeshFilter>()->mesh = unwrapped_cube();
    PaintSphere& sphere = engine->scene().create("Brush").add_component<PaintSphere>();
    sphere.radius = 0.2f;
    sphere.hardness = 1;
    sphere.color = colors::red;
    EXPECT_TRUE(sphere.paint({0, 0, 0.5f}));  // the cube's front face, which the quad never had
}

TEST(PaintableTexture, ReportsWhatIsMissingOnItsObject) {
    auto engine = quiet_engine();
    GameObject& bare = engine->scene().create("Bare");
    // There is no Scene::Build here, so the component wakes inside add_component and both messages
    // are in the log by the next line.
    PaintableTexture& p = bare.add_component<PaintableTexture>();
    EXPECT_TRUE(engine->log().contains("PaintableTexture on 'Bare': no MeshRenderer"));
    EXPECT_TRUE(engine->log().contains("PaintableTexture on 'Bare': no MeshFilter with a mesh"));
    EXPECT_TRUE(p.position_map().empty());
    PaintSphere& sphere = engine->scene().create("Brush").add_component<PaintSphere>();
    // With an empty map there is no texel to reach, so the stroke reports that it painted nothing.
    EXPECT_FALSE(sphere.paint({0, 0, 0}));

    {
        // The width has to be set before the component wakes, as the size is checked then. The
        // height keeps its default of 256, and the message shows that a bad width resets both
        // sides.
        Scene::Build build(engine->scene());
        engine->scene().create("Huge").add_component<PaintableTexture>().width = 100000;
    }
    EXPECT_TRUE(engine->log().contains(
        "PaintableTexture on 'Huge': size 100000x256 is outside 1..4096; using 256x256"));
}

}  // namespace
}  // namespace bi::test
