#pragma once
// Base of the colliders: a shape on an object, solid or a trigger, that follows the object's
// world pose and lossy scale every physics step. Enabling the component puts it into the
// engine's PhysicsWorld; queries (raycasts, overlaps, character movement) see it at once.
//
// Trigger events (on_trigger_enter / on_trigger_stay / on_trigger_leave on Component):
// - a pair produces events when at least one of its colliders is a trigger and they are on
//   different objects; two solids never do. Static or moving makes no difference, and touching
//   counts as overlapping.
// - the physics step collects them and delivers them after it: every leave, then every enter,
//   then every stay, each in the order of the pairs' collider ids (the order colliders were
//   first enabled), the lower id's side first. Each side's live components get the other's
//   Collider. Stay comes every step while the pair overlaps, enter once before it, leave once
//   after it; a side hears a leave only if it heard the enter.
// - a collider takes part in trigger events from the first physics step after its play began
//   (so scene objects have run on_play_begins before their first enter).
// - disabling or destroying a collider, or deactivating or destroying its object, ends its
//   pairs at once, from its on_disabled (for a destroy: when the destroy is carried out, at the
//   end of the frame or in destroy_now): the other side's live components get leave at that
//   moment, with this collider still valid. The collider's own object hears the leave too when
//   it stays active (the collider alone was disabled or destroyed); a deactivated or destroyed
//   object hears nothing, like every other hook of an inactive object. Enabling it again enters
//   again at the next step.
// - changing `is_trigger` ends a pair at the next step (leave) if it no longer qualifies, or
//   starts it (enter) if it now does.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;
class PhysicsWorld;
class ColliderBody;

// What a collider asks the physics world to build, in its object's local space.
struct ColliderShape {
    enum class Kind : uint8_t { box, sphere, capsule, mesh };
    Kind kind = Kind::box;
    glm::vec3 center{0};
    glm::vec3 size{1};     // box: edge lengths
    float radius = 0.5f;   // sphere, capsule
    float height = 2;      // capsule: end to end along local y
    bool upright = false;  // capsule along world y whatever the object's rotation
};

class Collider : public Component {
public:
    bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool trigger);
    virtual ColliderShape shape() const = 0;

    static void reflect(TypeBuilder<Collider>& t);

protected:
    // Called by subclasses after a dimension changed, so the world rebuilds the shape at once.
    void shape_changed();
    // The world holding this collider; null while it is disabled or physics is not installed.
    PhysicsWorld* physics_world() const { return body_ ? world_ : nullptr; }

private:
    friend class PhysicsWorld;
    void on_enabled() final;
    void on_disabled() final;
    void on_play_begins() final;

    bool is_trigger_ = false;
    bool play_began_ = false;
    PhysicsWorld* world_ = nullptr;
    ColliderBody* body_ = nullptr;  // while the world holds this collider
    uint64_t id_ = 0;               // given by the world when first enabled; orders events
};

}  // namespace bi
