#pragma once
// Arranges the start screen's buttons by the number of completed levels and the level's kind.

#include "platform/core/Component.h"

namespace bi {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi
class Level;

class EnableButtonAfterLevels : public bi::Component {
public:
    bi::Ref<bi::Button> seekButton;
    bi::Ref<bi::Text> seekButtonText;
    bi::Ref<bi::Button> hiderButton;
    bi::Ref<bi::GameObject> playButton;
    bi::Ref<bi::GameObject> seekLock;
    bi::Ref<bi::GameObject> seekRV;
    bi::Ref<bi::GameObject> rvPowerUpButton;

    // Shows the rewarded speed boost after the hide tutorial in hide-and-seek levels only.
    void SetPowerupButtonStatus(int completedLevels, const Level* level);

    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<EnableButtonAfterLevels>& t);
};
