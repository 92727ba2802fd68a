#pragma once
// The pop-up shown when an achievement unlocks: its title and the "Appear" animation.

#include "platform/core/Component.h"

namespace bi {
class Animator;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi
struct Achievement;

class AchievementNotificationController : public bi::Component {
public:
    bi::Ref<bi::Text> achievementTitleLabel;
    bi::Ref<bi::Animator> m_animator;  // the animator on its own object

    void ShowNotification(const Achievement& achievement);

    void on_created() override;

    static void reflect(bi::TypeBuilder<AchievementNotificationController>& t);
};
