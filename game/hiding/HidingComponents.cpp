/*
 * Ties the component classes of the hiding game to text names in a registry that the caller passes
 * in. It is one straight run of calls that keeps no state of its own, and each class's header is
 * included here because its type is a template argument.
 */
#include "game/hiding/HidingComponents.h"
#include "game/hiding/TargetPicture.h"

#include "game/hiding/BotHiderState.h"
#include "game/hiding/BotMovement.h"
#include "game/hiding/CharacterSelection.h"
#include "game/hiding/ColorChanger.h"
#include "game/hiding/Hider.h"
#include "game/hiding/Hider_Bot.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/HidingSpotHolder.h"
#include "game/hiding/JoystickMovement.h"
#include "game/hiding/LookAtCam.h"
#include "game/hiding/Mask.h"
#include "game/hiding/MatchMeter.h"
#include "game/hiding/PlayerMode.h"
#include "game/hiding/PointSprayCanToMouse.h"
#include "game/hiding/Puddle.h"
#include "game/hiding/RaycastThroughMouse.h"
#include "game/hiding/Selector.h"
#include "game/hiding/TextureUtils.h"
#include "platform/core/ComponentRegistry.h"

// The names are plain literals, not derived from the types: renaming a class leaves its registered
// name as it was, and a new component needs its own line here.
void register_hiding_components(bi::ComponentRegistry& registry) {
    registry.add<TextureUtils>("TextureUtils");
    registry.add<Mask>("Mask");
    registry.add<TargetPicture>("TargetPicture");
    registry.add<HidingSpotHolder>("HidingSpotHolder");
    registry.add<HidingSpot>("HidingSpot");
    registry.add<PlayerMode>("PlayerMode");
    registry.add<Hider>("Hider");
    registry.add<ColorChanger>("ColorChanger");
    registry.add<Puddle>("Puddle");
    registry.add<RaycastThroughMouse>("RaycastThroughMouse");
    registry.add<PointSprayCanToMouse>("PointSprayCanToMouse");
    registry.add<JoystickMovement>("JoystickMovement");
    registry.add<Selector>("Selector");
    registry.add<CharacterSelection>("CharacterSelection");
    registry.add<LookAtCam>("LookAtCam");
    registry.add<MatchMeter>("MatchMeter");
    registry.add<BotMovement>("BotMovement");
    // Hider_HidingState and Hider_WanderState have no entry: they derive from IHider_State, not
    // from bi::Component, and are reached through their Hider_Bot.
    registry.add<Hider_Bot>("Hider_Bot");
    registry.add<BotHiderState>("BotHiderState");
}
