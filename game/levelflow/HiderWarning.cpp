/*
 * Shows the player hider at most one warning at a time. Each frame message() picks the text, and
 * on_frame() copies it to the label and switches the warning object to match. The seeker list is
 * filled when play begins; without a PlayerManager then, it stays empty and no seeker counts as
 * close.
 */
#include "game/levelflow/HiderWarning.h"

#include <glm/geometric.hpp>

#include "game/hiding/Hider.h"
#include "game/hiding/HidingSpot.h"
#include "game/hiding/PlayerMode.h"
#include "game/levelflow/PlayerSide.h"
#include "game/levelflow/UIManager.h"
#include "game/seeking/Seeker_Bot.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

void HiderWarning::on_play_begins() {
    // Every character can become a seeker; they are gathered once, not looked up every frame.
    if (!PlayerManager::Instance) return;
    for (Seeker_Bot* seeker :
         PlayerManager::Instance->game_object().get_components_in_children<Seeker_Bot>(true))
        seekers_.emplace_back(seeker);
}

void HiderWarning::on_frame() {
    if (!warning) return;
    const std::string* text = message();
    if (text && label) label->text = *text;
    // Switches only on a change; a hidden label keeps its last text.
    if (warning->active_self() != (text != nullptr)) warning->set_active(text != nullptr);
}

// The first case that holds wins; the result points into this component's own strings.
const std::string* HiderWarning::message() const {
    if (!levelflow::player_hides()) return nullptr;
    const Hider* player = PlayerManager::Instance->playerHider.get();
    if (!player) return nullptr;
    // Tested before gameOver, so the caught line still shows once the game is over.
    if (PlayerManager::Instance->player_caught()) return &caughtText;
    if (UIManager::Instance && UIManager::Instance->gameOver) return nullptr;
    if (PlayerMode::Instance && PlayerMode::Instance->paintingMode) return nullptr;
    const HidingSpot* spot = player->spot.get();
    const bi::Transform* parent = player->transform().parent();
    // A set spot is not enough: the player must also be its direct child.
    const bool in_spot = spot && parent == &spot->transform();
    if (!in_spot) return nullptr;
    if (!player->isHiding) return &exposedText;
    return seeker_close() ? &seekerCloseText : nullptr;
}

bool HiderWarning::seeker_close() const {
    const glm::vec3 at = PlayerManager::Instance->playerHider->transform().position();
    for (const auto& seeker : seekers_) {
        if (!seeker || !seeker->enabled() || !seeker->canKill) continue;
        // Height is ignored: 3 m along x and 3 m along z give about 4.24, under the default 4.5.
        glm::vec3 apart = seeker->transform().position() - at;
        apart.y = 0;
        if (glm::length(apart) < closeDistance) return true;
    }
    return false;
}

void HiderWarning::reflect(bi::TypeBuilder<HiderWarning>& t) {
    t.field("warning", &HiderWarning::warning);
    t.field("label", &HiderWarning::label);
    t.field("seekerCloseText", &HiderWarning::seekerCloseText);
    t.field("exposedText", &HiderWarning::exposedText);
    t.field("caughtText", &HiderWarning::caughtText);
    t.field("closeDistance", &HiderWarning::closeDistance);
}
