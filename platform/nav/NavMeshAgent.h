#pragma once
// A character that walks the navigation mesh. While enabled it belongs to the crowd of the mesh
// in use (placed on the nearest polygon), and the engine moves its object's transform each frame
// after the frame updates, steering around obstacles and the other agents, at scaled time.
//
// Reading the state: `path_pending` is true from set_destination until the path is known;
// `remaining_distance` is the length of the path still ahead (the straight distance to the
// destination while the path is pending, 0 without a path, infinite when no path was found).
// An agent slows down to stand still just inside `stopping_distance` from its destination. With
// `update_rotation` it turns about the vertical toward where it moves, at `angular_speed`.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bi {

template <class T>
class TypeBuilder;
class NavWorld;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // metres per second
    float acceleration = 8.f;     // metres per second squared
    float angular_speed = 120.f;  // degrees per second
    float stopping_distance = 0;
    bool update_rotation = true;  // turn the object to face where it moves
    float radius = 0.35f;
    float height = 1.8f;

    // Asks for a path to the point of the mesh nearest `target`. False when the agent is not on a
    // mesh or no polygon is near the target; the current path is then kept. Calling it every
    // frame (chasing) is cheap: a destination that moved a little drags the end of the path along.
    // Up to 4 m between the target and the mesh are bridged.
    bool set_destination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    // Moves the agent to the point of the mesh nearest `position` at once, without a path.
    bool warp(const glm::vec3& position);
    // Stops moving along the path (slowing down at `acceleration`) and resumes it.
    void stop() { stopped_ = true; }
    void resume() { stopped_ = false; }
    bool is_stopped() const { return stopped_; }

    float remaining_distance() const { return remaining_; }
    bool path_pending() const { return pending_; }
    bool has_path() const { return has_path_; }
    const glm::vec3& velocity() const { return velocity_; }
    bool is_on_nav_mesh() const { return slot_ >= 0; }

    void on_enabled() override;
    void on_disabled() override;

    static void reflect(TypeBuilder<NavMeshAgent>& t);

private:
    friend class NavWorld;

    // Written by the NavWorld.
    int slot_ = -1;  // index in the crowd, -1 when off the mesh
    glm::vec3 destination_{0};
    glm::vec3 velocity_{0};
    glm::vec3 placed_at_{0};       // where the crowd last put the transform
    double searched_at_ = 0;       // scaled time of the last path search asked for
    uint32_t target_polygon_ = 0;  // the polygon the last destination asked for fell on
    float remaining_ = 0;
    bool pending_ = false;
    bool has_path_ = false;
    bool stopped_ = false;
    bool wants_path_ = false;  // a destination was set since the last warp
};

}  // namespace bi
