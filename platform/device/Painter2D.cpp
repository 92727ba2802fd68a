/*
 * Collects vertices on the processor's side and sends them to GL in as few draw calls as their
 * order allows. One of the two begin methods sets the projection and GL state through `start`;
 * quads and triangles then fill `batch_`, and a change of texture or clip flushes it. `end` sends
 * the rest. The program, vertex array and buffer bound by `start` must stay bound until then. If
 * the shader did not build, batches are dropped undrawn.
 */
#include "platform/device/Painter2D.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/device/GlApi.h"
#include "platform/device/VertexLayout.h"

namespace bi {

namespace {

constexpr const char* vertex_source = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* fragment_source = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace

Painter2D::Painter2D() {
    ready_ = program_.build(vertex_source, fragment_source, error_);
    make_vertex_array(vertex_array_, vertex_buffer_, sizeof(Vertex2D),
                      {{2, offsetof(Vertex2D, position)},
                       {2, offsetof(Vertex2D, uv)},
                       {4, offsetof(Vertex2D, color)}});
    // Sprites and text are drawn whole: clamp, so linear filtering does not wrap the far edge in.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

Painter2D::~Painter2D() {
    glDeleteSamplers(1, &sampler_);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

void Painter2D::begin(glm::vec2 screen_size) {
    // Maps pixels to clip space: on a screen 1920 wide, x = 960 lands at 0 and x = 1920 at 1.
    start(glm::ortho(0.f, screen_size.x, 0.f, screen_size.y, -1.f, 1.f));
    on_screen_ = true;
    glDisable(GL_DEPTH_TEST);
}

void Painter2D::begin_in_world(const glm::mat4& plane_to_clip) {
    start(plane_to_clip);
    on_screen_ = false;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

void Painter2D::start(const glm::mat4& projection) {
    triangles_ = draws_ = 0;
    // Leftover vertices go before the clip is reset, since changing the clip would flush them.
    batch_.clear();
    texture_ = 0;
    set_clip(nullptr);
    if (!ready_) return;
    program_.use();
    program_.set("u_projection", projection);
    program_.set("u_texture", 0);
    // Later elements of one canvas lie in the same plane as earlier ones: without depth writes
    // they draw over them in order. Both faces show.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
}

void Painter2D::quad(const Rect& r, uint32_t texture, const Color& color, glm::vec2 uv_min,
                     glm::vec2 uv_max) {
    const Vertex2D a{r.min, uv_min, color}, b{{r.max.x, r.min.y}, {uv_max.x, uv_min.y}, color},
        c{r.max, uv_max, color}, d{{r.min.x, r.max.y}, {uv_min.x, uv_max.y}, color};
    // Two triangles share the diagonal from bottom-left `a` to top-right `c`.
    const Vertex2D corners[6] = {a, b, c, a, c, d};
    triangles(corners, texture);
}

// Takes three vertices to a triangle. Quads with textures 5, 5 and 7 make two draw calls, of 12
// and 6 vertices, if the clip stays the same.
void Painter2D::triangles(std::span<const Vertex2D> vertices, uint32_t texture) {
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    batch_.insert(batch_.end(), vertices.begin(), vertices.end());
}

void Painter2D::flush() {
    if (batch_.empty() || !ready_) {
        batch_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(Vertex2D)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch_.size()));
    // Counted only when drawn, so the figures are complete after `end`.
    triangles_ += batch_.size() / 3;
    ++draws_;
    batch_.clear();
}

void Painter2D::set_clip(const Rect* clip) {
    const bool clipping = clip && on_screen_;
    if (clipping == clipping_ && (!clipping || *clip == clip_)) return;
    // What is already batched belongs to the old clip and must be drawn before the scissor
    // changes.
    flush();
    clipping_ = clipping;
    if (!clipping) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    clip_ = *clip;
    // Edges are rounded, not the size, so neighbouring clips meet: 10.4 to 20.6 becomes 10 to 21,
    // 11 pixels wide. An inverted rectangle becomes an empty one, as glScissor rejects negative
    // sizes.
    const glm::ivec2 min(glm::round(clip->min)), max(glm::round(clip->max));
    glEnable(GL_SCISSOR_TEST);
    glScissor(min.x, min.y, std::max(0, max.x - min.x), std::max(0, max.y - min.y));
}

void Painter2D::end() {
    flush();
    set_clip(nullptr);
    glBindVertexArray(0);
    // A bound sampler overrides the settings of any texture on its unit, so it is not left for
    // later drawing.
    glBindSampler(0, 0);
}

}  // namespace bi
