// The physics step: read every collider's pose (rebuilding only what moved), update the
// broadphase, answer each trigger pair's overlap (again only where a side moved or changed),
// then hand the touching pairs to the trigger tracker, which delivers the events after the
// step. Queries go to Bullet with the caller's filter.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/MeshShape.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/render/MeshFilter.h"

namespace bi {

namespace {

// Rays and sweeps longer than this are cut, so an infinite distance stays finite for Bullet.
constexpr float longest_query = 1e5f;

bool finite(const ColliderBody& b) {
    const glm::vec3& p = b.position;
    const glm::vec3& s = b.scale;
    const glm::quat& q = b.rotation;
    return std::isfinite(p.x + p.y + p.z + s.x + s.y + s.z + q.x + q.y + q.z + q.w);
}

std::string where(const Collider& c) {
    return c.type_name() + " on '" + c.game_object().path() + "'";
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Log& l) : log(l), triggers(l) {}

    void sync(ColliderBody& body, bool force);
    // Whether no solid `filter` lets through overlaps `body` deeper than Bullet's separation
    // would act on, told from the primitives (false whenever a mesh is involved).
    bool clear_of_solids(const ColliderBody& body, const QueryFilter& filter);
    bool refresh_mesh(ColliderBody& body);
    bool touching(ColliderBody& a, ColliderBody& b);
    void fill_hit(const BulletHit& found, float reach, const glm::vec3& origin,
                  const glm::vec3& direction, RaycastHit& hit) const;

    Log& log;
    BulletScene bullet;
    std::vector<std::unique_ptr<ColliderBody>> bodies;
    TriggerTracker triggers;
    std::vector<TriggerTracker::Pair> touching_now;
    std::vector<ColliderBody*> candidates;
    // Shapes shared by the colliders of one mesh, while any of them holds it.
    std::unordered_map<const Mesh*, std::weak_ptr<MeshShape>> mesh_shapes;
    uint64_t next_id = 1;
};

void PhysicsWorld::Impl::sync(ColliderBody& body, bool force) {
    const bool mesh_changed = body.is_mesh() && refresh_mesh(body);
    if (!body.read_pose() && !force && !mesh_changed) return;
    if (!finite(body)) {
        if (!body.bad_pose_reported)
            log.error(
                where(body.collider) +
                " has a position, rotation or scale that is not finite; it stays where it was");
        body.bad_pose_reported = true;
        return;
    }
    body.place();
    if (body.has_shape() && !body.in_world)
        bullet.add(body);
    else if (body.in_world)
        bullet.set_bounds(body);
    body.dirty = true;
}

bool PhysicsWorld::Impl::refresh_mesh(ColliderBody& body) {
    MeshFilter* filter = body.filter.get();
    if (!filter) body.filter = filter = body.owner.get_component<MeshFilter>();
    const Mesh* source = filter ? filter->mesh.get() : nullptr;
    const uint64_t version = source ? source->version() : 0;
    if (source == body.mesh_source && version == body.mesh_version) return false;
    body.mesh_source = source;
    body.mesh_version = version;
    const std::shared_ptr<Mesh> mesh = source ? filter->mesh : nullptr;

    std::shared_ptr<MeshShape> shape;
    if (mesh) {
        std::weak_ptr<MeshShape>& cached = mesh_shapes[mesh.get()];
        shape = cached.lock();
        if (!shape || !shape->built_from(*mesh)) {
            std::string why;
            shape = MeshShape::build(mesh, why);
            if (!shape)
                log.error(where(body.collider) + ": mesh '" + mesh->name + "' " + why +
                          "; the collider has no shape");
            cached = shape;
        }
        std::erase_if(mesh_shapes, [](const auto& entry) { return entry.second.expired(); });
    }
    // Bullet must not hold the object while its shape is replaced.
    if (body.in_world) bullet.remove(body);
    body.set_mesh(std::move(shape));
    return true;
}

bool PhysicsWorld::Impl::touching(ColliderBody& a, ColliderBody& b) {
    if (!a.is_mesh() && !b.is_mesh()) return overlap(a.primitive, b.primitive);
    return bullet.touching(a, b);
}

void PhysicsWorld::Impl::fill_hit(const BulletHit& found, float reach, const glm::vec3& origin,
                                  const glm::vec3& direction, RaycastHit& hit) const {
    const ColliderBody& body = *found.body;
    hit.distance = found.fraction * reach;
    hit.point = origin + direction * hit.distance;
    const float length = glm::length(found.normal);
    hit.normal = length > 0 ? found.normal / length : -direction;
    if (glm::dot(hit.normal, direction) > 0) hit.normal = -hit.normal;
    hit.collider = &body.collider;
    hit.triangle_index = body.is_mesh() ? found.triangle : -1;
    hit.texture_coord = glm::vec2(0);
    if (body.mesh && hit.triangle_index >= 0) {
        const glm::vec3 turned = glm::inverse(body.rotation) * (found.point - body.position);
        glm::vec3 local(0);
        for (int i = 0; i < 3; ++i) local[i] = body.scale[i] != 0 ? turned[i] / body.scale[i] : 0;
        body.mesh->texture_coord(hit.triangle_index, local, hit.texture_coord);
    }
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine.log())) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& body : impl_->bodies) {
        body->collider.body_ = nullptr;
        if (body->in_world) impl_->bullet.remove(*body);
    }
}

void PhysicsWorld::add(Collider& collider) {
    Impl& w = *impl_;
    if (collider.id_ == 0) collider.id_ = w.next_id++;
    auto body = std::make_unique<ColliderBody>(collider, collider.id_);
    body->trigger = collider.is_trigger_;
    body->ready = collider.play_began_;
    body->index = w.bodies.size();
    if (body->is_mesh() && !collider.game_object().get_component<MeshFilter>())
        w.log.error(where(collider) +
                    " has no MeshFilter to take its mesh from; it has no shape until one appears");
    collider.body_ = body.get();
    w.bodies.push_back(std::move(body));
    w.sync(*collider.body_, true);
}

void PhysicsWorld::remove(Collider& collider) {
    Impl& w = *impl_;
    ColliderBody* body = collider.body_;
    if (!body) return;
    collider.body_ = nullptr;
    if (body->in_world) w.bullet.remove(*body);
    const size_t index = body->index;
    std::swap(w.bodies[index], w.bodies.back());
    w.bodies[index]->index = index;
    w.bodies.pop_back();
    // Last, because the hooks it calls may enable or disable colliders again.
    w.triggers.drop(collider.id_, collider.game_object().active_in_hierarchy());
}

void PhysicsWorld::play_began(Collider& collider) {
    if (ColliderBody* body = collider.body_) body->ready = body->dirty = true;
}

void PhysicsWorld::trigger_changed(Collider& collider) {
    ColliderBody* body = collider.body_;
    if (!body) return;
    body->trigger = collider.is_trigger_;
    body->dirty = true;
    if (body->in_world) impl_->bullet.refilter(*body);
}

void PhysicsWorld::shape_changed(Collider& collider) {
    if (ColliderBody* body = collider.body_) {
        body->local = collider.shape();
        impl_->sync(*body, true);
    }
}

void PhysicsWorld::sync(Collider& collider) {
    if (ColliderBody* body = collider.body_) impl_->sync(*body, false);
}

glm::vec3 PhysicsWorld::separate(Collider& collider) {
    ColliderBody* body = collider.body_;
    if (!body || !body->in_world) return glm::vec3(0);
    const QueryFilter filter{.ignore = &collider.game_object(), .ignore_children = true};
    return impl_->clear_of_solids(*body, filter) ? glm::vec3(0)
                                                 : impl_->bullet.separate(*body, filter);
}

bool PhysicsWorld::Impl::clear_of_solids(const ColliderBody& body, const QueryFilter& filter) {
    // Bullet's shapes lie within the primitives (its boxes have rounded edges) and its answers
    // are good to far better than half its tolerance: overlaps that shallow it leaves alone.
    constexpr float depth = 0.5f * BulletScene::separation_tolerance;
    if (body.is_mesh()) return false;
    // At least what Bullet's test would meet: the bodies whose padded bounds reach the body's.
    const glm::vec3 pad(1e-3f);
    candidates.clear();
    bullet.bodies_in(body.bounds_min - pad, body.bounds_max + pad, candidates);
    for (const ColliderBody* other : candidates) {
        if (other == &body || !accepts(filter, *other)) continue;
        if (other->is_mesh() || overlaps_deeper(body.primitive, other->primitive, depth))
            return false;
    }
    return true;
}

namespace {

// The box's axis that points up or down, or -1 when it stands turned.
int vertical_axis(const ColliderBody& body) {
    if (body.is_mesh() || body.primitive.kind != Primitive::Kind::box) return -1;
    for (int k = 0; k < 3; ++k)
        if (std::abs(body.primitive.axes[k].y) > 1 - 1e-6f) return k;
    return -1;
}

// How far `point` lies outside an upright box's outline seen from above.
float outside_outline(const Primitive& box, int up, const glm::vec3& point) {
    const glm::vec3 offset = point - box.a;
    float square = 0;
    for (int k = 0; k < 3; ++k) {
        if (k == up) continue;
        const float out = std::max(std::abs(glm::dot(offset, box.axes[k])) - box.half[k], 0.f);
        square += out * out;
    }
    return std::sqrt(square);
}

}  // namespace

bool PhysicsWorld::is_wall(const Collider& collider, float low, float high) const {
    const ColliderBody* body = collider.body_;
    return body && vertical_axis(*body) >= 0 && body->bounds_min.y < low &&
           body->bounds_max.y > high;
}

bool PhysicsWorld::flat_ground(const glm::vec3& lowest, float radius, float reach,
                               const QueryFilter& filter, float& top) const {
    // Closer than this to the edge of a face or to the ends of the reach, Bullet's tolerances
    // could answer otherwise: the caller then sweeps.
    constexpr float margin = 1e-3f;
    Impl& w = *impl_;
    const glm::vec3 min = lowest - glm::vec3(radius, reach, radius);
    const glm::vec3 max = lowest + glm::vec3(radius, margin, radius);
    w.candidates.clear();
    w.bullet.bodies_in(min, max, w.candidates);
    // The broadphase answers with padded bounds; keep what really reaches into the column.
    std::erase_if(w.candidates, [&](const ColliderBody* body) {
        return !accepts(filter, *body) || glm::any(glm::lessThan(body->bounds_max, min)) ||
               glm::any(glm::greaterThan(body->bounds_min, max));
    });
    const ColliderBody* ground = nullptr;
    for (const ColliderBody* body : w.candidates) {
        const int up = vertical_axis(*body);
        if (up < 0) continue;
        const Primitive& box = body->primitive;
        const glm::vec3 offset = lowest - box.a;
        bool over = true;
        for (int k = 0; k < 3; ++k)
            if (k != up && std::abs(glm::dot(offset, box.axes[k])) > box.half[k] - margin)
                over = false;
        const float face = box.a.y + box.half[up];
        if (over && (!ground || face > top)) {
            ground = body;
            top = face;
        }
    }
    // A capsule may stand on the top without its skin (put there, as by a teleport): the passes
    // would lift it off and bring it down to the same place.
    if (!ground || top > lowest.y + margin || top < lowest.y - reach + margin) return false;
    // Nothing else may rise above the ground within the radius: an upright box beside the
    // column (a wall the capsule stands against) is measured exactly, anything else by its
    // bounds.
    for (const ColliderBody* body : w.candidates) {
        if (body == ground || body->bounds_max.y <= top + 1e-5f) continue;
        const int up = vertical_axis(*body);
        if (up < 0 || outside_outline(body->primitive, up, lowest) < radius + margin) return false;
    }
    return true;
}

void PhysicsWorld::sync_transforms() {
    for (auto& body : impl_->bodies) impl_->sync(*body, false);
}

size_t PhysicsWorld::collider_count() const {
    return impl_->bodies.size();
}

void PhysicsWorld::on_fixed_step(Engine&, float) {
    Impl& w = *impl_;
    sync_transforms();
    w.bullet.update_pairs();
    w.touching_now.clear();
    const btBroadphasePairArray& pairs = w.bullet.pairs();
    for (int i = 0; i < pairs.size(); ++i) {
        ColliderBody* a = &ColliderBody::of(*pairs[i].m_pProxy0);
        ColliderBody* b = &ColliderBody::of(*pairs[i].m_pProxy1);
        if (!a->ready || !b->ready) continue;
        if (a->id > b->id) std::swap(a, b);
        // A pair where neither side changed keeps the answer of the last step.
        const bool touch =
            a->dirty || b->dirty ? w.touching(*a, *b) : w.triggers.touching(a->id, b->id);
        if (touch) w.touching_now.push_back({a->id, b->id, &a->collider, &b->collider});
    }
    for (auto& body : w.bodies) body->dirty = false;
    w.triggers.update(w.touching_now);
    w.triggers.deliver();
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                           RaycastHit& hit, const QueryFilter& filter) const {
    const float length = glm::length(direction);
    if (!(length > 0) || !(max_distance > 0)) return false;
    const glm::vec3 dir = direction / length;
    const float reach = std::min(max_distance, longest_query);
    BulletHit found;
    if (!impl_->bullet.ray(origin, origin + dir * reach, filter, found)) return false;
    impl_->fill_hit(found, reach, origin, dir, hit);
    return true;
}

bool PhysicsWorld::capsule_cast(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                const glm::vec3& direction, float max_distance, RaycastHit& hit,
                                const QueryFilter& filter) const {
    const float length = glm::length(direction);
    if (!(length > 0) || !(max_distance > 0) || !(radius >= 0)) return false;
    const glm::vec3 dir = direction / length;
    const float reach = std::min(max_distance, longest_query);
    const glm::vec3 axis = point1 - point0;
    const float segment = glm::length(axis);
    // Bullet's capsule lies along y; turn it onto the segment.
    const glm::quat rotation =
        segment > 0 ? glm::quat(glm::vec3(0, 1, 0), axis / segment) : glm::quat(1, 0, 0, 0);
    const btCapsuleShape shape(radius, segment);
    const glm::vec3 from = 0.5f * (point0 + point1);
    BulletHit found;
    if (!impl_->bullet.sweep(shape, rotation, from, from + dir * reach, filter, found))
        return false;
    impl_->fill_hit(found, reach, from, dir, hit);
    hit.point = found.point;  // where the capsule touches, not where its centre stops
    return true;
}

std::vector<Ref<Collider>> PhysicsWorld::overlap_sphere(const glm::vec3& center, float radius,
                                                        const QueryFilter& filter) const {
    Impl& w = *impl_;
    std::vector<Ref<Collider>> out;
    if (!(radius >= 0)) return out;
    w.candidates.clear();
    w.bullet.bodies_in(center - glm::vec3(radius), center + glm::vec3(radius), w.candidates);
    std::sort(w.candidates.begin(), w.candidates.end(),
              [](auto* x, auto* y) { return x->id < y->id; });
    const Primitive probe = Primitive::sphere(center, radius);
    for (ColliderBody* body : w.candidates) {
        if (!accepts(filter, *body)) continue;
        if (body->is_mesh() ? w.bullet.sphere_touches(center, radius, *body)
                            : overlap(probe, body->primitive))
            out.emplace_back(&body->collider);
    }
    return out;
}

PhysicsWorld& install_physics(Engine& engine) {
    if (PhysicsWorld* existing = engine.system<PhysicsWorld>()) return *existing;
    ComponentRegistry& registry = engine.registry();
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<CharacterController>("CharacterController");
    return engine.add_system<PhysicsWorld>(engine);
}

}  // namespace bi
