#pragma once
// Game feel, from one instance per game that makes itself on first use (an object named
// "Feedback", kept across scene loads): a white flash of a material, slow motion, a material
// colour, a short vibration and a camera shake. Every effect returns the instance so that
// effects chain: Feedback::Main(engine()).HapticFeedback(1).TriggerCameraShake().

#include <cstdint>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bi {
class AudioClip;
class Camera;
class Engine;
class Material;
template <class T>
class TypeBuilder;
}  // namespace bi
class Tweener;

class Feedback : public bi::Component {
public:
    // The instance of `engine`'s game, made on first use.
    static Feedback& Main(bi::Engine& engine);
    static void Init(bi::Engine& engine);

    bi::SequenceHandle flashMaterialSequence;
    bi::SequenceHandle slowMoSequence;
    bi::Ref<Tweener> camShakeTweener;
    bi::Ref<bi::Camera> cam;

    Feedback& FlashMateril(const std::shared_ptr<bi::Material>& mat, float duration);
    // Time scale `intensity` for `duration` seconds of scaled time, then 1.
    Feedback& SlowMo(float intensity, float duration);
    Feedback& ChangeMatColor(const std::shared_ptr<bi::Material>& mat, const bi::Color& color);
    Feedback& HapticFeedback(int64_t duration);  // milliseconds
    Feedback& TriggerCameraShake();
    Feedback& PlayAudio(const std::shared_ptr<bi::AudioClip>&) { return *this; }  // no behaviour

    void on_created() override;
    void on_play_begins() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<Feedback>& t);

private:
    static inline bi::Ref<Feedback> _main;

    bi::Sequence flash(std::shared_ptr<bi::Material> mat, float duration);
    bi::Sequence slow_motion(float intensity, float duration);
    // Puts back what a running effect changed before it is cut short.
    void end_flash();
    void end_slow_motion();

    std::shared_ptr<bi::Material> flashed_;  // the material a running flash will put back
    bi::Color flashed_color_{1};
    bool slowing_ = false;  // a slow motion changed the time scale and has not set it back
};
