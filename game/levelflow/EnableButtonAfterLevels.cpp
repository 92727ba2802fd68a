// The start screen's buttons, by completed levels n and the level's kind:
//   n = 0 (hide tutorial)  hide only, centred
//   n = 3 (seek tutorial)  seek only, centred
//   n = 1, 2, 4            hide; seek greyed out and locked; the speed-boost offer
//   n >= 5                 hide; seek with the rewarded badge until seek mode is unlocked; the
//   offer
// and a paint-war or bonus level shows only its play button.

#include "game/levelflow/EnableButtonAfterLevels.h"

#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/SceneToggles.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr int seek_unlockable_from = 5;
constexpr bi::Color locked_label{1, 1, 1, 0.35f};

// The only button left: placed at the middle of its parent.
void centre(const bi::Ref<bi::Button>& button) {
    if (!button) return;
    button->transform().set_local_position(glm::vec3(0));
    if (auto* rect = button->game_object().get_component<bi::RectTransform>())
        rect->anchored_position = glm::vec2(0);
}
}  // namespace

void EnableButtonAfterLevels::SetPowerupButtonStatus(int completedLevels, const Level* level) {
    levelflow::show(rvPowerUpButton,
                    completedLevels > 0 && level && level->gameMode == GameMode::HideAndSeek);
}

void EnableButtonAfterLevels::on_play_begins() {
    const LevelManager* levels = LevelManager::Instance.get();
    const int n = levels ? levels->infiniteLevel : 0;
    const Level* level = levels ? levels->GetCurrentLevel() : nullptr;
    SetPowerupButtonStatus(n, level);
    if (n == LevelManager::seek_tutorial_count) {
        levelflow::show(rvPowerUpButton, false);
        levelflow::show(hiderButton, false);
        centre(seekButton);
        levelflow::show(seekLock, false);
    } else if (n != 0) {
        if (n < seek_unlockable_from) {
            if (seekButton) seekButton->interactable = false;
            if (seekButtonText) seekButtonText->color = locked_label;
            levelflow::show(seekRV, false);
            levelflow::show(seekLock, true);
        } else {
            levelflow::show(seekRV, !bi::save_store(engine()).has("UnlockedSeekMode"));
            levelflow::show(seekLock, false);
        }
    } else {
        levelflow::show(seekButton, false);
        centre(hiderButton);
    }
    if (level && (level->gameMode == GameMode::PaintWar || level->gameMode == GameMode::Bonus)) {
        levelflow::show(hiderButton, false);
        levelflow::show(seekButton, false);
        levelflow::show(playButton, true);
    }
}

void EnableButtonAfterLevels::reflect(bi::TypeBuilder<EnableButtonAfterLevels>& t) {
    t.field("seekButton", &EnableButtonAfterLevels::seekButton);
    t.field("seekButtonText", &EnableButtonAfterLevels::seekButtonText);
    t.field("hiderButton", &EnableButtonAfterLevels::hiderButton);
    t.field("playButton", &EnableButtonAfterLevels::playButton);
    t.field("seekLock", &EnableButtonAfterLevels::seekLock);
    t.field("seekRV", &EnableButtonAfterLevels::seekRV);
    t.field("rvPowerUpButton", &EnableButtonAfterLevels::rvPowerUpButton);
}
