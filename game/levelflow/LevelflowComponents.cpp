/*
 * Binds each component type of the level flow to a text name in the registry it is handed, with
 * one add call per type and no state of its own. The types are named as template arguments, so a
 * new component needs its header included above as well as a line below.
 */
#include "game/levelflow/LevelflowComponents.h"

#include "game/levelflow/BlendInText.h"
#include "game/levelflow/Coins.h"
#include "game/levelflow/CollosionHandlerPlayer.h"
#include "game/levelflow/EnableButtonAfterLevels.h"
#include "game/levelflow/FailScreenCause.h"
#include "game/levelflow/FirstTimeHint.h"
#include "game/levelflow/FreezePowerUp.h"
#include "game/levelflow/GameModeManager.h"
#include "game/levelflow/GameModeText.h"
#include "game/levelflow/GameStartManager.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/Gold.h"
#include "game/levelflow/HandTapTween.h"
#include "game/levelflow/HiderWarning.h"
#include "game/levelflow/HidingProgressbar.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelProgression.h"
#include "game/levelflow/LevelProgressionStep.h"
#include "game/levelflow/MovingPlatform.h"
#include "game/levelflow/PaintWarColorCounter.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/Portal.h"
#include "game/levelflow/RadarSizeBooster.h"
#include "game/levelflow/ReviveTimeout.h"
#include "game/levelflow/SeekerPowerupManager.h"
#include "game/levelflow/SpeedBoost.h"
#include "game/levelflow/SpinPowerUp.h"
#include "game/levelflow/StarTweener.h"
#include "game/levelflow/Timer.h"
#include "game/levelflow/TimerFill.h"
#include "game/levelflow/Toast.h"
#include "game/levelflow/Trigger.h"
#include "game/levelflow/Tutorial.h"
#include "game/levelflow/UIManager.h"
#include "game/levelflow/WinningScreenStars.h"
#include "platform/core/ComponentRegistry.h"

void register_levelflow_components(bi::ComponentRegistry& registry) {
    // The text is written apart from the type, and the compiler does not check that the two agree.
    // Renaming a class therefore leaves its registered name as it was until the string is changed
    // too.
    registry.add<LevelManager>("LevelManager");
    registry.add<Level>("Level");
    registry.add<LevelProgression>("LevelProgression");
    // LevelProgression keeps references to these steps and switches their marks, so the strip
    // needs both types.
    registry.add<LevelProgressionStep>("LevelProgressionStep");
    registry.add<GameStartManager>("GameStartManager");
    registry.add<PlayerManager>("PlayerManager");
    registry.add<GameModeManager>("GameModeManager");
    registry.add<Timer>("Timer");
    registry.add<TimerFill>("TimerFill");
    registry.add<HidingProgressbar>("HidingProgressbar");
    registry.add<GoalManager>("GoalManager");
    registry.add<StarTweener>("StarTweener");
    registry.add<WinningScreenStars>("WinningScreenStars");
    registry.add<UIManager>("UIManager");
    registry.add<Tutorial>("Tutorial");
    registry.add<EnableButtonAfterLevels>("EnableButtonAfterLevels");
    registry.add<HandTapTween>("HandTapTween");
    registry.add<BlendInText>("BlendInText");
    registry.add<HiderWarning>("HiderWarning");
    registry.add<FailScreenCause>("FailScreenCause");
    registry.add<ReviveTimeout>("ReviveTimeout");
    registry.add<Toast>("Toast");
    registry.add<FirstTimeHint>("FirstTimeHint");
    // The string has the same spelling as the class; changing it alone would register the type
    // under a different name.
    registry.add<CollosionHandlerPlayer>("CollosionHandlerPlayer");
    registry.add<Gold>("Gold");
    registry.add<Coins>("Coins");
    registry.add<SpinPowerUp>("SpinPowerUp");
    registry.add<FreezePowerUp>("FreezePowerUp");
    // RadarSizeBooster, like SpeedBoost below, adds no fields or methods: its presence on an
    // object is all it tells.
    registry.add<RadarSizeBooster>("RadarSizeBooster");
    registry.add<SpeedBoost>("SpeedBoost");
    registry.add<SeekerPowerupManager>("SeekerPowerupManager");
    // Both ends of a pair are this one type, each naming its partner through otherPortal.
    registry.add<Portal>("Portal");
    registry.add<Trigger>("Trigger");
    // A platform reads isMoving from the Trigger it refers to, so it relies on that type as well.
    registry.add<MovingPlatform>("MovingPlatform");
    registry.add<PaintWarColorCounter>("PaintWarColorCounter");
    registry.add<GameModeText>("GameModeText");
}
