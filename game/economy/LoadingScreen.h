#pragma once
// The loading scene (scene 0): starts loading the game scene (scene 1) in the background when
// created and shows the load's progress on an optional fill image.

#include <memory>

#include "platform/core/Component.h"

namespace bi {
class Image;
class SceneLoad;
template <class T>
class TypeBuilder;
}  // namespace bi

class LoadingScreen : public bi::Component {
public:
    static constexpr int game_scene = 1;

    bi::Ref<bi::Image> progressFill;

    // 0 to 1; 0 before the load started.
    float Progress() const;

    void on_created() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<LoadingScreen>& t);

private:
    std::shared_ptr<bi::SceneLoad> load_;
};
