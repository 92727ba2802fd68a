#pragma once
// The Bullet side of the physics world: a collision world without dynamics over a dynamic AABB
// tree broadphase. Only pairs with a trigger, on different objects and not both meshes, enter
// the pair cache; the world answers them itself and never runs Bullet's narrowphase on them.
// Queries filter bodies as QueryFilter says. Private to the physics room.

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace bi {

class ColliderBody;

struct BulletHit {
    ColliderBody* body = nullptr;
    float fraction = 1;
    glm::vec3 point{0}, normal{0};
    int triangle = -1;
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void add(ColliderBody& body);
    void remove(ColliderBody& body);
    // After the body's trigger flag changed: its pairs are filtered again.
    void refilter(ColliderBody& body);
    // After the body moved or changed shape.
    void set_bounds(ColliderBody& body);

    void update_pairs();
    const btBroadphasePairArray& pairs() {
        return broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    }
    // Exact overlap through Bullet's closest-point algorithms, for pairs with a mesh.
    bool touching(ColliderBody& a, ColliderBody& b);
    bool sphere_touches(const glm::vec3& centre, float radius, ColliderBody& body);

    bool ray(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter, BulletHit& hit);
    bool sweep(const btConvexShape& shape, const glm::quat& rotation, const glm::vec3& from,
               const glm::vec3& to, const QueryFilter& filter, BulletHit& hit) const;
    void bodies_in(const glm::vec3& min, const glm::vec3& max, std::vector<ColliderBody*>& out);
    // Moves `body` out of the solids `filter` lets through, deepest first; the offset applied.
    // Overlaps no deeper than `separation_tolerance` are left as they are.
    glm::vec3 separate(ColliderBody& body, const QueryFilter& filter);
    static constexpr float separation_tolerance = 1e-4f;

private:
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    PairFilter filter_;
    btCollisionWorld world_;
    btSphereShape probe_shape_{1};
    btCollisionObject probe_;
    int added_ = 0;  // bodies added since the trees were last rebuilt
};

// Whether a query with `filter` sees `body`.
bool accepts(const QueryFilter& filter, const ColliderBody& body);

}  // namespace bi
