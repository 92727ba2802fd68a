#pragma once
// What the navigation tests share: an engine with navigation installed and a quiet log, and
// fixture levels built from primitive meshes: a 20 x 40 m floor with, unless asked otherwise, a
// 4 x 2 x 4 m box standing in its middle as an obstacle.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/MeshFilter.h"

namespace bi::test {

constexpr float frame = 1.f / 60.f;
constexpr glm::vec3 box_size{4, 2, 4};

class NavTest : public ::testing::Test {
protected:
    explicit NavTest(EngineOptions options = {.echo_log = false})
        : engine(std::move(options)), world(install_nav(engine)) {}

    // A level root with a surface; its pieces are added below it.
    GameObject& level(const glm::vec3& origin = glm::vec3(0), bool with_box = true) {
        GameObject& root = engine.scene().create("Level");
        root.transform().set_position(origin);
        root.add_component<NavMeshSurface>();
        piece(root, "Floor", Mesh::plane(20, 40), glm::vec3(0), true);
        if (with_box)
            piece(root, "Box", Mesh::cube(box_size), glm::vec3(0, box_size.y / 2, 0), false);
        return root;
    }
    GameObject& piece(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                      const glm::vec3& local_position, bool walkable) {
        GameObject& o = engine.scene().create(name, &parent);
        o.transform().set_local_position(local_position);
        o.add_component<MeshFilter>().mesh = std::move(mesh);
        o.add_component<NavMeshSource>().walkable = walkable;
        return o;
    }
    NavMeshAgent& agent(const std::string& name, const glm::vec3& position) {
        GameObject& o = engine.scene().create(name);
        o.transform().set_position(position);
        return o.add_component<NavMeshAgent>();
    }
    static glm::vec3 position(const NavMeshAgent& a) { return a.transform().position(); }
    static float across(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
    // The point has mesh right under (or over) it.
    bool on_mesh(const glm::vec3& p) {
        const auto found = world.sample_position(p, 0.1f);
        return found && across(*found, p) < 0.02f;
    }
    // Inside the box's footprint grown by `margin`.
    static bool in_box(const glm::vec3& p, float margin) {
        return std::abs(p.x) < box_size.x / 2 + margin && std::abs(p.z) < box_size.z / 2 + margin;
    }

    Engine engine;
    NavWorld& world;
};

}  // namespace bi::test
