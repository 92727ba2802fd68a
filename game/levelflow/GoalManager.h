#pragma once
// The level's goal on the in-game screen and the stars it earns: the coin bar of a hider (a star
// at each third, the full bar ends the level), the kill count of the seeker, the paint-war
// display. Its start also lifts the run camera to playing height.

#include "platform/core/Component.h"

namespace bi {
class Image;
class Text;
class VirtualCamera;
template <class T>
class TypeBuilder;
}  // namespace bi

class GoalManager : public bi::Component {
public:
    static inline bi::Ref<GoalManager> Instance;

    bi::Ref<bi::GameObject> coinsText;
    bi::Ref<bi::Text> killCountText;
    bi::Ref<bi::GameObject> paintWarGoal;
    bi::Ref<bi::Image> fill;
    bi::Ref<bi::GameObject> star1;
    bi::Ref<bi::GameObject> star2;
    bi::Ref<bi::GameObject> star3;
    bi::Ref<bi::VirtualCamera> runCam;
    int coinCount = 0;
    int killCount = 0;
    int hidersCount = 0;

    void OnStart();
    void OnCoinCollected();
    void OnBotKilled();
    void SetPlayerHiderGoal();

    void on_created() override;

    static void reflect(bi::TypeBuilder<GoalManager>& t);

private:
    void show_kill_count();
    // Earns star `score` when the bar is at `threshold`: plays the star animation the first time.
    void earn_star(float bar, float threshold, int score, const bi::Ref<bi::GameObject>& mark);
};
