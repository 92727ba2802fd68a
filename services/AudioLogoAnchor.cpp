#include "services/AudioLogoAnchor.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "services/MainThreadDispatcher.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"

namespace Orvella {

namespace {
bi::AudioLogoService* service() {
    bi::ExternalServices* services = VantrelRuntime::running_services();
    return services ? services->audioLogo.get() : nullptr;
}
}  // namespace

void AudioLogoAnchor::on_created() {
    _rt = game_object().get_component<bi::RectTransform>();
    _canvas = game_object().get_component_in_parent<bi::Canvas>();
    if (!_canvas)
        VantrelLogger::Error("AudioLogoAnchor on " + game_object().path() +
                             " must be placed under a Canvas");
}

void AudioLogoAnchor::on_play_begins() {
    if (AdsManager::LinkLogoToRect(_anchor, _rt, _canvas)) {
        scene().destroy(*this);
        return;
    }
    if (bi::AudioLogoService* logo = service()) {
        logo->initializationFinished.remove(this, &AudioLogoAnchor::LinkLogoToRect);
        logo->initializationFinished.add(this, &AudioLogoAnchor::LinkLogoToRect);
    }
}

void AudioLogoAnchor::LinkLogoToRect() {
    // The ad makes its unit in its own handler of the same event, which may come after this one
    // (an anchor that began play before the ad existed added its handler first): link once every
    // handler has run.
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    if (!dispatcher) return;
    dispatcher->Enqueue([anchor = bi::Ref<AudioLogoAnchor>(this)] {
        AudioLogoAnchor* self = anchor.get();
        if (!self || !self->is_active_and_enabled()) return;
        AdsManager::LinkLogoToRect(self->_anchor, self->_rt, self->_canvas);
        self->scene().destroy(*self);
    });
}

void AudioLogoAnchor::on_disabled() {
    if (bi::AudioLogoService* logo = service())
        logo->initializationFinished.remove(this, &AudioLogoAnchor::LinkLogoToRect);
}

void AudioLogoAnchor::reflect(bi::TypeBuilder<AudioLogoAnchor>& t) {
    t.field("_anchor", &AudioLogoAnchor::_anchor);
}

}  // namespace Orvella
