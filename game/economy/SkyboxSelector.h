#pragma once
// Shows one of three skies by the number of completed levels (up to 4, 5 to 8, 9 and more) with
// pictures of the current and the next sky.

#include <memory>

#include "platform/core/Component.h"

namespace bi {
class Image;
class Texture2D;
template <class T>
class TypeBuilder;
}  // namespace bi

class SkyboxSelector : public bi::Component {
public:
    bi::Ref<bi::GameObject> skyBox1;
    bi::Ref<bi::GameObject> skyBox2;
    bi::Ref<bi::GameObject> skyBox3;
    std::shared_ptr<bi::Texture2D> skyBox1Preview;
    std::shared_ptr<bi::Texture2D> skyBox2Preview;
    std::shared_ptr<bi::Texture2D> skyBox3Preview;
    bi::Ref<bi::Image> currentSkyBoxImage;
    bi::Ref<bi::Image> nextSkyBoxImage;

    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<SkyboxSelector>& t);
};
