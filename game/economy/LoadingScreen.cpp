/*
 * Starts an asynchronous load of the game scene on creation, keeps its handle, and copies the
 * handle's progress to the optional fill image each frame.
 */
#include "game/economy/LoadingScreen.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

void LoadingScreen::on_created() {
    load_ = engine().scenes().load_async(game_scene);
}

void LoadingScreen::on_frame() {
    if (progressFill) progressFill->set_fill_amount(Progress());
}

float LoadingScreen::Progress() const {
    return load_ ? load_->progress() : 0;
}

void LoadingScreen::reflect(bi::TypeBuilder<LoadingScreen>& t) {
    t.field("progressFill", &LoadingScreen::progressFill);
}
