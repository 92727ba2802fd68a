#pragma once
// Greys out a rewarded-offer control, every frame, while no rewarded ad is ready: its images
// and labels at alpha 0.35 and its button not interactable.

#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Button;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi
class Tweener;

class RVReady : public bi::Component {
public:
    static constexpr float unready_alpha = 0.35f;

    std::vector<bi::Ref<bi::Image>> images;
    bi::Ref<bi::Button> button;
    bi::Ref<bi::Text> text;
    bi::Ref<bi::Text> text1;
    bi::Ref<Tweener> tweener;

    void on_frame() override;

    static void reflect(bi::TypeBuilder<RVReady>& t);
};
