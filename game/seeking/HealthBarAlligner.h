#pragma once
// Keeps a health bar facing the way the main camera faces, after every frame's updates.

#include "platform/core/Component.h"

namespace bi {
template <class T>
class TypeBuilder;
}

class HealthBarAlligner : public bi::Component {
public:
    bi::Ref<bi::GameObject> canvas;

    void on_created() override;
    void on_late_frame() override;

    static void reflect(bi::TypeBuilder<HealthBarAlligner>& t);

private:
    bi::Ref<bi::GameObject> camTransform;
};
