#pragma once
// A place where one hider at a time hides: a trigger volume, a pose and a position for the hider,
// a mask pattern, a coin and an optional reward. The player's character enters a free spot by
// standing still inside its volume (the joystick released); it frees the spot by walking out of
// the volume after leaving it. Computer-controlled hiders are placed through SetPosAndPoseBot,
// which also picks the mask they wear.

#include <string>

#include <glm/glm.hpp>

#include "game/hiding/ObjectType.h"
#include "game/hiding/Pattern.h"
#include "platform/core/Component.h"

namespace bi {
class Collider;
class Image;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace bi

class HidingSpot : public bi::Component {
public:
    bool collectedCoins = false;
    bool isAvailable = true;
    bool isEnabled = true;
    bool isBedCam = false;
    ObjectType objectType = ObjectType::Wall;
    Pattern pattern = Pattern::SingleColor;
    bi::Ref<bi::GameObject> reward;  // template, may be empty

    // Puts the player's character (`t`, the object of PlayerMode) in the spot.
    void SetPosAndPosePlayer(bi::Transform& t);
    // Puts the computer-controlled hider of `t` in the spot with the mask of character 0: the right
    // one where the player hides; in seek levels the wrong one with a chance of 15 %.
    void SetPosAndPoseBot(bi::Transform& t);
    // Marks the spot free; its cut-out shows again where the player hides.
    void EnableCutout();
    void FillCoinImage();
    glm::vec3 GetCenterPos() const;

    // Chance that a bot in a seek level wears the wrong mask.
    static constexpr float wrong_mask_chance = 0.15f;

    void on_trigger_stay(bi::Collider& other) override;
    void on_trigger_leave(bi::Collider& other) override;

    static void reflect(bi::TypeBuilder<HidingSpot>& t);

private:
    std::string pose;
    glm::vec3 pos{0};
    bi::Ref<bi::GameObject> cutOut;
    bi::Ref<bi::GameObject> center;
    bi::Ref<bi::Image> coinIcon;
};
