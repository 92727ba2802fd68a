#pragma once
// Lights the earned stars of the winning screen one after the other.

#include <vector>

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class WinningScreenStars : public bi::Component {
public:
    static inline bi::Ref<WinningScreenStars> Instance;

    std::vector<bi::Ref<bi::GameObject>> dimmedIcons;
    std::vector<bi::Ref<bi::GameObject>> starIcons;

    // `score` stars, 0 to 3, 0.25 s apart; three stars advance the three-star achievements.
    void StartAnimation(int score);

    void on_created() override;

    static void reflect(bi::TypeBuilder<WinningScreenStars>& t);

private:
    bi::Sequence light_stars(int score);
};
