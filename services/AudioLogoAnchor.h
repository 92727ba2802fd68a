#pragma once
// Pins the audio-logo ad's logo to the interface rectangle of its object. When play begins it
// links the logo; if the ad cannot take the link yet, it tries once more when the audio-logo
// service reports its start-up finished, after every handler of that event (the ad's own, which
// makes the ad unit, included). Either way it then removes itself.

#include "platform/core/Component.h"
#include "platform/external/AudioLogoService.h"

namespace bi {
class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace bi

namespace Orvella {

class AudioLogoAnchor : public bi::Component {
public:
    bi::LogoAnchor _anchor = bi::LogoAnchor::middle_center;
    bi::Ref<bi::RectTransform> _rt;
    bi::Ref<bi::Canvas> _canvas;

    void on_created() override;
    void on_play_begins() override;
    void on_disabled() override;

    static void reflect(bi::TypeBuilder<AudioLogoAnchor>& t);

private:
    void LinkLogoToRect();
};

}  // namespace Orvella
