// The body mesh and its texel survey. Requirements met here:
// - every region's rectangle is covered whole by its part's uvs (no unpaintable texel inside);
// - uvs run along each part by arc length, so a texel spans about the same surface everywhere;
// - seams (the lathe's u = 0/1 edge) face away from the front, and the head's face sits in the
//   middle of its rectangle;
// - a texel is judged only where the player can paint and see it: inside the region's judged
//   rectangle, away from the eyes and not buried inside another part.

#include "tools/contentgen/CharacterBody.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/paint/PositionMap.h"
#include "tools/contentgen/MeshKit.h"
#include "tools/contentgen/ObjText.h"

namespace contentgen {

namespace {
// How far (metres) a point must lie inside another part to count as buried: the facets of a
// lathe fall up to ~5 mm inside the round shape they stand for.
constexpr float buried_depth = 0.01f;
// Degrees around each eye also left out of the judgement, about two head texels.
constexpr float eye_margin = 5;

// The lathe's v runs by profile row; make it run by arc length along a capsule made of two
// hemispheres of `radius` and a straight part of `straight`, as seen in the part's own space.
void arc_length_v(bi::Mesh& part, float radius, float straight) {
    const float total = glm::pi<float>() * radius + straight, half = straight * 0.5f;
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        const float y = part.vertices[i].y;
        float arc;
        if (y < -half)
            arc = (glm::half_pi<float>() - std::asin(std::min(1.f, (-half - y) / radius))) * radius;
        else if (y > half)
            arc = glm::half_pi<float>() * radius + straight +
                  std::asin(std::min(1.f, (y - half) / radius)) * radius;
        else
            arc = glm::half_pi<float>() * radius + (y + half);
        part.uvs[i].y = arc / total;
    }
}

// Local uv (0..1 each way) into the region's rectangle of the atlas.
glm::vec2 atlas_uv(BodyRegion region, glm::vec2 local) {
    const TexelRect r = layout::info(region).rect;
    return (glm::vec2(float(r.x), float(r.y)) + local * glm::vec2(float(r.w), float(r.h))) /
           float(layout::size);
}

// A limb's capsule made in its own space (axis +y, centred), uvs by arc length.
bi::Mesh limb_part(const Limb& limb, int segments, int rings) {
    const float straight = glm::length(limb.b - limb.a);
    bi::Mesh part =
        straight > 0 ? *bi::Mesh::capsule(limb.radius, straight + 2 * limb.radius, segments, rings)
                     : *bi::Mesh::sphere(limb.radius, segments, rings);
    arc_length_v(part, limb.radius, straight);
    return part;
}

glm::mat4 limb_placement(const Limb& limb, float turn_degrees) {
    const glm::vec3 axis = limb.b == limb.a ? glm::vec3(0, 1, 0) : limb.b - limb.a;
    return glm::translate(glm::mat4(1), (limb.a + limb.b) * 0.5f) * align_y(axis) *
           yaw(turn_degrees);
}
}  // namespace

CharacterBody::CharacterBody(const CharacterLook& look)
    : look_(look), texels_(size_t(layout::size) * layout::size) {
    obj_ = obj_text(*assemble());
    std::string why;
    const auto read_back = bi::Mesh::parse_obj(obj_, why);
    if (read_back) sample(*read_back);
}

std::shared_ptr<bi::Mesh> CharacterBody::assemble() const {
    auto body = std::make_shared<bi::Mesh>();
    body->name = "character_" + look_.name;
    const auto limbs = look_.limbs();

    // Torso: turned so the lathe's first half (u 0..0.5) faces +z; each half fills its rectangle.
    const Limb& torso = limbs[size_t(BodyPart::torso)];
    const bi::Mesh whole = limb_part(torso, 16, 6);
    for (bool front : {true, false}) {
        bi::Mesh half =
            keep_triangles(whole, [front](glm::vec2 c) { return (c.x < 0.5f) == front; });
        const BodyRegion region = front ? BodyRegion::torso_front : BodyRegion::torso_back;
        map_uvs(half, [&](glm::vec2 uv) {
            return atlas_uv(region, {uv.x * 2 - (front ? 0.f : 1.f), uv.y});
        });
        body->append(half, limb_placement(torso, -90));
    }

    // Head: turned half a turn so the face (u = 0.5) looks along +z and the seam runs down the
    // back.
    bi::Mesh head = limb_part(limbs[size_t(BodyPart::head)], 16, 10);
    map_uvs(head, [](glm::vec2 uv) { return atlas_uv(BodyRegion::head, uv); });
    body->append(head, limb_placement(limbs[size_t(BodyPart::head)], 180));

    // Limbs lie along their rectangles (length across, girth up), seams at the back.
    const std::pair<BodyPart, BodyRegion> limb_regions[] = {
        {BodyPart::arm_left, BodyRegion::arm_left},
        {BodyPart::arm_right, BodyRegion::arm_right},
        {BodyPart::leg_left, BodyRegion::leg_left},
        {BodyPart::leg_right, BodyRegion::leg_right}};
    for (const auto& [part, region] : limb_regions) {
        bi::Mesh m = limb_part(limbs[size_t(part)], 10, 4);
        map_uvs(m, [region = region](glm::vec2 uv) { return atlas_uv(region, {uv.y, uv.x}); });
        body->append(m, limb_placement(limbs[size_t(part)], 180));
    }
    return body;
}

void CharacterBody::sample(const bi::Mesh& mesh) {
    bi::PositionMap map;
    std::string why;
    if (!map.build(mesh, layout::size, layout::size, why)) return;
    const auto limbs = look_.limbs();
    const Limb& head = limbs[size_t(BodyPart::head)];
    const float eye_cos = std::cos(glm::radians(look_.eyes.radius));
    const float margin_cos = std::cos(glm::radians(look_.eyes.radius + eye_margin));
    const float pupil_cos = std::cos(glm::radians(look_.eyes.pupil));

    for (int y = 0; y < layout::size; ++y) {
        for (int x = 0; x < layout::size; ++x) {
            const bi::SurfaceTexel* surface = map.at(x, y);
            const auto region = layout::region_at(x, y);
            if (!surface || !region) continue;
            BodyTexel& t = texels_[size_t(y) * layout::size + size_t(x)];
            t.covered = true;
            t.region = *region;
            t.part = part_of(*region);
            t.position = surface->position;
            t.normal = surface->normal();

            bool buried = false;
            for (int j = 0; j < body_part_count; ++j)
                buried = buried || (j != int(t.part) && limbs[size_t(j)].axis_distance(t.position) <
                                                            limbs[size_t(j)].radius - buried_depth);
            bool near_eye = false;
            if (t.part == BodyPart::head) {
                const glm::vec3 from_center = glm::normalize(t.position - head.a);
                for (int side : {1, -1}) {
                    const glm::vec3 eye = look_.eye_direction(side);
                    // The pupil looks a little down and inwards, towards whoever stands in front.
                    const glm::vec3 pupil =
                        glm::normalize(eye + glm::vec3(-0.04f * float(side), -0.05f, 0));
                    const float c = glm::dot(from_center, eye);
                    near_eye = near_eye || c > margin_cos;
                    if (glm::dot(from_center, pupil) > pupil_cos)
                        t.feature = BodyTexel::Feature::pupil;
                    else if (c > eye_cos && t.feature == BodyTexel::Feature::skin)
                        t.feature = BodyTexel::Feature::eye_white;
                }
            }
            t.judged = layout::judged_rect(*region).contains(x, y) && !buried && !near_eye;
        }
    }

    std::vector<float> heights;
    for (const BodyTexel& t : texels_)
        if (t.judged) heights.push_back(t.position.y);
    if (heights.empty()) return;
    std::sort(heights.begin(), heights.end());
    const auto share = [&](size_t quarters) { return heights[heights.size() * quarters / 4]; };
    quartiles_ = {share(1), share(2), share(3)};
}

}  // namespace contentgen
