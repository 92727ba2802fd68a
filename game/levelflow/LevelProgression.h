#pragma once
// The start screen's strip of four steps: the player's place within the current cycle of four
// levels, kept in "ProgressionStepPointer".

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Image;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi
class LevelProgressionStep;

class LevelProgression : public bi::Component {
public:
    std::vector<bi::Ref<LevelProgressionStep>> levelProgressionStep;
    bi::Ref<bi::Image> currentImage;
    bi::Ref<bi::Image> nextImage;
    std::vector<std::shared_ptr<bi::Texture2D>> allTheObjects;
    int currentLevel = 0;  // the level position - 1, taken when play begins
    int tempProgressStepPointer = 0;

    void OnNextLevel();

    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<LevelProgression>& t);
};
