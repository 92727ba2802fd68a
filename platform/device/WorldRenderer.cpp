/*
 * Draws the 3D view, one camera after another. For each camera the visible meshes and world-space
 * canvases are sorted by distance into an opaque and a blended list, then drawn as opaque meshes,
 * sky (first camera only), blended items and particles. That order matters: blended things need
 * the finished colours behind them and do not write depth. The steps share GL state: draw_mesh()
 * relies on the mesh program, depth and blend settings made by draw_camera(), so a step that
 * changes them must restore them. The counts in stats_ start afresh with each draw() and add up
 * over its cameras.
 */
#include "platform/device/WorldRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/GlApi.h"
#include "platform/device/GpuResources.h"
#include "platform/device/UiPainter.h"
#include "platform/device/VertexLayout.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"

namespace bi {

namespace {

// The outline offset is added after the model transform, along the unit normal, so its width is in
// world units and does not grow with the object's scale.
constexpr const char* mesh_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_projection;
uniform float u_outline;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec3 normal = normalize(u_normal_matrix * a_normal);
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz + normal * u_outline;
    v_normal = normal;
    v_uv = a_uv;
    gl_Position = u_view_projection * vec4(world, 1.0);
}
)";

// u_light_direction points the way the light travels, hence the minus sign: a surface facing the
// light gets the full diffuse part, one turned away only the ambient part. Unlit colours pass
// unchanged.
constexpr const char* mesh_fragment = R"(
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_lit;
uniform vec3 u_light_direction;
uniform vec3 u_light;
uniform vec3 u_ambient;
out vec4 o_color;
void main() {
    vec4 base = texture(u_texture, v_uv) * u_color;
    if (u_lit != 0) {
        float diffuse = max(dot(normalize(v_normal), -u_light_direction), 0.0);
        base.rgb *= u_ambient + u_light * diffuse;
    }
    o_color = base;
}
)";

// One triangle covering the screen; each pixel's view direction picks its sky colour.
constexpr const char* sky_vertex = R"(
out vec2 v_ndc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// Unprojects the pixel on the near and far planes; the line between them is its view direction.
// The square root makes the colour change fastest near the horizon: at a height of 0.25 the mix is
// already half zenith.
constexpr const char* sky_fragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverse_view_projection;
uniform vec4 u_zenith;
uniform vec4 u_horizon;
uniform vec4 u_ground;
out vec4 o_color;
void main() {
    vec4 far_point = u_inverse_view_projection * vec4(v_ndc, 1.0, 1.0);
    vec4 near_point = u_inverse_view_projection * vec4(v_ndc, -1.0, 1.0);
    vec3 direction = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
    float up = direction.y;
    o_color = up >= 0.0 ? mix(u_horizon, u_zenith, sqrt(up)) : mix(u_horizon, u_ground, sqrt(-up));
}
)";

// Positions arrive in world space, already turned to the camera by draw_particles(), so there is
// no model matrix. The corner runs from -1 to 1 across the quad for the fragment shader's round
// edge.
constexpr const char* particle_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_corner;
out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Makes a soft disc of the square: full alpha up to 0.6 from the centre, half at 0.8, none from 1
// outwards, so the quad's corners, at 1.41, are clear.
constexpr const char* particle_fragment = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(v_corner));
    o_color = vec4(v_color.rgb, v_color.a * edge);
}
)";

glm::vec3 rgb(const Color& c) {
    return glm::vec3(c);
}

}  // namespace

WorldRenderer::WorldRenderer(GpuResources& gpu, UiPainter& ui) : gpu_(gpu), ui_(ui) {
    // Building stops at the first failure, so error_ keeps that program's message; draw() then
    // only clears the screen.
    ready_ = mesh_program_.build(mesh_vertex, mesh_fragment, error_) &&
             sky_program_.build(sky_vertex, sky_fragment, error_) &&
             particle_program_.build(particle_vertex, particle_fragment, error_);
    // The sky takes its corners from gl_VertexID and has no attributes, but a core profile still
    // needs a vertex array bound to draw.
    glGenVertexArrays(1, &empty_array_);
    // The order gives the locations 0, 1 and 2 that the particle vertex shader declares.
    make_vertex_array(particle_array_, particle_buffer_, sizeof(ParticleVertex),
                      {{3, offsetof(ParticleVertex, position)},
                       {2, offsetof(ParticleVertex, corner)},
                       {4, offsetof(ParticleVertex, color)}});
}

WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &particle_buffer_);
    glDeleteVertexArrays(1, &particle_array_);
    glDeleteVertexArrays(1, &empty_array_);
}

void WorldRenderer::draw(const RenderWorld& world, const std::vector<Canvas*>& canvases,
                         glm::ivec2 viewport) {
    stats_ = {};
    glViewport(0, 0, viewport.x, viewport.y);
    // Clearing depth obeys the depth mask, so writing must be on before any clear.
    glDepthMask(GL_TRUE);
    const std::vector<Camera*> cameras = world.cameras();
    if (cameras.empty() || !ready_) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (size_t i = 0; i < cameras.size(); ++i) draw_camera(world, canvases, *cameras[i], i == 0);
    stats_.cameras = int(cameras.size());
    // Leaves depth testing and culling off and the front face at GL's default for whatever is
    // drawn after the world.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void WorldRenderer::draw_camera(const RenderWorld& world, const std::vector<Canvas*>& canvases,
                                const Camera& camera, bool first) {
    glDepthMask(GL_TRUE);
    if (first) {
        const Color c = camera.clear_color;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // A later camera draws over the earlier ones' picture: colour stays, but depth is cleared
        // so the earlier geometry cannot hide its own.
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 view_projection = camera.projection_matrix() * camera.view_matrix();
    const glm::vec3 eye = camera.transform().position();
    opaque_.clear();
    blended_.clear();
    for (MeshRenderer* r : world.visible_renderers(camera)) {
        // A renderer without a material counts as opaque here; draw_mesh() gives it fallback_.
        const Material* m = r->shared_material.get();
        const float alpha = m ? m->color.a : 1.f;
        if (!(alpha > 0)) continue;  // a concealed character
        // A transparent material is blended even at alpha 1, as its texture may have clear parts.
        // Any other material joins the blended list once its colour's alpha drops below 1.
        const bool blended = alpha < 1 || (m && m->shader == ShaderKind::transparent);
        (blended ? blended_ : opaque_)
            .push_back({r, nullptr, glm::distance(eye, r->transform().position())});
    }
    for (const Canvas* canvas : canvases)
        if (camera.draws(canvas->game_object()))
            blended_.push_back(
                {nullptr, canvas, glm::distance(eye, canvas->transform().position())});
    // Near first, so hidden pixels fail the depth test before shading; blended ones far first.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Blending mixes with what is already there, so a pane at distance 8 must be drawn before one
    // at 3. Canvases and meshes share the list to be ordered among each other; the distance is to
    // the object's position, not to its nearest point.
    std::sort(blended_.begin(), blended_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    mesh_program_.use();
    mesh_program_.set("u_view_projection", view_projection);
    mesh_program_.set("u_light_direction", glm::normalize(lighting.direction));
    mesh_program_.set("u_light", rgb(lighting.light));
    mesh_program_.set("u_ambient", rgb(lighting.ambient));
    mesh_program_.set("u_texture", 0);
    glActiveTexture(GL_TEXTURE0);
    // A sampler object bound to the unit would override the textures' own settings.
    glBindSampler(0, 0);  // the textures' own repeat wrapping
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the same value the buffer is cleared to; with GL_LESS it would fail
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : opaque_) draw_mesh(*item.renderer);
    // The sky after the opaque world, behind it, so only the pixels it shows are shaded.
    if (first && sky.enabled) {
        draw_sky(camera);
        // draw_sky() leaves its own program in use, and draw_mesh() sets uniforms on the current
        // one.
        mesh_program_.use();
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that a solid target stays solid: alpha 0.5 over 1 gives 0.5 + 1
    // * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are still hidden by nearer opaque ones, but do not hide each other.
    glDepthMask(GL_FALSE);
    for (const Item& item : blended_) {
        if (item.renderer) {
            draw_mesh(*item.renderer);
            continue;
        }
        draw_canvas(*item.canvas, view_projection);
        // The interface painter works with its own program and state; the next mesh in the list
        // needs these back.
        mesh_program_.use();
        glEnable(GL_CULL_FACE);
    }

    // Particles come last and are not sorted with the blended items.
    draw_particles(world, camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::draw_sky(const Camera& camera) {
    const glm::mat4 view_projection = camera.projection_matrix() * camera.view_matrix();
    sky_program_.use();
    sky_program_.set("u_inverse_view_projection", glm::inverse(view_projection));
    sky_program_.set("u_zenith", sky.zenith);
    sky_program_.set("u_horizon", sky.horizon);
    sky_program_.set("u_ground", sky.ground);
    // The covering triangle must be drawn whatever front face the last mesh set.
    glDisable(GL_CULL_FACE);
    // Nothing needs the sky's depth, so it is not written; both settings are put back below.
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Expects the mesh program in use with the camera's and light's uniforms set. A renderer without a
// mesh filter, mesh or indices draws nothing and is not counted.
void WorldRenderer::draw_mesh(MeshRenderer& renderer) {
    const MeshFilter* filter = renderer.game_object().get_component<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Material& m = renderer.shared_material ? *renderer.shared_material : fallback_;
    const GpuMesh& mesh = gpu_.mesh(filter->mesh);
    if (mesh.index_count == 0) return;

    const glm::mat4 model = renderer.transform().local_to_world();
    // The inverse transpose keeps normals upright to the surface under uneven scale: a scale of
    // (2, 1, 1) multiplies a normal's x by 0.5, not 2. The shader normalizes the result.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // The meshes' front faces wind clockwise. A scale negative on one or three axes gives a
    // negative determinant and turns the winding round; without the switch, the back faces would
    // be drawn instead.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    mesh_program_.set("u_model", model);
    mesh_program_.set("u_normal_matrix", normal_matrix);
    glBindTexture(GL_TEXTURE_2D, gpu_.texture(m.main_texture));
    glBindVertexArray(mesh.vertex_array);

    mesh_program_.set("u_color", m.color);
    mesh_program_.set("u_lit", m.shader == ShaderKind::unlit ? 0 : 1);
    // Uniforms keep their value between draws, so the width left by an earlier outline must be
    // cleared.
    mesh_program_.set("u_outline", 0.f);
    glCullFace(GL_BACK);
    glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draws;
    stats_.triangles += mesh.index_count / 3;

    if (m.shader == ShaderKind::outline && m.outline_width > 0) {
        // The inverted hull: the mesh pushed out along its normals, only its far side drawn.
        Color outline = m.outline_color;
        // The outline fades with the body, so a half-visible character does not keep a solid rim.
        outline.a *= m.color.a;
        // With a white texture the shader's base colour is u_color alone.
        glBindTexture(GL_TEXTURE_2D, gpu_.white_texture());
        mesh_program_.set("u_color", outline);
        mesh_program_.set("u_lit", 0);
        mesh_program_.set("u_outline", m.outline_width);
        // The near side of the larger hull would cover the mesh. The far side lies behind it and
        // shows only where it sticks out round the silhouette.
        glCullFace(GL_FRONT);
        glDrawElements(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr);
        glCullFace(GL_BACK);
        ++stats_.draws;
        stats_.triangles += mesh.index_count / 3;
    }
}

// The canvas's own draws and triangles are added to the frame's totals from the painter's counts.
void WorldRenderer::draw_canvas(const Canvas& canvas, const glm::mat4& view_projection) {
    ui_.draw_world_canvas(canvas, view_projection);
    ++stats_.canvases;
    stats_.draws += int(ui_.painter().draw_count());
    stats_.triangles += int(ui_.painter().triangle_count());
}

void WorldRenderer::draw_particles(const RenderWorld& world, const Camera& camera) {
    std::vector<ParticleVertex>& vertices = particle_vertices_;
    // The vertices are rebuilt for each camera, because the quads turn to face it; clearing keeps
    // the memory for the next use.
    vertices.clear();
    const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    for (const ParticleEffect* effect : world.visible_particle_effects(camera))
        for (const Particle& p : effect->particles()) {
            // Half the size to each side of the centre, along the camera's axes: a particle of
            // size 2 reaches 1 unit left, right, up and down.
            const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const ParticleVertex a{p.position - r - u, {-1, -1}, p.color},
                b{p.position + r - u, {1, -1}, p.color}, c{p.position + r + u, {1, 1}, p.color},
                d{p.position - r + u, {-1, 1}, p.color};
            // Two triangles that share the diagonal from a to c. These six vertices per particle
            // are what the count below divides by.
            vertices.insert(vertices.end(), {a, b, c, a, c, d});
        }
    if (vertices.empty()) return;
    stats_.particles += int(vertices.size() / 6);
    particle_program_.use();
    particle_program_.set("u_view_projection", camera.projection_matrix() * camera.view_matrix());
    // The last mesh may have left either front face set, so the quads are drawn without culling.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particle_array_);
    glBindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    // Replaces the buffer's whole contents, so its size follows the number of particles and
    // nothing is left from the camera before.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ParticleVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    ++stats_.draws;
}

}  // namespace bi
