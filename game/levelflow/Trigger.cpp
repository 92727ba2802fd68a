/*
 * Slides the object to `target` and back as one two-loop tween, begun at play start or by a
 * player's touch; `isMoving` stays true until the tween completes and turns further touches away.
 */
#include "game/levelflow/Trigger.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"

void Trigger::on_play_begins() {
    if (!isMoving) Tween();
}

void Trigger::on_trigger_enter(bi::Collider& other) {
    if (other.game_object().compare_tag("Player") && !isMoving) Tween();
}

void Trigger::Tween() {
    bi::TweenSystem* tweens = engine().system<bi::TweenSystem>();
    if (!tweens) return;
    // Set only once the tween system is found: set earlier, a failed start would leave it true and
    // block later touches.
    isMoving = true;
    const bi::Ref<Trigger> self(this);
    tweens->local_move_to(bi::Ref<bi::GameObject>(&game_object()), target, tweenDuration)
        .ease(bi::Ease::in_out_expo)
        .loops(2, bi::LoopType::yoyo)
        .link(bi::Ref<bi::Trackable>(this))
        .on_complete([self] { self->isMoving = false; });
}

void Trigger::reflect(bi::TypeBuilder<Trigger>& t) {
    t.field("target", &Trigger::target);
    t.field("tweenDuration", &Trigger::tweenDuration);
    t.field("isMoving", &Trigger::isMoving);
}
