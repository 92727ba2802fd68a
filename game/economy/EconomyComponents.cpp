/*
 * Ties the economy component classes to the names the registry knows them by. Everything happens
 * in one function, which makes one add call per class on the registry it is given and keeps no
 * state of its own. The includes bring in each class, since it must be declared before it can be
 * named as a template argument.
 */
#include "game/economy/EconomyComponents.h"

#include "game/economy/AchievementItemController.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/AchievementNotificationController.h"
#include "game/economy/AdsManagerVexa.h"
#include "game/economy/AudioManager.h"
#include "game/economy/CoinFlyingEffect.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/FPS.h"
#include "game/economy/Feedback.h"
#include "game/economy/FillScreenManager.h"
#include "game/economy/Leaderboard.h"
#include "game/economy/LoadSceneAction.h"
#include "game/economy/LoadingScreen.h"
#include "game/economy/PlayerSettings.h"
#include "game/economy/RVReady.h"
#include "game/economy/RewardManager.h"
#include "game/economy/RollerCustomization.h"
#include "game/economy/SkinRVManager.h"
#include "game/economy/SkinSelector.h"
#include "game/economy/SkyboxSelector.h"
#include "game/economy/Store.h"
#include "game/economy/StoreAutoUnlock.h"
#include "game/economy/StoreExclamation.h"
#include "game/economy/StoreStringConstants.h"
#include "game/economy/StoreTile.h"
#include "game/economy/StoreTileAutoUnlock.h"
#include "game/economy/StoreTileBase.h"
#include "game/economy/TabSelection.h"
#include "game/economy/Tester.h"
#include "game/economy/Tweener.h"
#include "platform/core/ComponentRegistry.h"

// A new economy component needs both its header above and a line here. The string is a separate
// key from the C++ class name: the two match in every line below, but renaming a class does not
// change its string, so anything that refers to the component by name depends on the string
// staying the same.
void register_economy_components(bi::ComponentRegistry& registry) {
    registry.add<CurrencyManager>("CurrencyManager");
    registry.add<PlayerSettings>("PlayerSettings");
    registry.add<CoinFlyingEffect>("CoinFlyingEffect");
    registry.add<AchievementManager>("AchievementManager");
    registry.add<AchievementItemController>("AchievementItemController");
    registry.add<AchievementNotificationController>("AchievementNotificationController");
    registry.add<Tester>("Tester");
    registry.add<AdsManagerVexa>("AdsManagerVexa");
    registry.add<RVReady>("RVReady");
    // Feedback need not be placed in a scene: Feedback::Main adds one in code when the object
    // named "Feedback" lacks it.
    registry.add<Feedback>("Feedback");
    registry.add<Tweener>("Tweener");
    registry.add<AudioManager>("AudioManager");
    registry.add<FPS>("FPS");
    registry.add<SkyboxSelector>("SkyboxSelector");
    registry.add<LoadSceneAction>("LoadSceneAction");
    registry.add<LoadingScreen>("LoadingScreen");
    registry.add<RewardManager>("RewardManager");
    registry.add<StoreStringConstants>("StoreStringConstants");
    registry.add<Store>("Store");
    registry.add<StoreTileBase>("StoreTileBase");
    registry.add<StoreTile>("StoreTile");
    registry.add<TabSelection>("TabSelection");
    registry.add<SkinSelector>("SkinSelector");
    registry.add<RollerCustomization>("RollerCustomization");
    registry.add<StoreExclamation>("StoreExclamation");
    registry.add<StoreAutoUnlock>("StoreAutoUnlock");
    registry.add<StoreTileAutoUnlock>("StoreTileAutoUnlock");
    registry.add<FillScreenManager>("FillScreenManager");
    registry.add<SkinRVManager>("SkinRVManager");
    registry.add<Leaderboard>("Leaderboard");
}
