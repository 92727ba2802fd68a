#pragma once
// Draws the world for each live camera, lower depth first: the first camera clears to the sky
// (or to its clear colour when the sky is off) and the later ones draw over it, clearing depth
// only. Each camera draws the renderers and particle effects on the layers of its culling mask,
// from its own transform (where the camera brain put it for the active virtual camera).
//
// Materials: lit (one directional light plus ambient), unlit, transparent (lit, blended), and
// outline (lit, with an inverted hull of `outline_width` world units in `outline_color` behind
// it). The main colour tints the main texture; its alpha shows or conceals: 0 draws nothing, a
// value below 1 draws blended, in the transparent pass, back to front. World-space canvases
// (platform/ui/Canvas.h) on the camera's layers draw in that pass too, sorted with the blended
// meshes by their object's distance: depth tested against the opaque world, so walls hide them,
// and blended. Particles are soft round billboards facing the camera.
//
// Winding: meshes wind counter-clockwise seen from outside in the engine's axes; the camera's
// view matrix turns +z forward into GL's -z, a mirror, so front faces are clockwise on screen
// (glFrontFace(GL_CW)); a mirrored object (negative scale) flips it back.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/device/ShaderProgram.h"
#include "platform/render/Material.h"

namespace bi {

class Camera;
class Canvas;
class GpuResources;
class MeshRenderer;
class RenderWorld;
class UiPainter;

struct SkyGradient {
    bool enabled = true;
    Color zenith{0.30f, 0.55f, 0.90f, 1};
    Color horizon{0.82f, 0.90f, 0.98f, 1};
    Color ground{0.55f, 0.58f, 0.62f, 1};
};

struct Lighting {
    glm::vec3 direction =
        glm::normalize(glm::vec3(-0.32f, -0.77f, 0.55f));  // the way the light travels
    Color light{1.f, 0.96f, 0.88f, 1};
    Color ambient{0.42f, 0.44f, 0.50f, 1};
};

struct WorldStats {
    int cameras = 0;
    int draws = 0;
    int triangles = 0;
    int particles = 0;
    int canvases = 0;  // world-space canvases drawn, counted once per camera
};

class WorldRenderer {
public:
    // World-space canvases draw through `ui`.
    WorldRenderer(GpuResources& gpu, UiPainter& ui);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    SkyGradient sky;
    Lighting lighting;

    // `canvases`: the live world-space canvases.
    void draw(const RenderWorld& world, const std::vector<Canvas*>& canvases, glm::ivec2 viewport);
    const WorldStats& stats() const { return stats_; }

private:
    struct Item {
        MeshRenderer* renderer;  // exactly one of renderer and canvas is set
        const Canvas* canvas;
        float distance;
    };
    void draw_camera(const RenderWorld& world, const std::vector<Canvas*>& canvases,
                     const Camera& camera, bool first);
    void draw_sky(const Camera& camera);
    void draw_mesh(MeshRenderer& renderer);
    void draw_particles(const RenderWorld& world, const Camera& camera);
    void draw_canvas(const Canvas& canvas, const glm::mat4& view_projection);

    GpuResources& gpu_;
    UiPainter& ui_;
    ShaderProgram mesh_program_, sky_program_, particle_program_;
    bool ready_ = false;
    std::string error_;
    uint32_t empty_array_ = 0;  // the sky's full-screen triangle needs no attributes
    uint32_t particle_array_ = 0, particle_buffer_ = 0;
    std::vector<Item> opaque_, blended_;
    struct ParticleVertex {
        glm::vec3 position;
        glm::vec2 corner;
        Color color;
    };
    std::vector<ParticleVertex> particle_vertices_;
    const Material fallback_;  // for a renderer without a material: white, lit
    WorldStats stats_;
};

}  // namespace bi
