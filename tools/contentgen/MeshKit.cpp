/*
 * Builds and edits the meshes of the generated models. ModelBuilder appends each placed part to
 * one growing mesh, then sets texture coordinates for just the vertices that part brought. Its
 * shape methods all go through add() with an engine primitive, and align_y and yaw supply their
 * rotations. Separately, keep_triangles and map_uvs work on a mesh through its texture
 * coordinates, and prism extrudes an outline into a new mesh.
 */
#include "tools/contentgen/MeshKit.h"

#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace contentgen {

glm::mat4 align_y(glm::vec3 direction) {
    // The direction may have any length except zero, which can't be normalised.
    const glm::vec3 up(0, 1, 0), d = glm::normalize(direction);
    const glm::vec3 axis = glm::cross(up, d);
    // With both vectors of unit length, the cross product's length is the sine of the angle and
    // the dot product its cosine. For +x the axis is -z and the angle 90 degrees.
    const float s = glm::length(axis), c = glm::dot(up, d);
    // Parallel vectors give no usable axis, and dividing by s would blow up. The same direction
    // needs no turn; the opposite one takes a half turn about z, though any axis across y would
    // do.
    if (s < 1e-6f)
        return c > 0 ? glm::mat4(1)
                     : glm::rotate(glm::mat4(1), glm::pi<float>(), glm::vec3(0, 0, 1));
    return glm::rotate(glm::mat4(1), std::atan2(s, c), axis / s);
}

// A positive angle turns +z towards +x.
glm::mat4 yaw(float degrees) {
    return glm::rotate(glm::mat4(1), glm::radians(degrees), glm::vec3(0, 1, 0));
}

bi::Mesh keep_triangles(const bi::Mesh& mesh, const std::function<bool(glm::vec2)>& keep) {
    bi::Mesh out;
    out.name = mesh.name;
    std::map<uint32_t, uint32_t> moved;  // old vertex -> new
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t* t = &mesh.indices[i];
        // The centroid decides for the whole triangle, so one that straddles a border is kept or
        // dropped entire and never cut.
        if (!keep((mesh.uvs[t[0]] + mesh.uvs[t[1]] + mesh.uvs[t[2]]) / 3.f)) continue;
        for (int k = 0; k < 3; ++k) {
            // A vertex is copied on first use and later triangles reuse its new number: (5,6,7)
            // and (5,7,8) become (0,1,2) and (0,2,3). Vertices that no kept triangle uses are left
            // out.
            auto [it, added] = moved.try_emplace(t[k], uint32_t(out.vertices.size()));
            if (added) {
                out.vertices.push_back(mesh.vertices[t[k]]);
                out.normals.push_back(mesh.normals[t[k]]);
                out.uvs.push_back(mesh.uvs[t[k]]);
            }
            out.indices.push_back(it->second);
        }
    }
    return out;
}

void map_uvs(bi::Mesh& mesh, const std::function<glm::vec2(glm::vec2)>& f) {
    for (glm::vec2& uv : mesh.uvs) uv = f(uv);
    mesh.mark_changed();
}

std::shared_ptr<bi::Mesh> prism(const std::vector<glm::vec2>& outline, float depth) {
    auto m = std::make_shared<bi::Mesh>();
    m->name = "Prism";
    const float h = depth * 0.5f;
    // Each face gets its own vertices, even at shared corners, so that its normal stays flat up to
    // the edge.
    auto face = [&](const std::vector<glm::vec3>& corners, glm::vec3 normal) {
        const auto base = uint32_t(m->vertices.size());
        for (const glm::vec3& c : corners) {
            m->vertices.push_back(c);
            m->normals.push_back(normal);
            m->uvs.push_back(glm::vec2(0));
        }
        // A fan from the first corner, n - 2 triangles for n corners; this is why the outline has
        // to be convex.
        for (uint32_t k = 1; k + 1 < corners.size(); ++k)
            m->indices.insert(m->indices.end(), {base, base + k, base + k + 1});
    };
    std::vector<glm::vec3> front, back;
    for (size_t i = 0; i < outline.size(); ++i) {
        front.push_back({outline[i], h});
        // Walked backwards, so the back face is counter-clockwise when seen from -z.
        back.push_back({outline[outline.size() - 1 - i], -h});
    }
    face(front, {0, 0, 1});
    face(back, {0, 0, -1});
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        // The edge turned a quarter clockwise, which points outwards on a counter-clockwise
        // outline: (0,0) to (1,0) gives (0,-1). Neighbouring points must differ, or there is no
        // direction to normalise.
        const glm::vec2 out = glm::normalize(glm::vec2(q.y - p.y, p.x - q.x));
        face({{p, h}, {p, -h}, {q, -h}, {q, h}}, {out, 0});
    }
    return m;
}

ModelBuilder::ModelBuilder(std::string name) : mesh_(std::make_shared<bi::Mesh>()) {
    mesh_->name = std::move(name);
}

ModelBuilder& ModelBuilder::add(const bi::Mesh& part, const glm::mat4& placement,
                                const Surface& surface) {
    // Remembered before the append, so the loop leaves the coordinates of earlier parts alone.
    const size_t first = mesh_->vertices.size();
    mesh_->append(part, placement);
    for (size_t i = first; i < mesh_->vertices.size(); ++i) {
        if (surface.kind == Surface::Kind::swatch) {
            mesh_->uvs[i] = surface.uv;
            continue;
        }
        // Box projection: the two coordinates across the axis the face looks along.
        const glm::vec3 p = mesh_->vertices[i] / surface.metres, n = glm::abs(mesh_->normals[i]);
        // The largest normal component picks the axis, with ties going to x, then y. An upward
        // face at (3, 0, 1) with 2 metres to a repeat gets (1.5, 0.5); values past 1 count further
        // repeats. The model's own positions are used, so the pattern runs on from part to part.
        mesh_->uvs[i] = n.x >= n.y && n.x >= n.z ? glm::vec2(p.z, p.y)
                        : n.y >= n.z             ? glm::vec2(p.x, p.z)
                                                 : glm::vec2(p.x, p.y);
    }
    return *this;
}

ModelBuilder& ModelBuilder::box(glm::vec3 center, glm::vec3 size, const Surface& surface,
                                float yaw_degrees) {
    // The yaw applies first, so the box turns about its own centre and not the model's origin.
    return add(*bi::Mesh::cube(size), glm::translate(glm::mat4(1), center) * yaw(yaw_degrees),
               surface);
}

ModelBuilder& ModelBuilder::cylinder(glm::vec3 center, glm::vec3 axis, float radius, float length,
                                     const Surface& surface, int segments) {
    return add(*bi::Mesh::cylinder(radius, length, segments),
               glm::translate(glm::mat4(1), center) * align_y(axis), surface);
}

ModelBuilder& ModelBuilder::sphere(glm::vec3 center, float radius, const Surface& surface) {
    return add(*bi::Mesh::sphere(radius, 12, 8), glm::translate(glm::mat4(1), center), surface);
}

ModelBuilder& ModelBuilder::capsule(glm::vec3 a, glm::vec3 b, float radius,
                                    const Surface& surface) {
    // The ends a and b are the centres of the caps, while the primitive takes the full length: 1
    // apart with radius 0.25 makes 1.5. They must differ, as align_y needs a direction.
    const float length = glm::length(b - a) + 2 * radius;
    return add(*bi::Mesh::capsule(radius, length, 12, 4),
               glm::translate(glm::mat4(1), (a + b) * 0.5f) * align_y(b - a), surface);
}

std::shared_ptr<bi::Mesh> ModelBuilder::build() const {
    // A copy, so parts added afterwards don't alter a mesh already handed out.
    auto out = std::make_shared<bi::Mesh>(*mesh_);
    out->mark_changed();
    return out;
}

}  // namespace contentgen
