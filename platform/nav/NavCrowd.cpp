#include "platform/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <limits>

#include "platform/nav/NavMesh.h"

namespace bi {

namespace {

constexpr unsigned char steering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                   DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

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

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int capacity, float max_agent_radius)
    : mesh_(mesh), crowd_(dtAllocCrowd()), capacity_(capacity) {
    ready_ = crowd_ && crowd_->init(capacity, max_agent_radius, &mesh.detour());
    if (!ready_) return;
    *crowd_->getEditableFilter(0) = mesh.filter();
    // A middle quality of velocity sampling: smooth enough for a handful of characters, cheap
    // enough for a phone.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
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

void NavCrowd::update(float dt) {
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
