#pragma once
// The engine's collision world (Bullet, without dynamics: the game has no rigid bodies). Every
// fixed step it reads each enabled collider's world pose and lossy scale, finds which pairs
// with a trigger overlap (broadphase pairs, then exact primitive tests: no contact manifolds),
// and delivers the trigger events after the step (rules in Collider.h). Queries see the poses
// of the last step, or of `sync_transforms()`, plus colliders enabled or reshaped since.
// Found through `engine.system<PhysicsWorld>()`; `install_physics` adds it.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace bi {

class Collider;
class Engine;
class GameObject;

constexpr uint32_t all_layers = ~0u;

// Which colliders a query sees: objects whose layer bit is in `layer_mask`, solids only unless
// `include_triggers`, and none on `ignore` (a caster's own object) or, with `ignore_children`,
// below it (the parts of a character's own body).
struct QueryFilter {
    uint32_t layer_mask = all_layers;
    bool include_triggers = false;
    const GameObject* ignore = nullptr;
    bool ignore_children = false;
};

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // facing the caster
    float distance = 0;
    Ref<Collider> collider;
    int triangle_index = -1;     // mesh colliders: the triangle hit
    glm::vec2 texture_coord{0};  // mesh colliders with uvs: interpolated at the point
};

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void on_fixed_step(Engine&, float) override;

    // The nearest hit along `direction` within `max_distance`.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                 RaycastHit& hit, const QueryFilter& filter = {}) const;
    // The nearest hit of a capsule (sphere centres `point0`, `point1`) swept along `direction`.
    bool capsule_cast(const glm::vec3& point0, const glm::vec3& point1, float radius,
                      const glm::vec3& direction, float max_distance, RaycastHit& hit,
                      const QueryFilter& filter = {}) const;
    // Colliders touching the sphere, in collider id order.
    std::vector<Ref<Collider>> overlap_sphere(const glm::vec3& center, float radius,
                                              const QueryFilter& filter = {}) const;

    // Reads every collider's pose now, for queries between steps after objects moved.
    void sync_transforms();
    size_t collider_count() const;

private:
    friend class Collider;
    friend class CharacterController;
    struct Impl;

    void add(Collider& collider);
    void remove(Collider& collider);
    void play_began(Collider& collider);
    void trigger_changed(Collider& collider);
    void shape_changed(Collider& collider);
    // Reads one collider's pose now (a controller before and after it moves).
    void sync(Collider& collider);
    // Moves `collider` out of the solids it overlaps; the offset applied.
    glm::vec3 separate(Collider& collider);
    // The height of the flat top of a solid box right below `lowest` (a capsule's lowest point) or
    // level with it, at most `reach` under it, when nothing else `filter` sees rises above that top
    // within `radius` of the point below it: the ground that capsule would come down on.
    bool flat_ground(const glm::vec3& lowest, float radius, float reach, const QueryFilter& filter,
                     float& top) const;
    // Whether `collider` is a box standing upright (its sides vertical) over all the heights
    // from `low` to `high`: an upright capsule whose straight part lies between them meets it
    // sideways where a longer one would.
    bool is_wall(const Collider& collider, float low, float high) const;

    std::unique_ptr<Impl> impl_;
};

// Adds the PhysicsWorld and registers the collider and controller types with their fields.
PhysicsWorld& install_physics(Engine& engine);

}  // namespace bi
