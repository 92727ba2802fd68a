#pragma once
// The painting screen's roller picture: the picked roller's drum, overlay and stand
// ("isPickedRoller"), read when the painting tools are first shown.

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace bi {
class Image;
class Texture2D;
template <class T>
class FieldBuilder;
template <class T>
class TypeBuilder;
}  // namespace bi

// One roller's pictures; each may be absent.
struct RollerData {
    std::shared_ptr<bi::Texture2D> roller;
    std::shared_ptr<bi::Texture2D> overlay;
    std::shared_ptr<bi::Texture2D> stand;

    static void reflect(bi::FieldBuilder<RollerData>& f);
};

class RollerCustomization : public bi::Component {
public:
    std::vector<RollerData> rollerData;  // by roller id
    bi::Ref<bi::Image> roller;
    bi::Ref<bi::Image> overlay;
    bi::Ref<bi::Image> stand;
    int rollerSelectedID = 0;

    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<RollerCustomization>& t);
};
