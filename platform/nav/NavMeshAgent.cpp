/*
 * Passes an agent's requests and its enabling and disabling on to the NavWorld. The world is
 * looked up at each call and not kept; without one, requests return false and the other calls do
 * nothing. Slot and path state are the world's to write.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"

namespace bi {

bool NavMeshAgent::set_destination(const glm::vec3& target) {
    NavWorld* world = engine().system<NavWorld>();
    return world && world->set_destination(*this, target);
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    NavWorld* world = engine().system<NavWorld>();
    return world && world->warp(*this, position);
}

void NavMeshAgent::on_enabled() {
    if (NavWorld* world = NavWorld::of(*this)) world->agent_enabled(*this);
}

void NavMeshAgent::on_disabled() {
    if (NavWorld* world = engine().system<NavWorld>()) world->agent_disabled(*this);
}

// Exposes the tuning fields only, not the state the world writes.
void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed);
    t.field("acceleration", &NavMeshAgent::acceleration);
    t.field("angularSpeed", &NavMeshAgent::angular_speed);
    t.field("stoppingDistance", &NavMeshAgent::stopping_distance);
    t.field("updateRotation", &NavMeshAgent::update_rotation);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
}

}  // namespace bi
