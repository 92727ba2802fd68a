#pragma once
// One step of the start screen's progression strip: shown as current or as cleared.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class LevelProgressionStep : public bi::Component {
public:
    bi::Ref<bi::GameObject> currentSelection;
    bi::Ref<bi::GameObject> clearedSelection;

    void SetCurrentSelection();
    void SetClearedSelection();

    static void reflect(bi::TypeBuilder<LevelProgressionStep>& t);
};
