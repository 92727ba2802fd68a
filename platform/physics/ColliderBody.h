#pragma once
// What the physics world keeps for one enabled collider: its Bullet collision object and shape,
// the same shape as a primitive for the world's own trigger tests, and the pose it was built
// from. Private to the physics room.

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Primitive.h"

namespace bi {

class GameObject;
class MeshFilter;
class MeshShape;
class Mesh;

class ColliderBody {
public:
    ColliderBody(Collider& collider, uint64_t id);
    ~ColliderBody();
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;

    static ColliderBody& of(const btCollisionObject& object) {
        return *static_cast<ColliderBody*>(object.getUserPointer());
    }
    static ColliderBody& of(const btBroadphaseProxy& proxy) {
        return of(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
    }

    bool is_mesh() const { return local.kind == ColliderShape::Kind::mesh; }
    bool has_shape() const { return object.getCollisionShape() != nullptr; }
    // Reads the owner's world pose; true when it differs from the one the shape was built from.
    bool read_pose();
    // Rebuilds the shape, the primitive and the bounds from `local` and the pose read last.
    void place();
    // Takes another mesh (or none); the caller takes the body out of the broadphase first.
    void set_mesh(std::shared_ptr<MeshShape> mesh);

    Collider& collider;
    GameObject& owner;
    uint64_t id;
    size_t index = 0;  // place in the world's list
    bool trigger = false;
    bool ready = false;     // play began: takes part in trigger events
    bool dirty = true;      // moved or reshaped since the last step's pair tests
    bool in_world = false;  // in Bullet's broadphase (a mesh collider waits for its mesh)
    bool bad_pose_reported = false;
    ColliderShape local;
    Primitive primitive;  // boxes, spheres and capsules
    glm::vec3 bounds_min{0}, bounds_max{0};
    glm::vec3 position{0}, scale{1};
    glm::quat rotation{1, 0, 0, 0};

    // Mesh colliders: the filter and mesh edit the shape was built from.
    Ref<MeshFilter> filter;
    const Mesh* mesh_source = nullptr;
    uint64_t mesh_version = 0;
    std::shared_ptr<MeshShape> mesh;

    btCollisionObject object;

private:
    void set_convex(std::unique_ptr<btConvexShape> shape, const glm::vec4& dims);

    // The owner's world version when the pose was read last: while it stays, so does the pose.
    uint64_t pose_version_ = ~uint64_t(0);

    std::unique_ptr<btConvexShape> convex_;
    glm::vec4 convex_dims_{-1};  // what convex_ was built with
    std::unique_ptr<btScaledBvhTriangleMeshShape> scaled_mesh_;
};

inline btVector3 to_bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace bi
