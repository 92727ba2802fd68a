#pragma once
// The goal strip's star animation; in the hide tutorial the strip is centred.

#include <vector>

#include "platform/core/Component.h"

namespace bi {
class LegacyAnimation;
template <class T>
class TypeBuilder;
}  // namespace bi

class StarTweener : public bi::Component {
public:
    static inline bi::Ref<StarTweener> Instance;

    std::vector<bi::Ref<bi::GameObject>> stars;
    bi::Ref<bi::LegacyAnimation> starAnim;
    int index = 0;

    void SpawnStar();

    void on_created() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<StarTweener>& t);
};
