#pragma once
// The start tap: by the current level's kind and position it thins out the roster, gives the
// roles, starts the bots and the clock, and adds the level's speed bonus to the player.

#include "platform/core/Component.h"

namespace bi {
class VirtualCamera;
template <class T>
class TypeBuilder;
}  // namespace bi

class GameStartManager : public bi::Component {
public:
    static inline bi::Ref<GameStartManager> Instance;

    bi::Ref<bi::VirtualCamera> cam;
    bi::Ref<bi::GameObject> timer;

    void StartGameplay();
    void ShowAudioLogoAd();

    void on_created() override;

    static void reflect(bi::TypeBuilder<GameStartManager>& t);
};
