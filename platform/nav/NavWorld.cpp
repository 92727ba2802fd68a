// Navigation for one engine. What it guarantees:
// - the surface enabled last (of those still enabled) is baked before the next query or frame
//   and its mesh is dropped when it is disabled; an older surface still enabled takes over;
// - an enabled agent is on the mesh at the polygon nearest its transform, or logged as off it;
//   disabling an agent takes it out of the crowd and clears its path;
// - agents move at scaled time after the frame updates, brake to stand at their stopping
//   distance, and turn toward where they move when asked to; a transform moved by someone else
//   takes the agent along, path and all.

#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavBake.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"

namespace bi {

static_assert(std::is_same_v<dtPolyRef, uint32_t>, "NavMeshAgent keeps polygons as uint32_t");

namespace {

// How far from the mesh an agent may stand, or a destination lie, and still find it.
constexpr glm::vec3 reach{4, 4, 4};
constexpr int first_capacity = 32;
// Moves of a transform smaller than this are rounding, not someone else moving it.
constexpr float moved_elsewhere = 1e-3f;
// Below this speed an agent keeps its heading.
constexpr float turning_speed = 0.1f;
// An agent comes to stand this far inside its stopping distance, so that "remaining distance
// below stopping distance" holds once it stands.
constexpr float settle = 0.05f;
// A destination this close to the one being walked to is the same one: the path is kept.
constexpr float same_destination = 0.01f;
// A destination moved less than this (a chased target between frames) moves the end of the path
// along the mesh instead of asking for a new search, for a while: a search now and then keeps
// the path from trailing the target's every turn.
constexpr float slide_reach = 2.f;
constexpr double search_every = 0.5;

std::string where(const Component& c) {
    return c.type_name() + " on '" + c.game_object().path() + "'";
}

std::string format_point(const glm::vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(p.x), double(p.y), double(p.z));
    return text;
}

NavCrowd::AgentParams crowd_params(const NavMeshAgent& a, float speed) {
    return {std::max(a.radius, 0.f), std::max(a.height, 0.01f), std::max(speed, 0.f),
            std::max(a.acceleration, 0.f)};
}

}  // namespace

NavWorld::NavWorld(Engine& engine) : engine_(engine) {}

NavWorld::~NavWorld() = default;

NavWorld* NavWorld::of(const Component& c) {
    NavWorld* world = c.engine().system<NavWorld>();
    if (!world) c.engine().log().error(where(c) + ": navigation is not installed (install_nav)");
    return world;
}

bool NavWorld::has_mesh() {
    refresh();
    return mesh_ != nullptr;
}

NavMeshSurface* NavWorld::active_surface() {
    refresh();
    return baked_for_.get();
}

const NavWorld::BakeReport& NavWorld::last_bake() {
    refresh();
    return report_;
}

std::optional<glm::vec3> NavWorld::sample_position(const glm::vec3& point, float max_distance) {
    refresh();
    if (!mesh_) return std::nullopt;
    return mesh_->sample(point, max_distance);
}

std::optional<glm::vec3> NavWorld::random_point(const glm::vec3& center, float radius) {
    refresh();
    if (!mesh_) return std::nullopt;
    return mesh_->random_point(center, radius, engine_.random());
}

void NavWorld::surface_enabled(NavMeshSurface& surface) {
    std::erase(surfaces_, Ref<NavMeshSurface>(&surface));
    surfaces_.emplace_back(&surface);
    stale_ = true;
}

void NavWorld::surface_disabled(NavMeshSurface& surface) {
    std::erase(surfaces_, Ref<NavMeshSurface>(&surface));
    if (baked_for_ == &surface) {
        drop_mesh();
        stale_ = true;  // an older surface may still be enabled
    }
}

void NavWorld::agent_enabled(NavMeshAgent& agent) {
    agents_.emplace_back(&agent);
    // With a bake on its way, the bake places it.
    if (crowd_ && !stale_) place(agent);
}

void NavWorld::agent_disabled(NavMeshAgent& agent) {
    leave_crowd(agent);
    std::erase(agents_, Ref<NavMeshAgent>(&agent));
}

void NavWorld::refresh() {
    if (!stale_) return;
    stale_ = false;
    std::erase_if(surfaces_, [](const Ref<NavMeshSurface>& s) { return !s; });
    drop_mesh();
    if (surfaces_.empty()) return;
    bake(*surfaces_.back());
    if (mesh_) rebuild_crowd(first_capacity, false);
}

void NavWorld::bake(NavMeshSurface& surface) {
    const auto start = std::chrono::steady_clock::now();
    NavBakeResult bake = bake_navigation(surface, &engine_.assets(), engine_.log());
    mesh_ = std::move(bake.mesh);
    if (!mesh_) {
        engine_.log().error(where(surface) + ": no navigation mesh, " + bake.error +
                            "; agents stay where they are");
        return;
    }
    baked_for_ = &surface;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    report_ = {mesh_->polygon_count(), bake.triangles, took.count(), mesh_->bounds(),
               bake.prepared};
    char text[128];
    std::snprintf(text, sizeof text,
                  bake.prepared
                      ? ": %d polygons from %d triangles, baked beforehand, read in %.2f ms"
                      : ": baked %d polygons from %d triangles in %.2f ms",
                  report_.polygons, report_.triangles, report_.milliseconds);
    engine_.log().info(where(surface) + text);
}

void NavWorld::drop_mesh() {
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) leave_crowd(*a);
    crowd_.reset();
    mesh_.reset();
    baked_for_.reset();
    report_ = {};
}

void NavWorld::rebuild_crowd(int capacity, bool keep_destinations) {
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
    // Room for every agent, so that placing them cannot overflow again.
    while (capacity < int(agents_.size())) capacity *= 2;
    std::vector<bool> had_path;
    for (auto& ref : agents_) {
        had_path.push_back(keep_destinations && ref->wants_path_);
        ref->slot_ = -1;
        ref->wants_path_ = ref->pending_ = ref->has_path_ = false;
        ref->remaining_ = 0;
    }
    crowd_ = std::make_unique<NavCrowd>(*mesh_, capacity, mesh_->settings().agent_radius);
    if (!crowd_->ready()) {
        engine_.log().error("Navigation: no room for a crowd of " + std::to_string(capacity) +
                            " agents");
        crowd_.reset();
        return;
    }
    const std::vector<Ref<NavMeshAgent>> agents = agents_;
    for (size_t i = 0; i < agents.size(); ++i)
        if (NavMeshAgent* a = agents[i].get(); a && place(*a) && had_path[i])
            request(*a, a->destination_);
}

bool NavWorld::place(NavMeshAgent& agent) {
    const glm::vec3 from = agent.transform().position();
    glm::vec3 on_mesh;
    if (!mesh_->nearest(from, reach, on_mesh)) {
        engine_.log().warning(where(agent) + ": no navigation mesh within " +
                              std::to_string(int(reach.x)) + " m of " + format_point(from) +
                              "; the agent stays off the mesh");
        return false;
    }
    const int slot = crowd_->add(on_mesh, crowd_params(agent, agent.speed));
    if (slot < 0) {
        // Full: a crowd twice the size, which places this agent with the others.
        rebuild_crowd(crowd_->capacity() * 2, true);
        return agent.slot_ >= 0;
    }
    agent.slot_ = slot;
    agent.placed_at_ = on_mesh;
    agent.velocity_ = glm::vec3(0);
    agent.transform().set_position(on_mesh);
    return true;
}

void NavWorld::leave_crowd(NavMeshAgent& agent) {
    if (agent.slot_ >= 0 && crowd_) crowd_->remove(agent.slot_);
    agent.slot_ = -1;
    agent.velocity_ = glm::vec3(0);
    agent.remaining_ = 0;
    agent.target_polygon_ = 0;
    agent.pending_ = agent.has_path_ = agent.wants_path_ = false;
}

bool NavWorld::request(NavMeshAgent& agent, const glm::vec3& target) {
    glm::vec3 on_mesh;
    const dtPolyRef ref = mesh_->nearest(agent.target_polygon_, target, reach, on_mesh);
    if (!ref) return false;
    agent.target_polygon_ = ref;
    // Chasing code asks every frame: a target that stays put keeps its path, one that moves a
    // little drags the end of it along.
    const float moved = glm::distance(on_mesh, agent.destination_);
    if ((agent.has_path_ || agent.pending_) && moved < same_destination) return true;
    const double now = engine_.time().time();
    if (agent.has_path_ && moved < slide_reach && now - agent.searched_at_ < search_every &&
        crowd_->slide_target(agent.slot_, on_mesh)) {
        agent.destination_ = on_mesh;
        return true;
    }
    if (!crowd_->request(agent.slot_, ref, on_mesh)) return false;
    agent.searched_at_ = now;
    agent.destination_ = on_mesh;
    agent.wants_path_ = agent.pending_ = true;
    agent.has_path_ = false;
    agent.remaining_ = glm::distance(agent.placed_at_, on_mesh);
    return true;
}

bool NavWorld::set_destination(NavMeshAgent& agent, const glm::vec3& target) {
    refresh();
    return agent.slot_ >= 0 && request(agent, target);
}

bool NavWorld::warp(NavMeshAgent& agent, const glm::vec3& position) {
    refresh();
    glm::vec3 on_mesh;
    if (!crowd_ || !agent.is_active_and_enabled() || !mesh_->nearest(position, reach, on_mesh))
        return false;
    leave_crowd(agent);
    agent.transform().set_position(on_mesh);
    return place(agent);
}

void NavWorld::after_frame_update(Engine& engine) {
    refresh();
    const float dt = engine.time().delta();
    if (!crowd_ || dt <= 0) return;
    std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
    const std::vector<Ref<NavMeshAgent>> agents = agents_;
    for (const auto& ref : agents) {
        NavMeshAgent& a = *ref;
        if (a.slot_ < 0) continue;
        if (glm::distance(a.transform().position(), a.placed_at_) > moved_elsewhere) {
            const bool had_path = a.wants_path_;
            const glm::vec3 destination = a.destination_;
            leave_crowd(a);
            if (!place(a)) continue;
            if (had_path) request(a, destination);
        }
        // Brake so as to stand still at the stopping distance: v^2 = 2 a d, over the room left
        // after this frame's step (velocity follows the wish a frame late).
        float speed = a.stopped_ ? 0 : a.speed;
        if (a.wants_path_) {
            const float stand_at = std::max(a.stopping_distance - settle, 0.f);
            const float room = a.remaining_ - stand_at - glm::length(a.velocity_) * dt;
            speed =
                room > 0 ? std::min(speed, std::sqrt(2 * std::max(a.acceleration, 0.f) * room)) : 0;
        }
        crowd_->set_params(a.slot_, crowd_params(a, speed));
    }
    crowd_->update(dt);
    for (const auto& ref : agents)
        if (NavMeshAgent* a = ref.get(); a && a->slot_ >= 0) follow(*a, dt);
}

void NavWorld::follow(NavMeshAgent& a, float dt) {
    const NavCrowd::AgentState s = crowd_->state(a.slot_);
    a.velocity_ = s.velocity;
    a.pending_ = s.pending;
    a.has_path_ = s.has_path;
    a.remaining_ = a.wants_path_ ? s.remaining : 0;
    a.placed_at_ = s.position;
    Transform& t = a.transform();
    const glm::vec2 heading(s.velocity.x, s.velocity.z);
    const bool turns = a.update_rotation && glm::length(heading) >= turning_speed;
    // Read before the move, which would have the world pose worked out again for it; the
    // rotation does not depend on the position.
    const glm::vec3 forward = turns ? t.forward() : glm::vec3(0);
    t.set_position(s.position);
    if (!turns) return;
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    const float wanted = glm::degrees(std::atan2(heading.x, heading.y));
    const float most = std::max(a.angular_speed, 0.f) * dt;
    const float turn = std::clamp(std::remainder(wanted - current, 360.f), -most, most);
    t.set_rotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
}

NavWorld& install_nav(Engine& engine) {
    ComponentRegistry& registry = engine.registry();
    registry.add<NavMeshSurface>("NavMeshSurface");
    registry.add<NavMeshSource>("NavMeshSource");
    registry.add<NavMeshAgent>("NavMeshAgent");
    if (NavWorld* world = engine.system<NavWorld>()) return *world;
    return engine.add_system<NavWorld>(engine);
}

}  // namespace bi
