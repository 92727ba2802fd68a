/*
 * Loads the scene whose number is set in a reflected field, through a method that is itself
 * reflected by name.
 */
#include "game/economy/LoadSceneAction.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

void LoadSceneAction::LoadScene() {
    engine().scenes().load(scene);
}

void LoadSceneAction::reflect(bi::TypeBuilder<LoadSceneAction>& t) {
    t.field("scene", &LoadSceneAction::scene);
    t.method("LoadScene", &LoadSceneAction::LoadScene);
}
