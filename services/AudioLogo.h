#pragma once
// The audio-logo ad: a short sonic logo with a small logo on the screen, from the audio-logo
// service. It starts the service with the settings' key and store id, makes its ad unit once the
// service is up (logo place, consent, impressions), shows itself after every Nth interstitial
// close (trying again at the next close when no ad was available) and reports each impression to
// attribution as ad revenue. A manual show is refused while the automatic one is configured.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/external/AudioLogoService.h"
#include "services/AdTypeBase.h"

namespace bi {
struct AdInfo;
}

namespace Orvella {

class AudioLogo : public AdTypeBase {
public:
    // The stand-in network's name as attribution knows it.
    static constexpr const char* AD_PLATFORM = "local_audio_logo";
    static constexpr const char* AD_CURRENCY = "USD";

    // Hands the application's pause and resume to the service; it lives on the service's
    // main-thread object.
    class ApplicationLifecycleTracker : public bi::Component {
    public:
        void on_application_pause(bool paused) override;
    };

    AudioLogo() = default;
    ~AudioLogo() override;

    void Initialize();
    bool IsReady() const override;
    bool Show() override;
    void Hide();
    bool LinkLogoToRect(bi::LogoAnchor position, bi::Ref<bi::RectTransform> rect,
                        bi::Ref<bi::Canvas> root);
    void Dispose() override;

    int shownCount() const { return _shownCount; }
    bool hasAdUnit() const { return bool(_adUnit); }

private:
    void OnInitialized();
    void AutoShowAudioLogo(const std::string& adUnitId, const bi::AdInfo& adInfo);
    void OnAdImpression(const bi::AudioLogoImpression& impressionData);

    std::unique_ptr<bi::AudioLogoAdUnit> _adUnit;
    int _shownCount = 0;
    bool disposed_ = false;
};

}  // namespace Orvella
