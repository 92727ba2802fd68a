// Game feel from one instance per game. Main finds the object named "Feedback" or makes one, and
// the instance keeps its object across scene loads; a second Feedback made while one is set
// removes itself. An effect cut short puts back what it changed: a new flash first restores the
// colour the running one remembered, and a slow motion ended early (a new one, or its object
// going away) first sets the time scale back to 1. A slow motion at time scale 0 would never
// end on scaled time, so it waits its duration in real time instead.

#include "game/economy/Feedback.h"

#include <algorithm>
#include <limits>

#include "game/economy/PlayerSettings.h"
#include "game/economy/Tweener.h"
#include "platform/audio/Haptics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

namespace {
constexpr const char* object_name = "Feedback";
}

Feedback& Feedback::Main(bi::Engine& engine) {
    // A handle from another engine's game (tests run several) counts as unset.
    if (!_main || &_main->engine() != &engine) Init(engine);
    return *_main;
}

void Feedback::Init(bi::Engine& engine) {
    bi::GameObject* object = engine.scene().find(object_name);
    if (!object) object = &engine.scene().create(object_name);
    Feedback* feedback = object->get_component<Feedback>();
    if (!feedback) feedback = &object->add_component<Feedback>();
    _main = feedback;
}

void Feedback::on_created() {
    // The first one made becomes the instance at once: one placed in a scene that is loaded again
    // and again would otherwise leave a copy kept across every load until something asked for it.
    if (!_main || &_main->engine() != &engine()) {
        _main = this;
        return;
    }
    if (_main.get() != this) scene().destroy(*this);
}

void Feedback::on_play_begins() {
    game_object().keep_across_loads();
}

void Feedback::on_disabled() {
    end_flash();
    end_slow_motion();
}

Feedback& Feedback::FlashMateril(const std::shared_ptr<bi::Material>& mat, float duration) {
    end_flash();
    if (mat) flashMaterialSequence = start_sequence(flash(mat, duration));
    return *this;
}

Feedback& Feedback::SlowMo(float intensity, float duration) {
    end_slow_motion();
    slowMoSequence = start_sequence(slow_motion(intensity, duration));
    return *this;
}

Feedback& Feedback::ChangeMatColor(const std::shared_ptr<bi::Material>& mat,
                                   const bi::Color& color) {
    if (mat) mat->color = color;
    return *this;
}

Feedback& Feedback::HapticFeedback(int64_t duration) {
    const auto milliseconds =
        int(std::clamp<int64_t>(duration, 0, std::numeric_limits<int>::max()));
    if (PlayerSettings::Instance && !PlayerSettings::Instance->vibration_on()) return *this;
    if (bi::Haptics* haptics = engine().system<bi::Haptics>()) haptics->vibrate(milliseconds);
    return *this;
}

Feedback& Feedback::TriggerCameraShake() {
    if (!cam) cam = bi::Camera::main(engine());
    if (!camShakeTweener && cam) camShakeTweener = cam->game_object().get_component<Tweener>();
    if (camShakeTweener) camShakeTweener->TriggerTween();
    return *this;
}

bi::Sequence Feedback::flash(std::shared_ptr<bi::Material> mat, float duration) {
    flashed_ = mat;
    flashed_color_ = mat->color;
    co_await bi::wait_seconds(duration);
    mat->color = bi::colors::white;
    co_await bi::wait_seconds(duration);
    mat->color = flashed_color_;
    flashed_.reset();
}

bi::Sequence Feedback::slow_motion(float intensity, float duration) {
    engine().time().set_time_scale(intensity);
    slowing_ = true;
    if (engine().time().time_scale() > 0)
        co_await bi::wait_seconds(duration);
    else
        co_await bi::wait_unscaled_seconds(duration);
    engine().time().set_time_scale(1);
    slowing_ = false;
}

void Feedback::end_flash() {
    stop_sequence(flashMaterialSequence);
    flashMaterialSequence = {};
    if (flashed_) flashed_->color = flashed_color_;
    flashed_.reset();
}

void Feedback::end_slow_motion() {
    stop_sequence(slowMoSequence);
    slowMoSequence = {};
    if (slowing_) engine().time().set_time_scale(1);
    slowing_ = false;
}

void Feedback::reflect(bi::TypeBuilder<Feedback>& t) {
    t.field("camShakeTweener", &Feedback::camShakeTweener);
    t.field("cam", &Feedback::cam);
}
