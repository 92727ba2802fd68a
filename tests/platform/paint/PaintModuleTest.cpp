/*
 * Checks the paint module from the outside: the component types it registers by name, and a small
 * scene loaded from JSON that paints and counts without further help. The first test only looks at
 * the registry. The second writes the scene to a temporary folder, loads it, gives the arena its
 * mesh and runs the engine for one counter interval. Data then flows from the sphere's strokes
 * into the arena's texture and on to the counter's entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/paint/ColorCounter.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintSystem.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/paint/PaintFixture.h"

namespace bi::test {
namespace {

// Comparing the number of fields and then looking up each name catches both a missing field and an
// extra one, so a field added to a component has to be added to this table too.
TEST(PaintModule, RegistersTheComponentsWithTheirFields) {
    auto engine = quiet_engine();
    const std::vector<std::pair<std::string, std::vector<std::string>>> types = {
        {"PaintableTexture", {"width", "height", "clearColor"}},
        {"PaintSphere",
         {"color", "radius", "hardness", "opacity", "layers", "targets", "paintEveryFrame",
          "strokeSpacing"}},
        {"PaintDecal",
         {"color", "radius", "hardness", "opacity", "layers", "targets", "paintEveryFrame",
          "strokeSpacing", "depth"}},
        {"ColorCounter", {"textures", "entries", "tolerance", "interval"}},
    };
    for (const auto& [name, fields] : types) {
        const TypeInfo* info = engine->registry().find(name);
        // The assertion ends the test here on a missing type, since the lines below read through
        // the pointer.
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->fields.fields().size(), fields.size()) << name;
        for (const std::string& f : fields)
            EXPECT_NE(info->fields.find(f), nullptr) << name << "." << f;
    }
    EXPECT_TRUE(engine->system<PaintSystem>());
}

// The sphere sits on the arena's plane at the origin, so its mark is a full disc. Its area is
// 3.14159 * 0.04 * 1024, about 129 texels, and the check allows 8 either way because a round edge
// cuts through texels.
TEST(PaintModule, APaintWarSetUpFromASceneFilePaintsAndCounts) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "paint_module_scene";
    std::filesystem::create_directories(root);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before it is loaded.
    std::ofstream(root / "war.json") << R"({ "objects": [
        { "name": "Arena", "components": [
            { "type": "MeshFilter" }, { "type": "MeshRenderer" },
            { "type": "PaintableTexture", "width": 64, "height": 32, "clearColor": "#808080" } ] },
        { "name": "Player", "position": [0, 0, 0], "components": [
            { "type": "PaintSphere", "color": "#FF0000", "radius": 0.2, "hardness": 1, "opacity": 1,
              "layers": 1, "targets": ["Arena"], "paintEveryFrame": true },
            { "type": "PaintDecal", "depth": 0.5 } ] },
        { "name": "Counter", "components": [
            { "type": "ColorCounter", "textures": ["Arena"], "tolerance": 0.05, "interval": 0.25,
              "entries": [ { "name": "Player", "color": "#FF0000" }, { "name": "Bot1", "color": "#0000FF" } ] } ] } ] })";
    EngineOptions options;
    options.echo_log = false;
    options.content_root = root;
    Engine engine(options);
    install_paint(engine);
    // The scene text names these two types, so they are registered before the load.
    engine.registry().add<MeshFilter>("MeshFilter");
    engine.registry().add<MeshRenderer>("MeshRenderer");
    // The arena's mesh is generated content, set before the scene wakes.
    std::string why;
    {
        Scene::Build build(engine.scene());
        std::vector<GameObject*> roots;
        ASSERT_TRUE(SceneLoader::load(engine, "war.json", why, &roots)) << why;
        // The arena comes first in the file and is taken as roots[0] below, so the order of the
        // objects in the JSON matters.
        ASSERT_EQ(roots.size(), size_t(3));
        roots[0]->get_component<MeshFilter>()->mesh = Mesh::plane(2, 1);
    }
    auto* arena = engine.scene().find("Arena")->get_component<PaintableTexture>();
    auto* decal = engine.scene().find("Player")->get_component<PaintDecal>();
    auto* counter = engine.scene().find("Counter")->get_component<ColorCounter>();
    ASSERT_TRUE(arena && decal && counter);
    EXPECT_EQ(arena->texture()->width(), 64);
    // The clear colour #808080 is 128 in each channel and has no alpha of its own, which reads
    // back as 255.
    EXPECT_EQ(texel(*arena, 0, 0), glm::u8vec4(128, 128, 128, 255));
    EXPECT_FLOAT_EQ(decal->depth, 0.5f);
    EXPECT_FLOAT_EQ(counter->tolerance, 0.05f);
    ASSERT_EQ(counter->entries.size(), size_t(2));
    EXPECT_EQ(counter->entries[1].name, "Bot1");

    int updates = 0;
    // The address of the local serves as the key of the handler as well as being the counter it
    // raises.
    counter->updated.add(&updates, 0, [&] { ++updates; });
    // Five steps of 0.05 s make up exactly one interval of 0.25 s, so a single update is due.
    engine.run_for(0.25, 0.05f);
    EXPECT_EQ(updates, 1);
    // The player's sphere has painted a disc of radius 0.2 on the 2 x 1 arena (32 texels a unit).
    EXPECT_NEAR(counter->find("Player")->count, 3.14159f * 0.2f * 0.2f * 32 * 32, 8);
    EXPECT_EQ(counter->find("Bot1")->count, 0);
    // Loading, waking, painting and counting must all pass without a complaint in the log.
    EXPECT_EQ(engine.log().count(LogLevel::warning) + engine.log().count(LogLevel::error),
              size_t(0));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bi::test
