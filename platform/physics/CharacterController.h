#pragma once
// A character's upright capsule moved by code: `move(delta)` slides along solid colliders
// (collide-and-slide with capsule sweeps), climbs steps up to `step_offset` and slopes up to
// `slope_limit` degrees, and keeps `skin_width` away from what it touches. Gravity is the
// caller's job: a controller is grounded when its last move ended against something below.
// The capsule is a solid collider, so it takes part in triggers and blocks other controllers.

#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace bi {

enum class CollisionFlags : uint8_t { none = 0, sides = 1, above = 2, below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr bool has(CollisionFlags set, CollisionFlags flag) {
    return (uint8_t(set) & uint8_t(flag)) != 0;
}

class CharacterController : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    float step_offset() const { return step_offset_; }
    float slope_limit() const { return slope_limit_; }
    float skin_width() const { return skin_width_; }
    void set_center(const glm::vec3& center);
    void set_radius(float radius);
    void set_height(float height);
    void set_step_offset(float offset) { step_offset_ = offset; }
    void set_slope_limit(float degrees) { slope_limit_ = degrees; }
    void set_skin_width(float width) { skin_width_ = width; }

    // Moves the object by `delta` (world units) as far as the solids allow; what it touched.
    CollisionFlags move(const glm::vec3& delta);
    CollisionFlags collision_flags() const { return flags_; }
    bool is_grounded() const { return has(flags_, CollisionFlags::below); }

    ColliderShape shape() const override;
    static void reflect(TypeBuilder<CharacterController>& t);

private:
    // `stretched_side` is the side pass of a walk on flat ground, with the capsule reaching up
    // over the lift as well; it stops at anything that is not a wall.
    enum class Pass { lift, side, stretched_side, up, down };
    // One try at the whole move from capsule centre `centre`, lifted by `lift` first.
    glm::vec3 run(PhysicsWorld& world, glm::vec3 centre, const glm::vec3& delta, float lift);
    glm::vec3 slide(PhysicsWorld& world, glm::vec3 centre, const glm::vec3& motion, Pass pass);
    // A grounded walk over the flat top of a box that meets nothing but walls, without the lift
    // and down passes; false when the passes must run.
    bool walk_flat(PhysicsWorld& world, const glm::vec3& centre, const glm::vec3& delta,
                   glm::vec3& end);
    // What stops it: every solid but its own object and its body parts.
    QueryFilter solids() const;

    glm::vec3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    float step_offset_ = 0.3f;
    float slope_limit_ = 45;
    float skin_width_ = 0.02f;
    CollisionFlags flags_ = CollisionFlags::none;
    bool landed_ = false;     // the last run came straight down onto walkable ground
    bool met_other_ = false;  // the stretched side pass met something other than a wall
    // The capsule of the move in progress, in world units.
    float move_radius_ = 0, move_half_segment_ = 0;
};

}  // namespace bi
