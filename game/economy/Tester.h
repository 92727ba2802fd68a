#pragma once
// A scene helper that names the achievement manager; reaching a milestone does nothing.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}
class AchievementManager;

class Tester : public bi::Component {
public:
    bi::Ref<AchievementManager> achievementManager;

    void MilestoneReached() {}

    static void reflect(bi::TypeBuilder<Tester>& t);
};
