#pragma once
// What the paint tests share: an engine that keeps its log to itself, a cube whose faces are
// unwrapped in a cross (4 x 3 cells of the uv square, 6 of them used) so each face has texels of
// its own, and a helper that builds a paintable object with every field in place before it
// wakes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/paint/PaintModule.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace bi::test {

// Cells (column, row) of the cross: the +z face in the middle, the others around it.
struct CubeFace {
    glm::vec3 normal;
    glm::ivec2 cell;
};
inline constexpr CubeFace cube_faces[6] = {
    {{0, 0, 1}, {1, 1}},  {{-1, 0, 0}, {0, 1}}, {{1, 0, 0}, {2, 1}},
    {{0, 0, -1}, {3, 1}}, {{0, 1, 0}, {1, 2}},  {{0, -1, 0}, {1, 0}},
};

// A unit cube centred at the origin with the cross unwrap.
inline std::shared_ptr<Mesh> unwrapped_cube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "UnwrappedCube";
    for (const CubeFace& face : cube_faces) {
        // Two axes across the face, so that u x v points along the normal.
        const glm::vec3 n = face.normal;
        const glm::vec3 u =
            std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::cross(glm::vec3(0, 1, 0), n);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 origin = 0.5f * (n - u - v);
        const auto base = uint32_t(mesh->vertices.size());
        const glm::vec2 cell_min(float(face.cell.x) / 4.f, float(face.cell.y) / 3.f);
        const glm::vec2 corner_uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const glm::vec3 corner[4] = {origin, origin + u, origin + u + v, origin + v};
        for (int i = 0; i < 4; ++i) {
            mesh->vertices.push_back(corner[i]);
            mesh->normals.push_back(n);
            mesh->uvs.push_back(cell_min + corner_uv[i] * glm::vec2(0.25f, 1.f / 3.f));
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + k);
    }
    return mesh;
}

inline std::unique_ptr<Engine> quiet_engine() {
    EngineOptions options;
    options.echo_log = false;
    auto engine = std::make_unique<Engine>(options);
    install_paint(*engine);
    return engine;
}

// An object with a MeshFilter, a MeshRenderer and a PaintableTexture of the given size.
inline PaintableTexture& make_paintable(Engine& engine, const std::string& name,
                                        std::shared_ptr<Mesh> mesh, int width, int height,
                                        const Color& clear = colors::white) {
    Scene::Build build(engine.scene());
    GameObject& object = engine.scene().create(name);
    object.add_component<MeshFilter>().mesh = std::move(mesh);
    object.add_component<MeshRenderer>();
    auto& paintable = object.add_component<PaintableTexture>();
    paintable.width = width;
    paintable.height = height;
    paintable.clear_color = clear;
    return paintable;
}

inline glm::u8vec4 texel(const PaintableTexture& p, int x, int y) {
    const uint8_t* b =
        &p.texture()->rgba()[(size_t(y) * size_t(p.texture()->width()) + size_t(x)) * 4];
    return {b[0], b[1], b[2], b[3]};
}

}  // namespace bi::test
