/*
 * Keeps references to two game objects and hands them out as plain pointers through a shared
 * instance, which is set on creation; nothing here instantiates them.
 */
#pragma once
// Holds the small and the big reward templates.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class RewardManager : public bi::Component {
public:
    static inline bi::Ref<RewardManager> Instance;

    bi::Ref<bi::GameObject> smallReward;
    bi::Ref<bi::GameObject> bigReward;

    bi::GameObject* GetSmallReward() const { return smallReward.get(); }
    bi::GameObject* GetLargeReward() const { return bigReward.get(); }

    void on_created() override;

    static void reflect(bi::TypeBuilder<RewardManager>& t);
};
