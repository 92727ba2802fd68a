// The progression strip. From the first level after the hide tutorial on, it shows the steps
// before "ProgressionStepPointer" as cleared and that step as current; OnNextLevel advances the
// pointer without bound, and the strip's next start turns a pointer past the fourth step (or a
// damaged negative one) back to 0, so it shows cycles of four levels. In the hide tutorial the
// strip keeps the look the scene gives it and the pointer stays as it is.

#include "game/levelflow/LevelProgression.h"

#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelProgressionStep.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"

namespace {
constexpr const char* pointer_key = "ProgressionStepPointer";
constexpr int last_step = 3;
}  // namespace

void LevelProgression::on_play_begins() {
    currentLevel = LevelManager::Instance ? LevelManager::Instance->currentLevel - 1 : 0;
    if (currentLevel < 1) return;
    bi::PrefsStore& store = bi::save_store(engine());
    int pointer = store.get_int(pointer_key, 0);
    tempProgressStepPointer = pointer;
    if (pointer > last_step || pointer < 0) {
        pointer = 0;
        tempProgressStepPointer = 0;
        store.set_int(pointer_key, 0);
    }
    if (size_t(pointer) >= levelProgressionStep.size()) {
        engine().log().error("LevelProgression '" + game_object().path() +
                             "': " + std::to_string(levelProgressionStep.size()) +
                             " steps, needs at least " + std::to_string(last_step + 1));
        return;
    }
    for (int i = 0; i < pointer; ++i)
        if (levelProgressionStep[i]) levelProgressionStep[i]->SetClearedSelection();
    if (levelProgressionStep[pointer]) levelProgressionStep[pointer]->SetCurrentSelection();
}

void LevelProgression::OnNextLevel() {
    if (currentLevel < 1) return;
    bi::PrefsStore& store = bi::save_store(engine());
    const int value = store.get_int(pointer_key, 0) + 1;
    tempProgressStepPointer = value;
    store.set_int(pointer_key, value);
}

void LevelProgression::reflect(bi::TypeBuilder<LevelProgression>& t) {
    t.field("levelProgressionStep", &LevelProgression::levelProgressionStep);
    t.field("currentImage", &LevelProgression::currentImage);
    t.field("nextImage", &LevelProgression::nextImage);
    t.field("allTheObjects", &LevelProgression::allTheObjects);
    t.field("currentLevel", &LevelProgression::currentLevel);
    t.field("tempProgressStepPointer", &LevelProgression::tempProgressStepPointer);
    t.method("OnNextLevel", &LevelProgression::OnNextLevel);
}
