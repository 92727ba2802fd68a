// Collide-and-slide in passes, as kinematic controllers do: lift by the step offset (only when
// grounded and walking), move sideways, go up if asked, then come down by the lift plus any
// fall. The collision flags name the passes that hit something. Each pass sweeps the capsule, stops
// `skin_width` short of what it hits and slides the rest of its motion along that surface, a few
// times over. Sideways, surfaces steeper than the slope limit are walls (their normal is flattened,
// so the capsule does not climb them); coming down, it lands on walkable ground and slides off
// steeper ground. A lift that does not come straight down onto walkable ground (that slides off a
// steep slope or a ledge's edge on the way) is undone and the move made again without it, so steep
// slopes and high ledges cannot be climbed a step at a time. A capsule that starts inside a solid
// is pushed out first.
//
// Most moves are a walk over flat floor, at most along a wall, where the passes would lift, slide
// sideways and come back down to the same height. Such a walk takes only the side pass, with the
// capsule stretched up by the lift (and the skin): its sweeps cover everything the lift, the
// lifted side pass and the way back down pass through; an upright box standing over the lifted
// capsule's height stops the stretched capsule where it would stop the lifted one; and what lies
// under the end, if it is the flat top of a box with nothing else rising from it there, is where
// the down pass would land. Anything else in the way, or ground of another kind, leaves the move
// to the passes.

#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace bi {

namespace {
constexpr int max_slides = 4;
}  // namespace

void CharacterController::reflect(TypeBuilder<CharacterController>& t) {
    t.field("center", &CharacterController::center_);
    t.field("radius", &CharacterController::radius_);
    t.field("height", &CharacterController::height_);
    t.field("stepOffset", &CharacterController::step_offset_);
    t.field("slopeLimit", &CharacterController::slope_limit_);
    t.field("skinWidth", &CharacterController::skin_width_);
}

void CharacterController::set_center(const glm::vec3& center) {
    center_ = center;
    shape_changed();
}

void CharacterController::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CharacterController::set_height(float height) {
    height_ = height;
    shape_changed();
}

ColliderShape CharacterController::shape() const {
    return {.kind = ColliderShape::Kind::capsule,
            .center = center_,
            .radius = radius_,
            .height = height_,
            .upright = true};
}

CollisionFlags CharacterController::move(const glm::vec3& delta) {
    PhysicsWorld* world = physics_world();
    if (!world || !std::isfinite(delta.x + delta.y + delta.z)) {
        engine().log().warning(
            "CharacterController on '" + game_object().path() + "': move ignored, " +
            (world ? "the delta is not finite" : "it is disabled or physics is not installed"));
        return CollisionFlags::none;
    }
    const bool was_grounded = is_grounded();
    world->sync(*this);
    Transform& t = transform();
    const glm::vec3 scale = t.lossy_scale();
    move_radius_ = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.z));
    move_half_segment_ = std::max(std::abs(height_ * scale.y) * 0.5f - move_radius_, 0.f);
    const glm::vec3 start = t.position() + t.rotation() * (center_ * scale);
    const glm::vec3 free = start + world->separate(*this);

    const bool walking = delta.x != 0 || delta.z != 0;
    const bool lift = was_grounded && walking && step_offset_ > 0;
    glm::vec3 end;
    if (!lift || delta.y > 0 || !walk_flat(*world, free, delta, end)) {
        end = run(*world, free, delta, lift ? step_offset_ : 0);
        if (lift && !landed_) end = run(*world, free, delta, 0);
    }

    t.set_position(t.position() + (end - start));
    world->sync(*this);
    return flags_;
}

QueryFilter CharacterController::solids() const {
    return {.ignore = &game_object(), .ignore_children = true};
}

bool CharacterController::walk_flat(PhysicsWorld& world, const glm::vec3& c, const glm::vec3& delta,
                                    glm::vec3& end) {
    if (std::cos(glm::radians(slope_limit_)) > 0.999f) return false;  // flat ground may not hold
    flags_ = CollisionFlags::none;
    met_other_ = false;
    const glm::vec3 e = slide(world, c, {delta.x, 0, delta.z}, Pass::stretched_side);
    if (met_other_) return false;
    // The down pass reaches the skin width below the fall.
    float ground = 0;
    if (!world.flat_ground({e.x, e.y - move_half_segment_ - move_radius_, e.z}, move_radius_,
                           skin_width_ - delta.y, solids(), ground))
        return false;
    end = {e.x, ground + skin_width_ + move_radius_ + move_half_segment_, e.z};
    flags_ = flags_ | CollisionFlags::below;
    landed_ = true;
    return true;
}

glm::vec3 CharacterController::run(PhysicsWorld& world, glm::vec3 c, const glm::vec3& delta,
                                   float lift) {
    flags_ = CollisionFlags::none;
    landed_ = false;
    const float floor_y = c.y;
    if (lift > 0) c = slide(world, c, {0, lift, 0}, Pass::lift);
    const float lifted = c.y - floor_y;
    c = slide(world, c, {delta.x, 0, delta.z}, Pass::side);
    if (delta.y > 0) c = slide(world, c, {0, delta.y, 0}, Pass::up);
    const float drop = lifted + std::max(0.f, -delta.y);
    if (drop > 0) c = slide(world, c, {0, -drop, 0}, Pass::down);
    return c;
}

glm::vec3 CharacterController::slide(PhysicsWorld& world, glm::vec3 c, const glm::vec3& motion,
                                     Pass pass) {
    const glm::vec3 axis(0, move_half_segment_, 0);
    const bool stretched = pass == Pass::stretched_side;
    const bool sideways = pass == Pass::side || stretched;
    const glm::vec3 top = axis + glm::vec3(0, stretched ? step_offset_ + skin_width_ : 0, 0);
    const float walkable = std::cos(glm::radians(slope_limit_));
    // Its own body parts (a mesh collider on the look, for raycasts) do not stop it.
    const QueryFilter solids = this->solids();
    glm::vec3 remaining = motion;
    bool slipped = false;  // coming down, slid off something too steep
    for (int i = 0; i < max_slides; ++i) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const glm::vec3 dir = remaining / length;
        RaycastHit hit;
        if (!world.capsule_cast(c - axis, c + top, move_radius_, dir, length + skin_width_, hit,
                                solids)) {
            c += remaining;
            break;
        }
        if (stretched && !world.is_wall(*hit.collider, c.y - axis.y + step_offset_,
                                        c.y + axis.y + step_offset_)) {
            met_other_ = true;
            break;
        }
        glm::vec3 n = hit.normal;
        // Stop where the gap to the surface, across it, is the skin width.
        const float facing = std::max(-glm::dot(dir, n), 0.05f);
        const float travel = std::clamp(hit.distance - skin_width_ / facing, 0.f, length);
        c += dir * travel;
        remaining -= dir * travel;
        if (pass == Pass::lift) break;  // a low ceiling just limits the lift

        flags_ = flags_ | (sideways           ? CollisionFlags::sides
                           : pass == Pass::up ? CollisionFlags::above
                                              : CollisionFlags::below);
        if (pass == Pass::down) {
            if (n.y >= walkable) {
                landed_ = !slipped;
                break;
            }
            slipped = true;
        }
        if (sideways && n.y < walkable) {
            n.y = 0;
            const float flat = glm::length(n);
            if (flat < 1e-4f) break;
            n /= flat;
        }
        remaining -= n * glm::dot(remaining, n);
        if (glm::dot(remaining, motion) <= 0) break;
    }
    return c;
}

}  // namespace bi
