// Baking: what the mesh covers, which surface is in use as levels come and go, the registered
// fields, and the lines logged for levels that cannot be baked.

#include "tests/platform/nav/NavTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavBake.h"

namespace bi::test {
namespace {

using NavBake = NavTest;

TEST_F(NavBake, CoversTheFloorAndCutsTheObstacleOut) {
    level();
    ASSERT_TRUE(world.has_mesh());
    const NavWorld::BakeReport& bake = world.last_bake();
    EXPECT_GT(bake.polygons, 0);
    EXPECT_EQ(bake.triangles, 2 + 12);
    EXPECT_GT(bake.milliseconds, 0);
    // The walkable area is the floor less at least one agent radius at its edges (Recast also
    // drops the edge voxel and rounds the radius up to whole voxels).
    const float least = 0.35f, most = 0.35f + 2 * 0.2f;
    EXPECT_LE(bake.bounds.max.x, 10 - least);
    EXPECT_GE(bake.bounds.max.x, 10 - most);
    EXPECT_GE(bake.bounds.min.x, -10 + least);
    EXPECT_LE(bake.bounds.min.x, -10 + most);
    EXPECT_LE(bake.bounds.max.z, 20 - least);
    EXPECT_GE(bake.bounds.max.z, 20 - most);
    EXPECT_GE(bake.bounds.min.z, -20 + least);
    EXPECT_LE(bake.bounds.min.z, -20 + most);
    // On the floor, not a voxel above it, and nothing on top of the box.
    EXPECT_NEAR(bake.bounds.min.y, 0, 0.01f);
    EXPECT_NEAR(bake.bounds.max.y, 0, 0.01f);

    struct Probe {
        glm::vec3 point;
        bool walkable;
    } probes[] = {
        {{-9, 0, -19}, true},  {{9, 0, 19}, true},
        {{0, 0, 10}, true},    {{-9, 0, 0}, true},
        {{0, 0, 2.6f}, true},  {{2.6f, 0, 0}, true},
        {{0, 0, 0}, false},    {{1.9f, 0, 1.9f}, false},
        {{0, 0, 2.2f}, false},  // within an agent radius of the box
        {{9.9f, 0, 0}, false}, {{0, 0, 19.9f}, false},
        {{11, 0, 0}, false},   {{0, 2, 0}, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.point.x << ", " << p.point.y << ", " << p.point.z);
        EXPECT_EQ(on_mesh(p.point), p.walkable);
    }
}

TEST_F(NavBake, FollowsTheSourcesWorldTransforms) {
    // A level moved and a floor turned a quarter turn: the mesh is where the floor is.
    GameObject& root = level(glm::vec3(50, 3, 0), false);
    root.transform().find("Floor")->set_local_euler_angles({0, 90, 0});
    EXPECT_TRUE(on_mesh({50 + 18, 3, 0}));
    EXPECT_FALSE(on_mesh({50, 3, 15}));
    EXPECT_FALSE(on_mesh({0, 0, 0}));
    // Inactive or disabled sources are left out.
    root.transform().find("Floor")->game_object().set_active(false);
    GameObject& half = piece(root, "Half", Mesh::plane(10, 10), glm::vec3(0), true);
    GameObject& off = piece(root, "Off", Mesh::plane(10, 10), glm::vec3(20, 0, 0), true);
    off.get_component<NavMeshSource>()->set_enabled(false);
    root.get_component<NavMeshSurface>()->set_enabled(false);
    root.get_component<NavMeshSurface>()->set_enabled(true);
    EXPECT_TRUE(on_mesh(half.transform().position()));
    EXPECT_FALSE(on_mesh(off.transform().position()));
    EXPECT_FALSE(on_mesh({50 + 18, 3, 0}));
}

TEST_F(NavBake, SlopesUpToTheLimitAreWalkedAtTheirHeight) {
    struct Case {
        float degrees;
        bool walkable;
    } cases[] = {{10, true}, {30, true}, {40, true}, {50, false}, {70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        GameObject& l = level(glm::vec3(0), false);
        l.transform().find("Floor")->set_local_euler_angles({c.degrees, 0, 0});
        EXPECT_EQ(world.has_mesh(), c.walkable);
        // Recast takes the highest point of the slope under each voxel, so up to half a voxel's
        // rise above the ground, plus the vertical voxel.
        const float slope = std::tan(glm::radians(c.degrees));
        const float above = 0.05f + 0.1f * slope + 0.01f;
        for (float z : {-8.f, -3.f, 0.f, 4.f, 8.f}) {
            const glm::vec3 ground(2, -z * slope, z);
            const auto found = world.sample_position(ground, 0.5f);
            ASSERT_EQ(found.has_value(), c.walkable) << z;
            if (!found) continue;
            EXPECT_LE(found->y - ground.y, above) << z;
            EXPECT_GE(found->y - ground.y, -0.02f) << z;
        }
        engine.scene().destroy_now(l);
    }
}

TEST_F(NavBake, TheLevelEnabledLastIsInUse) {
    GameObject& first = level();
    GameObject& second = level(glm::vec3(100, 0, 0));
    const glm::vec3 in_first(-9, 0, 0), in_second(100 - 9, 0, 0);
    EXPECT_EQ(world.active_surface(), second.get_component<NavMeshSurface>());
    EXPECT_TRUE(on_mesh(in_second));
    EXPECT_FALSE(on_mesh(in_first));

    second.set_active(false);  // back to the older level still active
    EXPECT_EQ(world.active_surface(), first.get_component<NavMeshSurface>());
    EXPECT_TRUE(on_mesh(in_first));
    EXPECT_FALSE(on_mesh(in_second));

    second.set_active(true);
    first.set_active(false);  // not the one in use: nothing changes
    EXPECT_TRUE(on_mesh(in_second));

    second.set_active(false);
    EXPECT_FALSE(world.has_mesh());
    EXPECT_EQ(world.active_surface(), nullptr);
    EXPECT_FALSE(world.sample_position(in_second, 5).has_value());
    EXPECT_EQ(world.last_bake().polygons, 0);
}

TEST_F(NavBake, AgentsFollowTheMeshInUse) {
    NavMeshAgent& early = agent("Early", {-5, 0, -5});  // before any level exists
    EXPECT_FALSE(early.is_on_nav_mesh());
    EXPECT_FALSE(early.set_destination({5, 0, 5}));
    GameObject& first = level();
    engine.step(frame);
    EXPECT_TRUE(early.is_on_nav_mesh());
    EXPECT_TRUE(early.set_destination({5, 0, 5}));
    engine.run_for(0.5, frame);
    EXPECT_TRUE(early.has_path());

    // Its level goes away: off the mesh, path gone, and it stays where it was.
    first.set_active(false);
    EXPECT_FALSE(early.is_on_nav_mesh());
    EXPECT_FALSE(early.has_path());
    const glm::vec3 left_at = position(early);
    engine.run_for(0.5, frame);
    EXPECT_EQ(position(early), left_at);

    // Back on when a level under it is baked, without the old path.
    first.set_active(true);
    engine.step(frame);
    EXPECT_TRUE(early.is_on_nav_mesh());
    EXPECT_FALSE(early.has_path());
    EXPECT_LT(across(position(early), left_at), 0.01f);
}

// A content folder of its own, where a level's bake can be shipped ahead.
class PreparedNav : public NavTest {
protected:
    PreparedNav() : NavTest(EngineOptions{.content_root = folder(), .echo_log = false}) {}
    ~PreparedNav() override { std::filesystem::remove_all(folder()); }
    static std::filesystem::path folder() {
        return std::filesystem::temp_directory_path() /
               ("blendin-prepared-nav-" + std::to_string(::getpid()));
    }
    // Ships the bake of `surface` as it stands now; the file's path under the content folder.
    std::string ship(NavMeshSurface& surface, size_t cut = 0) {
        std::string path, error;
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(prepare_navigation(surface, engine.log(), path, bytes, error)) << error;
        std::filesystem::create_directories((folder() / path).parent_path());
        std::ofstream(folder() / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   std::streamsize(bytes.size() - cut));
        return path;
    }
    // Bakes the level again (its surface enabled anew) and says whether the shipped bake was read.
    bool rebaked_from_file(GameObject& level) {
        level.get_component<NavMeshSurface>()->set_enabled(false);
        level.get_component<NavMeshSurface>()->set_enabled(true);
        EXPECT_TRUE(world.has_mesh());
        return world.last_bake().prepared;
    }
};

TEST_F(PreparedNav, AShippedBakeIsReadOnlyWhileTheLevelIsWhatItWasBakedFrom) {
    GameObject& root = level();
    ASSERT_TRUE(world.has_mesh());
    const NavWorld::BakeReport baked = world.last_bake();
    EXPECT_FALSE(baked.prepared);
    const glm::vec3 probes[] = {{-9, 0, -19}, {3.1f, 0, 0}, {0, 0, 2.4f}, {9.5f, 0, 19.5f}};
    std::vector<std::optional<glm::vec3>> found;
    for (const glm::vec3& p : probes) found.push_back(world.sample_position(p, 1));

    auto& surface = *root.get_component<NavMeshSurface>();
    const std::string path = ship(surface);
    ASSERT_TRUE(rebaked_from_file(root));
    EXPECT_EQ(world.last_bake().polygons, baked.polygons);
    EXPECT_EQ(world.last_bake().triangles, baked.triangles);
    EXPECT_EQ(world.last_bake().bounds.min, baked.bounds.min);
    EXPECT_EQ(world.last_bake().bounds.max, baked.bounds.max);
    for (size_t i = 0; i < std::size(probes); ++i)
        EXPECT_EQ(world.sample_position(probes[i], 1), found[i]) << i;

    // The obstacle moved, the settings changed, the file damaged: baked now, the same mesh as
    // a bake from scratch.
    Transform& box = *root.transform().find("Box");
    box.set_local_position({3, 1, 0});
    EXPECT_FALSE(rebaked_from_file(root));
    EXPECT_FALSE(on_mesh({3, 0, 0}));
    box.set_local_position({0, 1, 0});
    surface.agent_radius = 0.5f;
    EXPECT_FALSE(rebaked_from_file(root));
    surface.agent_radius = 0.35f;
    ship(surface, 1);
    EXPECT_FALSE(rebaked_from_file(root));
    EXPECT_EQ(world.last_bake().polygons, baked.polygons);
    EXPECT_EQ(ship(surface), path);
    EXPECT_TRUE(rebaked_from_file(root));
}

TEST_F(NavBake, FieldsAreRegisteredUnderTheirSceneNames) {
    const ComponentRegistry& registry = engine.registry();
    auto read = [&](Component& c, const char* type, const Json& j) {
        const TypeInfo* info = registry.find(type);
        ASSERT_NE(info, nullptr) << type;
        ReadContext ctx;
        EXPECT_TRUE(info->fields.read_object(info->owner_of(&c), j, ctx)) << ctx.error();
    };
    GameObject& o = engine.scene().create("Holder");
    NavMeshAgent& a = o.add_component<NavMeshAgent>();
    a.set_enabled(false);
    read(a, "NavMeshAgent",
         Json::parse(
             R"({"speed": 5, "acceleration": 12, "angularSpeed": 360, "stoppingDistance": 1.25,
                         "updateRotation": false, "radius": 0.5, "height": 2})"));
    EXPECT_EQ(a.speed, 5);
    EXPECT_EQ(a.acceleration, 12);
    EXPECT_EQ(a.angular_speed, 360);
    EXPECT_EQ(a.stopping_distance, 1.25f);
    EXPECT_FALSE(a.update_rotation);
    EXPECT_EQ(a.radius, 0.5f);
    EXPECT_EQ(a.height, 2);

    NavMeshSurface& s = o.add_component<NavMeshSurface>();
    s.set_enabled(false);
    read(
        s, "NavMeshSurface",
        Json::parse(
            R"({"agentRadius": 0.5, "agentHeight": 2, "maxClimb": 0.3, "maxSlope": 30, "voxelSize": 0.2})"));
    EXPECT_EQ(s.agent_radius, 0.5f);
    EXPECT_EQ(s.agent_height, 2);
    EXPECT_EQ(s.max_climb, 0.3f);
    EXPECT_EQ(s.max_slope, 30);
    EXPECT_EQ(s.voxel_size, 0.2f);

    NavMeshSource& m = o.add_component<NavMeshSource>();
    read(m, "NavMeshSource", Json::parse(R"({"walkable": false})"));
    EXPECT_FALSE(m.walkable);
}

TEST_F(NavBake, LevelsThatCannotBeBakedSaySoOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> spoil;
        const char* logged;
    } cases[] = {
        {"no sources",
         [](GameObject& l) { l.transform().find("Floor")->game_object().set_active(false); },
         "there are no source triangles"},
        {"no voxel size", [](GameObject& l) { l.get_component<NavMeshSurface>()->voxel_size = 0; },
         "settings are out of range"},
        {"slope past upright",
         [](GameObject& l) { l.get_component<NavMeshSurface>()->max_slope = 95; },
         "settings are out of range"},
        {"floor too small",
         [](GameObject& l) { l.get_component<NavMeshSurface>()->agent_radius = 11; },
         "nothing is walkable"},
        {"no mesh filter",
         [](GameObject& l) {
             l.transform().find("Floor")->game_object().get_component<MeshFilter>()->mesh.reset();
         },
         "no MeshFilter with a mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.log().clear();
        GameObject& l = level(glm::vec3(0), false);
        l.get_component<NavMeshSurface>()->set_enabled(false);
        c.spoil(l);
        l.get_component<NavMeshSurface>()->set_enabled(true);
        EXPECT_FALSE(world.has_mesh());
        engine.run_frames(3, frame);
        EXPECT_EQ(world.sample_position(glm::vec3(0), 5), std::nullopt);
        const auto lines = engine.log().lines();
        const auto matching = std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
            return line.text.find(c.logged) != std::string::npos &&
                   line.text.find("'Level") != std::string::npos;
        });
        EXPECT_EQ(matching, 1) << (lines.empty() ? "" : lines.back().text);
        engine.scene().destroy_now(l);
    }
}

TEST_F(NavBake, MeshWithBadIndicesIsLeftOut) {
    GameObject& l = level(glm::vec3(0), false);
    auto broken = Mesh::plane(10, 10);
    broken->indices.push_back(99);
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    piece(l, "Broken", broken, glm::vec3(30, 0, 0), true);
    EXPECT_TRUE(world.has_mesh());
    EXPECT_FALSE(on_mesh({30, 0, 0}));
    EXPECT_TRUE(
        engine.log().contains("'Level/Broken': mesh 'Plane' has indices past its vertices"));
}

}  // namespace
}  // namespace bi::test
