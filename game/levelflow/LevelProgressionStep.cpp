/*
 * Swaps a strip step between two marks by showing one and hiding the other, so both are never left
 * on together; an empty reference is passed over by the show helper.
 */
#include "game/levelflow/LevelProgressionStep.h"

#include "game/levelflow/SceneToggles.h"
#include "platform/core/ComponentRegistry.h"

void LevelProgressionStep::SetCurrentSelection() {
    levelflow::show(currentSelection, true);
    levelflow::show(clearedSelection, false);
}

// LevelProgression calls this for steps before the pointer: with pointer 2, steps 0 and 1.
void LevelProgressionStep::SetClearedSelection() {
    levelflow::show(currentSelection, false);
    levelflow::show(clearedSelection, true);
}

void LevelProgressionStep::reflect(bi::TypeBuilder<LevelProgressionStep>& t) {
    t.field("currentSelection", &LevelProgressionStep::currentSelection);
    t.field("clearedSelection", &LevelProgressionStep::clearedSelection);
    t.method("SetCurrentSelection", &LevelProgressionStep::SetCurrentSelection);
    t.method("SetClearedSelection", &LevelProgressionStep::SetClearedSelection);
}
