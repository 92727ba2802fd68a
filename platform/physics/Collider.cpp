/*
 * Passes a collider's enabling, play start and edits on to the PhysicsWorld, which sets and clears
 * body_ in add and remove; while body_ is null, an edit changes only the collider's own fields,
 * and the next add reads them.
 */
#include "platform/physics/Collider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace bi {

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::is_trigger_);
}

void Collider::set_trigger(bool trigger) {
    if (trigger == is_trigger_) return;
    is_trigger_ = trigger;
    if (body_) world_->trigger_changed(*this);
}

void Collider::shape_changed() {
    if (body_) world_->shape_changed(*this);
}

void Collider::on_enabled() {
    world_ = engine().system<PhysicsWorld>();
    if (!world_) {
        engine().log().error(type_name() + " on '" + game_object().path() +
                             "' does nothing: physics is not installed (install_physics)");
        return;
    }
    world_->add(*this);
}

void Collider::on_disabled() {
    if (world_) world_->remove(*this);
}

void Collider::on_play_begins() {
    // Kept across disabling: add copies it into the new body's ready flag.
    play_began_ = true;
    if (world_) world_->play_began(*this);
}

}  // namespace bi
