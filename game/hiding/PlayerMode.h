#pragma once
// The player's painting mode. Entering a spot hides the joystick and judges the character's paint
// against the spot's mask; a character that does not blend in paints with the roller and the
// spray can until the done button judges again. A failed painting exposes the character 0.5 s
// later while it stays in the spot.

#include <cstdint>
#include <memory>
#include <string>

#include "game/hiding/MaskModel.h"
#include "platform/core/Component.h"

namespace bi {
class Camera;
class CapsuleCollider;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi
class Hider;
class JoystickMovement;

// What a judgement compares: the mask of the spot's pattern and the checker mask (both held by
// `masks`) and the character's paint.
struct JudgedTextures {
    MaskModel masks;
    std::shared_ptr<bi::Texture2D> reference;
    std::shared_ptr<bi::Texture2D> painted;

    bool complete() const { return reference && painted && masks.checkerMask; }
};

class PlayerMode : public bi::Component {
public:
    static inline bi::Ref<PlayerMode> Instance;

    bool paintingMode = false;
    bool canScan = false;
    int timesHidden = 0;
    std::shared_ptr<bi::Texture2D> t;  // the painted texture of the last judgement

    // Seconds from a failed painting to the character's exposure.
    static constexpr float exposure_delay = 0.5f;

    void Hide(bool isBedCam);
    void TurnOnPaintingMode(bool bedCam);
    // The done button. Its scene binding ("TurnOffPaintingMode") passes the flag painting was
    // turned on with, so the bed camera is always switched off again.
    void TurnOffPaintingMode(bool bedCam);
    void TurnOnDoneButton();

    // The textures of the judgement that started the painting, kept while it lasts (the match
    // meter reads the paint against them); empty otherwise.
    const JudgedTextures& painting_textures() const { return painting_textures_; }

    void on_created() override;

    static void reflect(bi::TypeBuilder<PlayerMode>& t);

private:
    void SetNotHiding();
    // The character's paint against the mask of its spot's pattern; false (logged) when a mask,
    // the spot or the painted texture is missing. The textures compared land in `compared`.
    bool judge(JudgedTextures& compared);
    // The textures for the spot the character is in; false with what is missing in `why`.
    bool look_up(JudgedTextures& out, std::string& why);
    void finish_painting();
    bi::Camera* main_camera();

    bi::Ref<bi::GameObject> runModeVC;
    bi::Ref<bi::GameObject> bedVC;
    bi::Ref<bi::Camera> cam;
    bi::Ref<bi::GameObject> tools;
    bi::Ref<bi::GameObject> toolsUI;
    bi::Ref<bi::GameObject> joyStick;
    bi::Ref<JoystickMovement> joystickMovement;
    bi::Ref<bi::GameObject> sprayButton;
    bi::Ref<bi::GameObject> doneButton;
    bi::Ref<bi::GameObject> unhideButton;
    bi::Ref<bi::GameObject> progressBar;
    bi::Ref<bi::GameObject> arrowAbovePlayer;
    uint32_t paintMask = ~0u;
    uint32_t normalMask = ~0u;
    bi::Ref<Hider> hider;
    bi::Ref<bi::CapsuleCollider> col;
    bool paintingBedCam = false;  // the flag painting was turned on with
    JudgedTextures painting_textures_;
};
