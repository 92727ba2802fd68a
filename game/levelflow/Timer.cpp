// The level clock.
// - Each switch-on shows the value it holds and restarts the count at 30 s: after a revive the
//   label keeps its old value for one second, then shows 00:29.
// - The first switch-on is followed by the start step: the hide tutorial destroys the clock;
//   otherwise the count goes on from the level's length, or 45 s in seek mode.
// - Each second the value drops by one and is shown as "mm:ss"; from 3 on it is red; at 0 the
//   level ends (UIManager.TurnOnFinalScreen, which ignores a second end).
// Switching the clock off stops the count. The past time is the level's length less what is left.

#include "game/levelflow/Timer.h"

#include <algorithm>
#include <cstdio>

#include "game/levelflow/HideTutorial.h"
#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/PlayerManager.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace {
constexpr float restart_seconds = 30;
constexpr float seek_mode_seconds = 45;
constexpr float red_below = 4;
}  // namespace

void Timer::on_created() {
    Instance = this;
}

void Timer::on_enabled() {
    show_time();
    start_sequence(StartCountdown(restart_seconds));
}

void Timer::on_play_begins() {
    const LevelManager* levels = LevelManager::Instance.get();
    if (levelflow::playing_hide_tutorial()) {
        scene().destroy(game_object());
        return;
    }
    const Level* level = levels ? levels->GetCurrentLevel() : nullptr;
    currCountdownValue = level ? level->timer : Level::default_timer;
    if (PlayerManager::Instance && !PlayerManager::Instance->isHider)
        currCountdownValue = seek_mode_seconds;
    // The length the count starts from, so the past time is the time the level has taken on
    // the clock (the 30 s found before the length replaced it would make it negative).
    startingTime = currCountdownValue;
    show_time();
}

bi::Sequence Timer::StartCountdown(float countdownValue) {
    currCountdownValue = countdownValue;
    while (currCountdownValue > 0) {
        co_await bi::wait_seconds(1);
        currCountdownValue -= 1;
        show_time();
        if (currCountdownValue < red_below && timerText) timerText->color = bi::colors::red;
    }
    if (UIManager::Instance) UIManager::Instance->TurnOnFinalScreen();
}

float Timer::GetPastTime() {
    timePast = startingTime - currCountdownValue;
    return timePast;
}

void Timer::show_time() {
    if (!timerText) return;
    // Minutes and seconds of the remaining time, as a time span shows them.
    const long whole = std::max(0L, long(currCountdownValue));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
    timerText->text = text;
}

void Timer::reflect(bi::TypeBuilder<Timer>& t) {
    t.field("timerText", &Timer::timerText);
    t.field("currCountdownValue", &Timer::currCountdownValue);
    t.field("timePast", &Timer::timePast);
    t.field("startingTime", &Timer::startingTime);
}
