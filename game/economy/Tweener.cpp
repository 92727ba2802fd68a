// One tween of its own object by kind, with the scene's duration, ease and loops. A looping
// Scale runs on unscaled time (it ignores slow motion); a looping ShakeScale restarts each loop;
// a ShakeScale without loops starts and ends exactly at the rest scale recorded when enabled.
// Disabling kills the transform tweens (their target is the object); an image fade runs on.

#include "game/economy/Tweener.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"

// The rest scale must be recorded before the tween starts, since a ShakeScale without loops sets
// the object back to it.
void Tweener::on_enabled() {
    initialScale = transform().local_scale();
    if (playInStart) TriggerTween();
}

void Tweener::on_disabled() {
    // The kill goes by object, not by component, so transform tweens that others started on this
    // object end too.
    if (bi::TweenSystem* tweens = engine().system<bi::TweenSystem>())
        tweens->kill_all_of(game_object());
}

// Starts the tween first and then sets loops and ease on the returned handle. An empty handle
// means nothing was started, so there is nothing to set up.
void Tweener::TriggerTween() {
    const bi::Tween tween = start_tween();
    if (!tween) return;
    if (setLoops) {
        tween.loops(loopCount,
                    tweenType == TweenType::ShakeScale ? bi::LoopType::restart : loopType);
        // Without loops a Scale stays on scaled time, as do the other kinds.
        if (tweenType == TweenType::Scale) tween.unscaled();
    }
    tween.ease(ease);
}

// Picks the tween by kind. All kinds but FadeUI aim at the vector value; FadeUI uses
// floatEndValue. The handle is empty without a tween system, without an Image to fade, or for an
// unknown kind.
bi::Tween Tweener::start_tween() {
    bi::TweenSystem* tweens = engine().system<bi::TweenSystem>();
    if (!tweens) return {};
    const bi::Ref<bi::GameObject> self(&game_object());
    switch (tweenType) {
        case TweenType::Scale:
            return tweens->scale_to(self, value, tweenDuration);
        case TweenType::Rotate:
            return tweens->local_rotate_to(self, value, tweenDuration, rotateMode);
        case TweenType::Move:
            return tweens->local_move_to(self, value, tweenDuration);
        case TweenType::ShakeScale: {
            // A looping shake starts from whatever scale the object has now and gets no reset at
            // its end.
            if (setLoops)
                return tweens->shake_scale(self, value, tweenDuration, vibrato, randomness);
            // Triggering again in the middle of a shake would otherwise start from a displaced
            // scale.
            transform().set_local_scale(initialScale);
            const bi::Ref<Tweener> me(this);
            return tweens->shake_scale(self, value, tweenDuration, vibrato, randomness)
                .link(bi::Ref<bi::Trackable>(this))
                .on_complete([me] { me->transform().set_local_scale(me->initialScale); });
        }
        // Shakes are shaped by vibrato and randomness, the punches below by vibrato and
        // elasticity; only Rotate uses rotateMode.
        case TweenType::ShakeRoate:
            return tweens->shake_rotation(self, value, tweenDuration, vibrato, randomness);
        case TweenType::ShakePosition:
            return tweens->shake_position(self, value, tweenDuration, vibrato, randomness);
        case TweenType::PunchScale:
            return tweens->punch_scale(self, value, tweenDuration, vibrato, elasticity);
        case TweenType::PunchRotate:
            return tweens->punch_rotation(self, value, tweenDuration, vibrato, elasticity);
        case TweenType::punchPosion:
            return tweens->punch_position(self, value, tweenDuration, vibrato, elasticity);
        case TweenType::FadeUI: {
            // The fade works on the Image component, so one must sit on this very object; children
            // are not searched.
            bi::Image* image = game_object().get_component<bi::Image>();
            if (!image) {
                engine().log().warning("Tweener on " + game_object().path() +
                                       ": FadeUI needs an Image on the same object; nothing fades");
                return {};
            }
            return tweens->fade(bi::Ref<bi::Graphic>(image), floatEndValue, tweenDuration);
        }
    }
    // The switch has no default, so only a number outside the enumeration, such as 12, gets here.
    engine().log().warning("Tweener on " + game_object().path() + ": unknown tweenType " +
                           std::to_string(int(tweenType)) + "; nothing plays");
    return {};
}

void Tweener::reflect(bi::TypeBuilder<Tweener>& t) {
    t.field("playInStart", &Tweener::playInStart);
    t.field("setLoops", &Tweener::setLoops);
    t.field("loopCount", &Tweener::loopCount);
    t.field("loopType", &Tweener::loopType);
    t.field("ease", &Tweener::ease);
    t.field("tweenType", &Tweener::tweenType);
    t.field("tweenDuration", &Tweener::tweenDuration);
    t.field("value", &Tweener::value);
    t.field("floatEndValue", &Tweener::floatEndValue);
    t.field("rotateMode", &Tweener::rotateMode);
    t.field("vibrato", &Tweener::vibrato);
    t.field("randomness", &Tweener::randomness);
    t.field("elasticity", &Tweener::elasticity);
    // Registered by name as well, so the tween can be triggered without playInStart.
    t.method("TriggerTween", &Tweener::TriggerTween);
}
