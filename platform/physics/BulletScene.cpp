/*
 * Answers overlap, ray and sweep queries over a Bullet collision world whose broadphase holds
 * bounds supplied by the bodies rather than by Bullet. Adding or refiltering a body creates its
 * proxy and then overwrites the proxy's box; moving one needs set_bounds(), and update_pairs()
 * must run before pairs() reflects the change. Rays walk the broadphase directly, while sweeps and
 * contact tests go through Bullet with callbacks that filter bodies with accepts(). The small
 * callback structs gather results by reference, so they live only for the call that made them.
 */
#include "platform/physics/BulletScene.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ColliderBody.h"

namespace bi {

namespace {

// Bullet's algorithms run only for mesh trigger pairs and controller depenetration, so small
// pools do; Bullet falls back to the heap beyond them.
btDefaultCollisionConstructionInfo small_pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

// Bullet may also report points that are merely near, with a positive distance; only zero or
// negative distances count as contact, so surfaces that just touch do.
struct AnyContact : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (p.getDistance() <= 0) hit = true;
        return 0;
    }
};

// A ray into one mesh, remembering the triangle.
struct MeshRay : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    // Bullet reports a further triangle only when it is nearer than the last, so overwriting the
    // index leaves the one that belongs to the closest hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
    int triangle = -1;
};

// Walks the broadphase along the ray: primitives answer exactly and cheaply themselves (Bullet
// would run a general convex cast on each), meshes go to Bullet's triangle tree.
struct RayWalk : btBroadphaseRayCallback {
    // The end points must differ, since the direction is divided by reach. The members are
    // initialised in declaration order, which puts reach before direction and best.
    RayWalk(const glm::vec3& from, const glm::vec3& to, const QueryFilter& f, BulletHit& h)
        : origin(from),
          reach(glm::length(to - from)),
          direction((to - from) / reach),
          best(reach),
          filter(f),
          hit(h) {
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero, which keeps Bullet's box test finite.
            m_rayDirectionInverse[i] =
                direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction has unit length, so the limit is a distance. It is not shortened as hits
        // are found; farther bodies are still offered and lose against best.
        m_lambda_max = reach;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderBody& body = ColliderBody::of(*proxy);
        if (!accepts(filter, body)) return true;
        if (!body.is_mesh()) {
            float distance;
            glm::vec3 normal;
            if (!raycast(body.primitive, origin, direction, best, distance, normal)) return true;
            take(body, distance, origin + direction * distance, normal, -1);
            return true;
        }
        const btVector3 from = to_bt(origin), to = to_bt(origin + direction * reach);
        MeshRay ray(from, to);
        // Starting from the best hit so far makes Bullet drop anything farther: with reach 10 and
        // best 4 the limit is 0.4, and a triangle at 0.3 becomes distance 3.
        ray.m_closestHitFraction = best / reach;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &body.object,
                                        body.object.getCollisionShape(),
                                        body.object.getWorldTransform(), ray);
        if (ray.hasHit())
            take(body, ray.m_closestHitFraction * reach, to_glm(ray.m_hitPointWorld),
                 to_glm(ray.m_hitNormalWorld), ray.triangle);
        return true;
    }
    // Overwrites the previous hit without comparing, so callers must pass only hits nearer than
    // best. Primitives pass -1 as the triangle.
    void take(ColliderBody& body, float distance, const glm::vec3& point, const glm::vec3& normal,
              int triangle) {
        best = distance;
        hit = {&body, distance / reach, point, normal, triangle};
    }

    glm::vec3 origin;
    float reach;
    glm::vec3 direction;
    float best;
    const QueryFilter& filter;
    BulletHit& hit;
};

// Bullet offers every body whose padded bounds meet the sweep's to the exact cast; the floor
// under a character walking over it always does. Bodies whose own bounds stay clear of the swept
// bounds (by more than the cast's tolerance) cannot be hit and are left out.
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    ClosestSweep(const btVector3& from, const btVector3& to, const btVector3& swept_min,
                 const btVector3& swept_max, const QueryFilter& f)
        : ClosestConvexResultCallback(from, to), min(swept_min), max(swept_max), filter(f) {}
    // Replaces Bullet's group and mask test, so accepts() alone decides on layers and triggers.
    // With a swept maximum of x = 2, a body starting at 2.0005 is still cast against and one at
    // 2.01 is skipped.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        constexpr btScalar clear = 1e-3f;
        for (int i = 0; i < 3; ++i)
            if (proxy->m_aabbMax[i] < min[i] - clear || proxy->m_aabbMin[i] > max[i] + clear)
                return false;
        return accepts(filter, ColliderBody::of(*proxy));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normal_in_world) override {
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
    btVector3 min, max;
    const QueryFilter& filter;
    int triangle = -1;
};

// Keeps the single deepest overlap. Penetration has a negative distance, so -0.02 becomes depth
// 0.02; depth starts at 0, which leaves points with a gap unrecorded.
struct Deepest : btCollisionWorld::ContactResultCallback {
    Deepest(const btCollisionObject& self_object, const QueryFilter& f)
        : self(self_object), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && accepts(filter, ColliderBody::of(*other));
    }
    // The body being moved can arrive as either object of the pair, so the normal's sign is chosen
    // to make push lead it out of the other.
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (-p.getDistance() > depth) {
            depth = -p.getDistance();
            // The normal points from the second object towards the first.
            push = a->getCollisionObject() == &self ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
        }
        return 0;
    }
    const btCollisionObject& self;
    const QueryFilter& filter;
    btScalar depth = 0;
    btVector3 push{0, 0, 0};
};

// Applies no filter: triggers and bodies of whatever layer are appended, and returning true keeps
// the search going.
struct CollectBodies : btBroadphaseAabbCallback {
    explicit CollectBodies(std::vector<ColliderBody*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(&ColliderBody::of(*proxy));
        return true;
    }
    std::vector<ColliderBody*>& out;
};

}  // namespace

// The range check comes first because shifting by a negative or too large layer is undefined. Mask
// 8 admits layer 3 (8 >> 3 is 1) but not layer 4. Without an ignored object, ignore_children has
// no effect.
bool accepts(const QueryFilter& filter, const ColliderBody& body) {
    const int layer = body.owner.layer();
    if (layer < 0 || layer > 31 || !((filter.layer_mask >> layer) & 1u)) return false;
    if (body.trigger && !filter.include_triggers) return false;
    if (&body.owner == filter.ignore) return false;
    return !(filter.ignore && filter.ignore_children &&
             body.owner.transform().is_child_of(filter.ignore->transform()));
}

// Bullet asks this when a pair is about to be cached, not on later reads, which is why a changed
// trigger flag needs refilter().
bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p,
                                                      btBroadphaseProxy* q) const {
    const ColliderBody& a = ColliderBody::of(*p);
    const ColliderBody& b = ColliderBody::of(*q);
    return (a.trigger || b.trigger) && &a.owner != &b.owner && !(a.is_mesh() && b.is_mesh());
}

// world_ holds pointers to the dispatcher, broadphase and configuration, so it is declared after
// them: it is built later and destroyed earlier, while they still exist. The filter must be in
// place before the first body is added.
BulletScene::BulletScene()
    : config_(small_pools()), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // The probe is never added to the world, so queries cannot find it.
    probe_.setCollisionShape(&probe_shape_);
}

BulletScene::~BulletScene() = default;

// Bullet creates the proxy here with its own box around the shape; set_bounds() then replaces that
// box and needs the proxy to exist.
void BulletScene::add(ColliderBody& body) {
    world_.addCollisionObject(&body.object);
    ++added_;
    body.in_world = true;
    set_bounds(body);
}

// This destroys the broadphase proxy, so set_bounds() must not be called on the body until it is
// added again.
void BulletScene::remove(ColliderBody& body) {
    world_.removeCollisionObject(&body.object);
    body.in_world = false;
}

// Refreshing destroys and recreates the proxy, which drops its cached pairs and brings back
// Bullet's own box, so the bounds have to be set again.
void BulletScene::refilter(ColliderBody& body) {
    world_.refreshBroadphaseProxy(&body.object);
    set_bounds(body);
}

void BulletScene::set_bounds(ColliderBody& body) {
    broadphase_.setAabb(body.object.getBroadphaseHandle(), to_bt(body.bounds_min),
                        to_bt(body.bounds_max), &dispatcher_);
}

void BulletScene::update_pairs() {
    broadphase_.calculateOverlappingPairs(&dispatcher_);
    // After a level arrives, rebuild the trees once: inserted one by one they are poor for rays.
    if (added_ >= 16 && 4 * added_ >= world_.getNumCollisionObjects()) {
        broadphase_.optimize();
        added_ = 0;
    }
}

bool BulletScene::touching(ColliderBody& a, ColliderBody& b) {
    AnyContact contact;
    world_.contactPairTest(&a.object, &b.object, contact);
    return contact.hit;
}

bool BulletScene::sphere_touches(const glm::vec3& centre, float radius, ColliderBody& body) {
    // The one probe is reshaped and moved for each call, so calls on the same scene must not
    // overlap.
    probe_shape_.setUnscaledRadius(radius);
    probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(centre)));
    AnyContact contact;
    world_.contactPairTest(&probe_, &body.object, contact);
    return contact.hit;
}

bool BulletScene::ray(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter,
                      BulletHit& hit) {
    // The body doubles as the found flag, so it is cleared first; on a miss the other fields keep
    // their old values.
    hit.body = nullptr;
    RayWalk walk(from, to, filter, hit);
    broadphase_.rayTest(to_bt(from), to_bt(to), walk);
    return hit.body != nullptr;
}

bool BulletScene::sweep(const btConvexShape& shape, const glm::quat& rotation,
                        const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter,
                        BulletHit& hit) const {
    const btQuaternion r = to_bt(rotation);
    const btTransform start(r, to_bt(from)), end(r, to_bt(to));
    btVector3 min, max, end_min, end_max;
    // The rotation is fixed and the path straight, so the union of the start and end boxes covers
    // the whole sweep: a sphere of radius 0.5 going from x = 0 to 3 spans -0.5 to 3.5.
    shape.getAabb(start, min, max);
    shape.getAabb(end, end_min, end_max);
    min.setMin(end_min);
    max.setMax(end_max);
    ClosestSweep closest(start.getOrigin(), end.getOrigin(), min, max, filter);
    world_.convexSweepTest(&shape, start, end, closest);
    // A miss leaves hit untouched, unlike ray(), which clears the body.
    if (!closest.hasHit()) return false;
    hit.body = &ColliderBody::of(*closest.m_hitCollisionObject);
    hit.fraction = closest.m_closestHitFraction;
    hit.point = to_glm(closest.m_hitPointWorld);
    hit.normal = to_glm(closest.m_hitNormalWorld);
    hit.triangle = closest.triangle;
    return true;
}

void BulletScene::bodies_in(const glm::vec3& min, const glm::vec3& max,
                            std::vector<ColliderBody*>& out) {
    // Results are appended; out is not emptied first.
    CollectBodies collect(out);
    broadphase_.aabbTest(to_bt(min), to_bt(max), collect);
}

glm::vec3 BulletScene::separate(ColliderBody& body, const QueryFilter& filter) {
    constexpr btScalar tolerance = separation_tolerance;
    btVector3 moved(0, 0, 0);
    // Leaving one solid can push the body into another, so the deepest overlap is looked up again
    // after each step, at most four times.
    for (int i = 0; i < 4; ++i) {
        Deepest deepest(body.object, filter);
        world_.contactTest(&body.object, deepest);
        if (deepest.depth <= tolerance || deepest.push.length2() == 0) break;
        // Goes slightly past the surface: a depth of 0.02 gives a step of 0.0201.
        const btVector3 step = deepest.push.normalized() * (deepest.depth + tolerance);
        // Only Bullet's transform moves, which the next contactTest reads; the broadphase bounds
        // stay as they were until set_bounds().
        body.object.getWorldTransform().getOrigin() += step;
        moved += step;
    }
    return to_glm(moved);
}

}  // namespace bi
