#pragma once
// Keeps a world-space element facing the main camera.

#include "platform/core/Component.h"

namespace bi {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace bi

class LookAtCam : public bi::Component {
public:
    void on_created() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<LookAtCam>& t);

private:
    bi::Ref<bi::Camera> cam;
};
