// The board. The player's result is the level's elapsed time in whole seconds (the clock's past
// time), so "You" ranks among the made-up times; a result equal to a made-up one ranks below
// it (a stable sort after the four draws). Each build first gives every name label its own
// colour back and hides every highlight, so a second build leaves no yellow on a made-up row.

#include "game/economy/Leaderboard.h"

#include <algorithm>
#include <cstdio>

#include "game/levelflow/GameMode.h"
#include "game/levelflow/GoalManager.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/Timer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace {
constexpr size_t computer_rows = 4;
constexpr int score_min = 40, score_end = 59;
constexpr bi::Color player_yellow{1, 235.f / 255, 4.f / 255, 1};

std::string time_text(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}
}  // namespace

Leaderboard::Leaderboard()
    : names{"Liam",  "Olivia", "N1ck",     "Sofia22", "_Jules", "Mateo",  "Hannah!",
            "K4rim", "Petrov", "Zoe99",    "Dmitri",  "Aiko",   "Lucas7", "Mira",
            "Br1an", "Nguyen", "Ella2010", "Tomasz",  "Mateo"} {}

void Leaderboard::on_created() {
    Instance = this;
    for (const auto& label : nameTexts)
        nameColors_.push_back(label ? label->color : bi::colors::white);
}

void Leaderboard::on_enabled() {
    if (Timer::Instance) playerCoinCount = std::max(0, int(Timer::Instance->GetPastTime()));
    UpdateLeaderboard();
}

void Leaderboard::GetPlayerCoinCount() {
    playerCoinCount = GoalManager::Instance ? GoalManager::Instance->coinCount : 0;
}

void Leaderboard::UpdateLeaderboard() {
    data.clear();
    const LevelManager* levels = LevelManager::Instance.get();
    const Level* level = levels ? levels->GetCurrentLevel() : nullptr;
    if (!levels || levels->currentLevel == 1 || !level || level->gameMode == GameMode::PaintWar ||
        level->gameMode == GameMode::Bonus) {
        game_object().set_active(false);
        return;
    }
    if (names.empty()) return;
    for (size_t i = 0; i < computer_rows; ++i) {
        const auto r = size_t(engine().random().range(0, int(names.size())));
        data.push_back({names[r], engine().random().range(score_min, score_end)});
    }
    data.push_back({player_name, playerCoinCount});
    std::stable_sort(data.begin(), data.end(),
                     [](const auto& a, const auto& b) { return a.score < b.score; });
    for (size_t i = 0; i < data.size(); ++i) {
        bi::Text* name = i < nameTexts.size() ? nameTexts[i].get() : nullptr;
        const bool player = data[i].name == player_name;
        if (name)
            name->color = player                   ? player_yellow
                          : i < nameColors_.size() ? nameColors_[i]
                                                   : bi::colors::white;
        if (i < highLight.size() && highLight[i]) highLight[i]->set_active(player);
        if (name) name->text = data[i].name;
        if (i < scoreTexts.size() && scoreTexts[i]) scoreTexts[i]->text = time_text(data[i].score);
    }
}

void Leaderboard::reflect(bi::TypeBuilder<Leaderboard>& t) {
    t.field("names", &Leaderboard::names);
    t.field("nameTexts", &Leaderboard::nameTexts);
    t.field("scoreTexts", &Leaderboard::scoreTexts);
    t.field("highLight", &Leaderboard::highLight);
    t.field("playerCoinCount", &Leaderboard::playerCoinCount);
    t.method("UpdateLeaderboard", &Leaderboard::UpdateLeaderboard);
}
