#pragma once
// Position, rotation and scale of a game object in a parent/children hierarchy. Conventions:
// y is up, +z is forward, rotations are unit quaternions, Euler angles are degrees applied
// z, then x, then y.
//
// The world pose is worked out when first read after a change and kept: a change marks the
// transform and everything below it (stopping at parts already marked, whose children are marked
// too), so reading an unmoved object or one under an unmoved parent costs a flag test.
// `world_version` changes whenever the world pose may have changed, for callers that keep copies.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace bi {

class GameObject;

glm::quat euler_degrees(const glm::vec3& degrees);
glm::vec3 to_euler_degrees(const glm::quat& rotation);
// Rotation whose forward (+z) points along `direction`; identity for a zero direction.
glm::quat look_rotation(const glm::vec3& direction, const glm::vec3& up = {0, 1, 0});

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }

    const glm::vec3& local_position() const { return local_position_; }
    const glm::quat& local_rotation() const { return local_rotation_; }
    const glm::vec3& local_scale() const { return local_scale_; }
    void set_local_position(const glm::vec3& p) {
        local_position_ = p;
        world_changed();
    }
    void set_local_rotation(const glm::quat& r) {
        local_rotation_ = glm::normalize(r);
        world_changed();
    }
    void set_local_scale(const glm::vec3& s) {
        local_scale_ = s;
        world_changed();
    }
    glm::vec3 local_euler_angles() const { return to_euler_degrees(local_rotation_); }
    void set_local_euler_angles(const glm::vec3& d) {
        local_rotation_ = euler_degrees(d);
        world_changed();
    }

    glm::mat4 local_to_world() const { return world().matrix; }
    glm::mat4 world_to_local() const;
    glm::vec3 position() const { return world().position; }
    glm::quat rotation() const { return world().rotation; }
    // Scale as seen from the world; exact unless a rotated parent is scaled unevenly.
    glm::vec3 lossy_scale() const { return world().scale; }
    uint64_t world_version() const { return world_version_; }
    void set_position(const glm::vec3& world);
    void set_rotation(const glm::quat& world);
    glm::vec3 euler_angles() const { return to_euler_degrees(rotation()); }
    void set_euler_angles(const glm::vec3& d) { set_rotation(euler_degrees(d)); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void look_at(const glm::vec3& world_target, const glm::vec3& up = {0, 1, 0});
    void translate(const glm::vec3& world_delta) { set_position(position() + world_delta); }
    void rotate(const glm::vec3& local_euler_degrees) {
        set_local_rotation(local_rotation_ * euler_degrees(local_euler_degrees));
    }
    glm::vec3 transform_point(const glm::vec3& local) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;
    glm::vec3 transform_direction(const glm::vec3& local) const { return rotation() * local; }

    Transform* parent() const { return parent_; }
    // Moves this transform under `parent` (or to the root for nullptr). With `keep_world_pose`
    // the world position, rotation and scale stay as they were.
    void set_parent(Transform* parent, bool keep_world_pose = true);
    const std::vector<Transform*>& children() const;
    size_t child_count() const { return children().size(); }
    Transform* child(size_t i) const { return children().at(i); }
    int sibling_index() const;
    void set_sibling_index(int index);
    Transform* find(std::string_view path) const;  // "Child/Grandchild" below this one
    bool is_child_of(const Transform& ancestor) const;
    Transform& root();

private:
    friend class GameObject;
    friend class Scene;
    void detach_from_parent();

    struct WorldPose {
        glm::mat4 matrix;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    const WorldPose& world() const { return world_stale_ ? refresh_world() : world_; }
    const WorldPose& refresh_world() const;
    void world_changed() {
        if (!world_stale_) mark_world_stale();
    }
    void mark_world_stale();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 local_position_{0};
    glm::quat local_rotation_{1, 0, 0, 0};
    glm::vec3 local_scale_{1};
    mutable WorldPose world_{};
    mutable glm::mat4 inverse_{1};
    mutable bool world_stale_ = true;
    mutable bool inverse_stale_ = true;
    uint64_t world_version_ = 0;
};

}  // namespace bi
