// A hiding spot.
// - The player's character enters while it stays in the volume: the player hides in this level,
//   the spot is enabled and available, and the character (tagged "Player", carrying a Hider) is
//   not hiding and has its joystick at rest. Bots have no Hider, so their presence changes nothing.
// - The spot is freed when the character whose last spot it is walks out of its volume.
// - A bot is placed with the masks of character 0: the right one where the player hides; in seek
//   levels the wrong one when the draw r in [0, 1] is at most 0.15.

#include "game/hiding/HidingSpot.h"

#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/Mask.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/PlayerSide.h"
#include "game/levelflow/SceneToggles.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

using levelflow::player_hides;
using levelflow::show;

void HidingSpot::on_trigger_stay(bi::Collider& other) {
    if (!player_hides() || !isEnabled || !isAvailable || !other.game_object().compare_tag("Player"))
        return;
    Hider* hider = other.game_object().get_component<Hider>();
    if (!hider || hider->isHiding) return;
    const auto* movement = other.game_object().get_component<JoystickMovement>();
    if (movement && movement->IsMOving()) return;
    if (!PlayerMode::Instance) {
        engine().log().error("HidingSpot '" + game_object().path() +
                             "': no PlayerMode in the scene; the player cannot hide");
        return;
    }
    SetPosAndPosePlayer(PlayerMode::Instance->transform());
}

void HidingSpot::on_trigger_leave(bi::Collider& other) {
    if (!isEnabled || !other.game_object().compare_tag("Player")) return;
    const Hider* hider = other.game_object().get_component<Hider>();
    if (hider && !isAvailable && hider->spot == this) EnableCutout();
}

void HidingSpot::SetPosAndPosePlayer(bi::Transform& t) {
    Hider* hider = t.game_object().get_component<Hider>();
    if (!hider) {
        engine().log().error("HidingSpot '" + game_object().path() + "': '" +
                             t.game_object().path() + "' has no Hider to place");
        return;
    }
    show(cutOut, false);
    hider->GetInPos(pose, pos, transform().rotation(), *this, isBedCam);
}

void HidingSpot::SetPosAndPoseBot(bi::Transform& t) {
    Hider_Bot* bot = t.game_object().get_component<Hider_Bot>();
    if (!bot) {
        engine().log().error("HidingSpot '" + game_object().path() + "': '" +
                             t.game_object().path() + "' has no Hider_Bot to place");
        return;
    }
    MaskModel masks;
    if (Mask::Instance)
        masks = Mask::Instance->GetMasks(objectType, 0);
    else
        engine().log().error("HidingSpot '" + game_object().path() +
                             "': no Mask in the scene; the bot wears no mask");
    const bool double_color = pattern == Pattern::DoubleColor;
    const auto& right = double_color ? masks.doubleColorMask : masks.singleColorMask;
    const auto& wrong = double_color ? masks.singleColorMask : masks.doubleColorMask;
    show(cutOut, false);
    const glm::quat rotation = transform().rotation();
    const float r = engine().random().value();
    if (player_hides())
        bot->GetInPos(pose, pos, rotation, *this, right);
    else if (r <= wrong_mask_chance)
        bot->GetInPos(pose, pos, rotation, *this, wrong, true);
    else
        bot->GetInPos(pose, pos, rotation, *this, right, false);
}

void HidingSpot::EnableCutout() {
    isAvailable = true;
    if (player_hides()) show(cutOut, true);
}

void HidingSpot::FillCoinImage() {
    collectedCoins = true;
    if (coinIcon) coinIcon->game_object().set_active(false);
}

glm::vec3 HidingSpot::GetCenterPos() const {
    return center ? center->transform().position() : transform().position();
}

void HidingSpot::reflect(bi::TypeBuilder<HidingSpot>& t) {
    t.field("collectedCoins", &HidingSpot::collectedCoins);
    t.field("isAvailable", &HidingSpot::isAvailable);
    t.field("isEnabled", &HidingSpot::isEnabled);
    t.field("isBedCam", &HidingSpot::isBedCam);
    t.field("objectType", &HidingSpot::objectType);
    t.field("pattern", &HidingSpot::pattern);
    t.field("reward", &HidingSpot::reward);
    t.field("pose", &HidingSpot::pose);
    t.field("pos", &HidingSpot::pos);
    t.field("cutOut", &HidingSpot::cutOut);
    t.field("center", &HidingSpot::center);
    t.field("coinIcon", &HidingSpot::coinIcon);
    t.method("EnableCutout", &HidingSpot::EnableCutout);
    t.method("FillCoinImage", &HidingSpot::FillCoinImage);
}
