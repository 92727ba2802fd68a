#pragma once
// One row of the achievement list: texts, the saved count against the goal, and the claim
// control that pays the reward into the wallet once.

#include "game/economy/Achievement.h"
#include "platform/core/Component.h"

namespace bi {
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class AchievementItemController : public bi::Component {
public:
    bi::Ref<bi::Text> titleLabel;
    bi::Ref<bi::Text> descriptionLabel;
    bi::Ref<bi::Slider> progressSlider;
    bi::Ref<bi::GameObject> claimButton;
    bi::Ref<bi::Text> rewardText;
    bi::Ref<bi::Text> progressText;
    bool unlocked = false;
    bool claimed = false;
    Achievement achievement;

    void RefreshView();
    void ClaimReward();

    static void reflect(bi::TypeBuilder<AchievementItemController>& t);
};
