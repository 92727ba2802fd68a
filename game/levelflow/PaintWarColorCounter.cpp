// Each update, over the counter's entries in order: an entry whose count is above
// tempPercentage takes the lead and raises it; the score follows the leader's name; the shares
// (count / sum x 100 in single precision, truncated) go to the label of each name, an unexpected
// name to the player's. While nobody has led (every count 0) the score is 0, and a sum of 0
// shows 0 % everywhere rather than dividing by it.

#include "game/levelflow/PaintWarColorCounter.h"

#include "game/levelflow/Level.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/SceneToggles.h"
#include "game/levelflow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/paint/ColorCounter.h"
#include "platform/ui/Text.h"

namespace {
constexpr int leading_score = 3;

int share_percent(int count, int64_t sum) {
    if (sum <= 0) return 0;
    return int(float(count) / float(sum) * 100.f);
}
}  // namespace

void PaintWarColorCounter::on_enabled() {
    const Level* level =
        LevelManager::Instance ? LevelManager::Instance->GetCurrentLevel() : nullptr;
    counter = level ? level->game_object().get_component_in_children<bi::ColorCounter>() : nullptr;
    if (!counter) {
        engine().log().warning(
            "PaintWarColorCounter on '" + game_object().path() +
            "': the current level has no ColorCounter; the shares stay as they are");
        return;
    }
    counter->updated.add(this, &PaintWarColorCounter::OnCounterUpdated);
}

void PaintWarColorCounter::on_disabled() {
    if (counter) counter->updated.remove(this, &PaintWarColorCounter::OnCounterUpdated);
}

void PaintWarColorCounter::OnCounterUpdated() {
    if (!counter) return;
    const auto& entries = counter->entries;
    int64_t sum = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].count > tempPercentage) {
            tempPercentage = entries[i].count;
            counterTemp = int(i);
        }
        sum += entries[i].count;
    }
    const bool leading = counterTemp >= 0 && size_t(counterTemp) < entries.size();
    const std::string leader = leading ? entries[size_t(counterTemp)].name : std::string();
    if (UIManager::Instance)
        UIManager::Instance->CurrentScore = leader == "Player" ? leading_score : 0;
    for (const bi::ColorCounter::Entry& entry : entries)
        if (const bi::Ref<bi::Text>& label = label_for(entry.name))
            label->text = std::to_string(share_percent(entry.count, sum)) + "%";
    levelflow::show(playerLead, leader == "Player");
    levelflow::show(bot1Lead, leader == "Bot1");
    levelflow::show(bot2Lead, leader == "Bot2");
}

const bi::Ref<bi::Text>& PaintWarColorCounter::label_for(const std::string& name) const {
    if (name == "Bot1") return bot1Text;
    if (name == "Bot2") return bot2Text;
    return playerText;
}

void PaintWarColorCounter::reflect(bi::TypeBuilder<PaintWarColorCounter>& t) {
    t.field("bot1Text", &PaintWarColorCounter::bot1Text);
    t.field("bot2Text", &PaintWarColorCounter::bot2Text);
    t.field("playerText", &PaintWarColorCounter::playerText);
    t.field("playerLead", &PaintWarColorCounter::playerLead);
    t.field("bot1Lead", &PaintWarColorCounter::bot1Lead);
    t.field("bot2Lead", &PaintWarColorCounter::bot2Lead);
    t.field("counter", &PaintWarColorCounter::counter);
    t.field("tempPercentage", &PaintWarColorCounter::tempPercentage);
}
