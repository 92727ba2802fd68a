// The painting mode.
// - Hide (on entering a spot): the joystick gives way; a character already wearing matching paint
//   is hidden at once (no painting, no count, no achievement progress), else painting starts.
// - The judgement: TextureUtils::CompareTexture of the spot's mask (double-colour for a
//   DoubleColor spot, else single-colour) for the picked character ("isPickedAuto"), the painted
//   texture of the character's renderer and the checker mask. A missing piece is logged and
//   judged not hidden.
// - Painting doubles the character's collider radius; done restores it, judges again, counts a
//   match in `timesHidden`, exposes a non-matching character 0.5 s later, and advances the three
//   painting achievements whatever the result.
// - A pending exposure belongs to the spot it was judged in: entering a spot cancels it.
// - The textures of the judgement that starts a painting are kept until done (the match meter
//   reads the paint against them) and let go before done judges again.
// - In the hide tutorial, painting shows the hand at the buckets.

#include "game/hiding/PlayerMode.h"

#include "game/economy/AchievementID.h"
#include "game/economy/AchievementManager.h"
#include "game/hiding/Hider.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/Mask.h"
#include "game/hiding/TextureUtils.h"
#include "game/levelflow/HideTutorial.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"

using levelflow::show;

void PlayerMode::on_created() {
    Instance = this;
    if (!cam) cam = bi::Camera::main(engine());
    if (!hider) hider = game_object().get_component<Hider>();
    if (!col) col = game_object().get_component<bi::CapsuleCollider>();
}

bi::Camera* PlayerMode::main_camera() {
    if (!cam) cam = bi::Camera::main(engine());
    return cam.get();
}

void PlayerMode::Hide(bool isBedCam) {
    cancel_invoke("SetNotHiding");
    show(joyStick, false);
    if (joystickMovement) joystickMovement->set_enabled(false);
    JudgedTextures compared;
    if (!judge(compared)) {
        TurnOnPaintingMode(isBedCam);
        painting_textures_ = std::move(compared);
        return;
    }
    if (UIManager::Instance) UIManager::Instance->OnClickedDoneButton();
    show(joyStick, true);
}

void PlayerMode::TurnOnPaintingMode(bool bedCam) {
    const bool was_painting = paintingMode;
    canScan = false;
    show(unhideButton, false);
    show(doneButton, true);
    if (auto* tweens = engine().system<bi::TweenSystem>()) tweens->restart_all(std::string("test"));
    show(sprayButton, false);
    paintingMode = true;
    paintingBedCam = bedCam;
    show(toolsUI, true);
    // The hide tutorial's hand points at the buckets; tapping one (or done) takes it away.
    if (Tutorial* tutorial = levelflow::hide_tutorial()) tutorial->TurnOnpaintButtonHandTut(true);
    show(progressBar, false);
    show(arrowAbovePlayer, false);
    show(tools, true);
    show(joyStick, false);
    show(runModeVC, false);
    if (bedCam) show(bedVC, true);
    if (joystickMovement) joystickMovement->set_enabled(false);
    if (bi::Camera* camera = main_camera()) camera->culling_mask = paintMask;
    if (col && !was_painting) col->set_radius(col->radius() * 2);
}

void PlayerMode::TurnOffPaintingMode(bool bedCam) {
    const bool was_painting = paintingMode;
    if (UIManager::Instance) UIManager::Instance->OnClickedDoneButton();
    paintingMode = false;
    canScan = true;
    show(toolsUI, false);
    show(progressBar, true);
    show(arrowAbovePlayer, true);
    show(tools, false);
    show(joyStick, true);
    show(runModeVC, true);
    if (bedCam) show(bedVC, false);
    if (bi::Camera* camera = main_camera()) camera->culling_mask = normalMask;
    if (col && was_painting) col->set_radius(col->radius() / 2);

    painting_textures_ = {};  // let go of the masks before they are made again
    JudgedTextures compared;
    if (judge(compared)) {
        ++timesHidden;
    } else {
        if (Tutorial* tutorial = levelflow::hide_tutorial()) tutorial->TurnOffUnhideButton();
        invoke("SetNotHiding", exposure_delay);
    }
    if (AchievementManager::Instance) {
        AchievementManager::Instance->UnlockAchievement(AchievementID::Paint5Times);
        AchievementManager::Instance->UnlockAchievement(AchievementID::Paint20Times);
        AchievementManager::Instance->UnlockAchievement(AchievementID::Paint75Times);
    }
}

void PlayerMode::finish_painting() {
    TurnOffPaintingMode(paintingBedCam);
}

void PlayerMode::TurnOnDoneButton() {
    show(doneButton, true);
}

void PlayerMode::SetNotHiding() {
    if (hider) hider->isHiding = false;
}

bool PlayerMode::judge(JudgedTextures& compared) {
    std::string why;
    const bool complete = look_up(compared, why);
    if (compared.painted) t = compared.painted;
    if (!complete) {
        engine().log().error("PlayerMode on '" + game_object().path() + "': " + why +
                             "; judged not hidden");
        return false;
    }
    return TextureUtils::CompareTexture(*compared.reference, *compared.painted,
                                        *compared.masks.checkerMask, engine().log());
}

bool PlayerMode::look_up(JudgedTextures& out, std::string& why) {
    why = !hider            ? "no Hider on the character"
          : !hider->spot    ? "no spot entered"
          : !Mask::Instance ? "no Mask in the scene"
                            : "";
    if (!why.empty()) return false;
    const HidingSpot& spot = *hider->spot;
    const int id = bi::save_store(engine()).get_int("isPickedAuto", 0);
    out.masks = Mask::Instance->GetMasks(spot.objectType, id);
    out.reference = spot.pattern == Pattern::DoubleColor ? out.masks.doubleColorMask
                                                         : out.masks.singleColorMask;
    out.painted = hider->currentRend ? hider->currentRend->material().main_texture : nullptr;
    why = !out.reference           ? "no mask for the spot"
          : !out.painted           ? "no painted texture on the character's renderer"
          : !out.masks.checkerMask ? "no checker mask"
                                   : "";
    return why.empty();
}

void PlayerMode::reflect(bi::TypeBuilder<PlayerMode>& t) {
    t.field("paintingMode", &PlayerMode::paintingMode);
    t.field("canScan", &PlayerMode::canScan);
    t.field("runModeVC", &PlayerMode::runModeVC);
    t.field("bedVC", &PlayerMode::bedVC);
    t.field("cam", &PlayerMode::cam);
    t.field("tools", &PlayerMode::tools);
    t.field("toolsUI", &PlayerMode::toolsUI);
    t.field("joyStick", &PlayerMode::joyStick);
    t.field("joystickMovement", &PlayerMode::joystickMovement);
    t.field("sprayButton", &PlayerMode::sprayButton);
    t.field("doneButton", &PlayerMode::doneButton);
    t.field("unhideButton", &PlayerMode::unhideButton);
    t.field("progressBar", &PlayerMode::progressBar);
    t.field("arrowAbovePlayer", &PlayerMode::arrowAbovePlayer);
    t.field("paintMask", &PlayerMode::paintMask);
    t.field("normalMask", &PlayerMode::normalMask);
    t.field("hider", &PlayerMode::hider);
    t.field("timesHidden", &PlayerMode::timesHidden);
    t.field("col", &PlayerMode::col);
    t.field("t", &PlayerMode::t);
    t.method("TurnOffPaintingMode", &PlayerMode::finish_painting);
    t.method("TurnOnDoneButton", &PlayerMode::TurnOnDoneButton);
    t.method("SetNotHiding", &PlayerMode::SetNotHiding);
}
