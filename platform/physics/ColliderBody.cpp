// Collider shapes in world units: a box scales its size by the object's lossy scale; a sphere
// its radius by the largest scale; a capsule its radius by the larger of x and z and its height
// by y (never shorter than its diameter); a mesh scales its triangles.

#include "platform/physics/ColliderBody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshShape.h"

namespace bi {

ColliderBody::ColliderBody(Collider& c, uint64_t collider_id)
    : collider(c), owner(c.game_object()), id(collider_id), local(c.shape()) {
    // ColliderBody::of casts this pointer back, so the body must keep its address while Bullet
    // holds the object; the world keeps it in a unique_ptr.
    object.setUserPointer(this);
}

ColliderBody::~ColliderBody() = default;

// The version check skips reading the pose while nothing moved. A first read that equals the
// defaults (origin, no rotation, scale 1) also returns false, which is why PhysicsWorld::add syncs
// with force.
bool ColliderBody::read_pose() {
    const Transform& t = owner.transform();
    if (t.world_version() == pose_version_) return false;
    pose_version_ = t.world_version();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    const glm::vec3 s = t.lossy_scale();
    if (p == position && q == rotation && s == scale) return false;
    position = p;
    rotation = q;
    scale = s;
    return true;
}

void ColliderBody::set_convex(std::unique_ptr<btConvexShape> shape, const glm::vec4& dims) {
    convex_ = std::move(shape);
    convex_dims_ = dims;
    object.setCollisionShape(convex_.get());
}

void ColliderBody::set_mesh(std::shared_ptr<MeshShape> shape) {
    mesh = std::move(shape);
    // The wrapper scales a tree it does not own, so colliders of different scales can share one
    // MeshShape; the mesh member keeps that tree alive. Without a mesh, has_shape turns false.
    scaled_mesh_ =
        mesh ? std::make_unique<btScaledBvhTriangleMeshShape>(&mesh->bvh(), to_bt(scale)) : nullptr;
    object.setCollisionShape(scaled_mesh_.get());
}

void ColliderBody::place() {
    using Kind = ColliderShape::Kind;
    const glm::vec3 size = glm::abs(scale);
    // The signed scale mirrors the offset, while sizes use its absolute value. Center (1, 0, 0) at
    // scale 2, turned 90 degrees about y, lands at position + (0, 0, -2).
    const glm::vec3 centre = position + rotation * (local.center * scale);
    btTransform pose(to_bt(rotation), to_bt(centre));
    switch (local.kind) {
        case Kind::box: {
            const glm::vec3 half = glm::abs(local.size) * size * 0.5f;
            primitive = Primitive::box(centre, glm::mat3_cast(rotation), half);
            // The last component tells the kinds apart (box 0, sphere 1, capsule 2), and the
            // initial -1 matches none, so the first call builds a shape.
            if (convex_dims_ != glm::vec4(half, 0))
                set_convex(std::make_unique<btBoxShape>(to_bt(half)), glm::vec4(half, 0));
            break;
        }
        case Kind::sphere: {
            const float r = std::abs(local.radius) * std::max({size.x, size.y, size.z});
            primitive = Primitive::sphere(centre, r);
            if (convex_dims_ != glm::vec4(r, 0, 0, 1))
                set_convex(std::make_unique<btSphereShape>(r), glm::vec4(r, 0, 0, 1));
            break;
        }
        case Kind::capsule: {
            const float r = std::abs(local.radius) * std::max(size.x, size.z);
            // Radius 0.5 and height 2 at scale (1, 3, 2) give r = 1 and half_segment = 2 * 3 * 0.5
            // - 1 = 2. At scale (1, 0.25, 1) the result would be -0.25, so it becomes 0: a sphere.
            const float half_segment = std::max(std::abs(local.height) * size.y * 0.5f - r, 0.f);
            const glm::quat axis_rotation = local.upright ? glm::quat(1, 0, 0, 0) : rotation;
            const glm::vec3 axis = axis_rotation * glm::vec3(0, 1, 0);
            primitive =
                Primitive::capsule(centre - axis * half_segment, centre + axis * half_segment, r);
            pose.setRotation(to_bt(axis_rotation));
            const glm::vec4 dims(r, half_segment, 0, 2);
            if (convex_dims_ != dims)
                set_convex(std::make_unique<btCapsuleShape>(r, 2 * half_segment), dims);
            break;
        }
        case Kind::mesh:
            // Vertices are relative to the object's origin, so local.center plays no part.
            pose.setOrigin(to_bt(position));
            if (scaled_mesh_ && to_glm(scaled_mesh_->getLocalScaling()) != scale)
                scaled_mesh_->setLocalScaling(to_bt(scale));
            break;
    }
    object.setWorldTransform(pose);
    if (local.kind != Kind::mesh) {
        primitive.bounds(bounds_min, bounds_max);
    } else if (scaled_mesh_) {
        btVector3 lo, hi;
        scaled_mesh_->getAabb(pose, lo, hi);
        bounds_min = to_glm(lo);
        bounds_max = to_glm(hi);
    }
}

}  // namespace bi
