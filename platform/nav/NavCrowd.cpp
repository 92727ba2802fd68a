#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <limits>

#include "platform/nav/NavMesh.h"

namespace bi {

namespace {

constexpr unsigned char steering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                   DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Velocity sampling settings: the full search for an agent with at most two others in its way,
// a single pass of it for one pressed by a crowd, where the search is dearest (a sample is
// tested against every neighbour) and a finer choice buys least.
constexpr unsigned char full_avoidance = 0, coarse_avoidance = 1;
constexpr int crowded = 3;  // neighbours in the way
// The proximity grid's cells are a multiple of the agent radius the crowd is made for (Detour
// makes them 3 radii): at 12 radii, the neighbour query's own range, a query reads at most 3x3
// cells instead of 9x9 and an agent mostly sits in one cell, so it is met once, not four times.
// (The crowd also takes this radius to search four times as far for the mesh under an agent
// that is off its polygon; ours are placed on the mesh before they join.)
constexpr float grid_radius_scale = 4;

dtCrowdAgentParams detour_params(const NavCrowd::AgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    // The ranges Detour's own demo uses: neighbours within 12 radii, shortcuts within 30.
    d.collisionQueryRange = p.radius * 12;
    d.pathOptimizationRange = p.radius * 30;
    d.updateFlags = steering;
    d.obstacleAvoidanceType = 0;
    d.queryFilterType = 0;
    return d;
}

glm::vec3 to_vec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Whether `b` lies in the way of `a` within `horizon` seconds, seen as the avoidance sees it:
// `a` at the velocity it wants, each of the two taking half of the turn (reciprocal), the two
// touching or closer than touching at their closest.
bool in_the_way(const dtCrowdAgent& a, const dtCrowdAgent& b, float horizon) {
    const glm::vec2 apart(b.npos[0] - a.npos[0], b.npos[2] - a.npos[2]);
    const glm::vec2 closing(2 * a.dvel[0] - a.vel[0] - b.vel[0],
                            2 * a.dvel[2] - a.vel[2] - b.vel[2]);
    const float speed2 = glm::dot(closing, closing);
    const float t =
        speed2 > 1e-8f ? std::clamp(glm::dot(apart, closing) / speed2, 0.f, horizon) : 0.f;
    const glm::vec2 nearest = apart - closing * t;
    const float touch = a.params.radius + b.params.radius;
    return glm::dot(nearest, nearest) < touch * touch;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int capacity, float max_agent_radius)
    : mesh_(mesh), crowd_(dtAllocCrowd()), capacity_(capacity) {
    ready_ = crowd_ && crowd_->init(capacity, max_agent_radius * grid_radius_scale, &mesh.detour());
    if (!ready_) return;
    *crowd_->getEditableFilter(0) = mesh.filter();
    // A middle quality of velocity sampling: smooth enough for a handful of characters, cheap
    // enough for a phone.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(full_avoidance);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(full_avoidance, &avoid);
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(coarse_avoidance, &avoid);
    horizon_ = avoid.horizTime;
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

int NavCrowd::add(const glm::vec3& position, const AgentParams& params) {
    const dtCrowdAgentParams d = detour_params(params);
    return crowd_->addAgent(&position.x, &d);
}

void NavCrowd::remove(int slot) {
    crowd_->removeAgent(slot);
}

void NavCrowd::set_params(int slot, const AgentParams& params) {
    const dtCrowdAgentParams d = detour_params(params);
    crowd_->updateAgentParameters(slot, &d);
}

bool NavCrowd::request(int slot, dtPolyRef target_ref, const glm::vec3& target) {
    return crowd_->requestMoveTarget(slot, target_ref, &target.x);
}

bool NavCrowd::slide_target(int slot, const glm::vec3& target) {
    dtCrowdAgent& a = *crowd_->getEditableAgent(slot);
    if (a.targetState != DT_CROWDAGENT_TARGET_VALID ||
        !a.corridor.moveTargetPosition(&target.x, &mesh_.query(), &mesh_.filter()))
        return false;
    const float* end = a.corridor.getTarget();
    if (glm::distance(glm::vec2(end[0], end[2]), glm::vec2(target.x, target.z)) > 0.01f) {
        // Blocked on the way; the corridor still ends on the mesh, a search takes it from there.
        return false;
    }
    a.targetRef = a.corridor.getLastPoly();
    dtVcopy(a.targetPos, end);
    return true;
}

void NavCrowd::ease_crowded() {
    for (int i = 0; i < capacity_; ++i) {
        dtCrowdAgent& a = *crowd_->getEditableAgent(i);
        if (!a.active) continue;
        int in_way = 0;
        for (int j = 0; j < a.nneis; ++j) {
            const dtCrowdAgent& b = *crowd_->getAgent(a.neis[j].idx);
            in_way += b.active && in_the_way(a, b, horizon_);
        }
        const bool pressed = in_way >= crowded;
        a.params.obstacleAvoidanceType = pressed ? coarse_avoidance : full_avoidance;
        // The corridor's shortcut (a ray each step toward the corner after next) waits too: a
        // pressed agent steers round the others, not along its corridor.
        if (pressed) a.params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
    }
}

void NavCrowd::update(float dt) {
    ease_crowded();
    crowd_->update(dt, nullptr);
}

NavCrowd::AgentState NavCrowd::state(int slot) const {
    const dtCrowdAgent& a = *crowd_->getAgent(slot);
    AgentState s{to_vec(a.npos), to_vec(a.vel), 0, false, false};
    switch (a.targetState) {
        case DT_CROWDAGENT_TARGET_FAILED:
            s.remaining = std::numeric_limits<float>::infinity();
            break;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            s.pending = true;
            s.remaining = glm::distance(s.position, to_vec(a.targetPos));
            break;
        case DT_CROWDAGENT_TARGET_VALID: {
            // Along the corners ahead, then straight on to the end of the corridor when the
            // corners stop short of it.
            s.has_path = true;
            glm::vec3 from = s.position;
            for (int i = 0; i < a.ncorners; ++i) {
                const glm::vec3 corner = to_vec(&a.cornerVerts[i * 3]);
                s.remaining += glm::distance(from, corner);
                from = corner;
            }
            if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
                s.remaining += glm::distance(from, to_vec(a.corridor.getTarget()));
            break;
        }
        default:
            break;
    }
    return s;
}

}  // namespace bi
