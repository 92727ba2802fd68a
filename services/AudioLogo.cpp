/*
 * Runs the audio-logo ad from service start-up to disposal, mostly through handlers on the
 * service's and the mediation's events. Initialize subscribes and starts the service; the finished
 * event then makes _adUnit, without which showing and linking answer false and hiding only logs.
 * Interstitial closes drive the automatic show, and impressions go to attribution as revenue. The
 * service is looked up anew on each call because it is there only while the package runs.
 */
#include "services/AudioLogo.h"

#include "platform/core/Engine.h"
#include "platform/external/ExternalServices.h"
#include "services/Privacy.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

namespace {

// Identifies the ad's handler on the service's initialisation-failed event.
constexpr int failed_handler_key = 1;

bi::AudioLogoService* service() {
    bi::ExternalServices* services = VantrelRuntime::running_services();
    return services ? services->audioLogo.get() : nullptr;
}

// The automatic show after interstitials is configured.
bool shows_after_interstitials(const AdSettings& ads) {
    return ads.showAudioLogoAfterInterstitial && ads.audioLogoInterstitialCount > 0;
}

}  // namespace

// Asks for the service at each change instead of keeping a pointer, so a pause that arrives after
// the package has gone is only logged.
void AudioLogo::ApplicationLifecycleTracker::on_application_pause(bool paused) {
    VantrelLogger::Info(std::string("Audio logo service pause state: ") +
                        (paused ? "true" : "false"));
    if (bi::AudioLogoService* logo = service()) logo->on_application_pause(paused);
}

AudioLogo::~AudioLogo() {
    Dispose();
}

// Subscribes before calling initialize, so that an answer given during that call is still heard.
// Without a running service or settings it returns with nothing subscribed and nothing started.
void AudioLogo::Initialize() {
    bi::AudioLogoService* logo = service();
    const AdSettings* ads = ad_settings();
    if (!logo || !ads) return;
    logo->initializationFinished.add(this, &AudioLogo::OnInitialized);
    logo->initializationFailed.add(this, failed_handler_key, [](const bi::AudioLogoError& error) {
        VantrelLogger::Error("Audio logo service initialization failed with error code: " +
                             std::to_string(error.code) + ", and message: " + error.message);
    });
    // With the flag off or a count of 0, interstitial closes are not listened to at all, and Show
    // then accepts manual requests.
    if (shows_after_interstitials(*ads))
        VantrelRuntime::running_services()->mediation->interstitial.hidden.add(
            this, &AudioLogo::AutoShowAudioLogo);
    logo->initialize(ads->AOS_AudioLogoApiKey, ads->iOS_storeID);
}

void AudioLogo::OnInitialized() {
    bi::AudioLogoService* logo = service();
    const AdSettings* ads = ad_settings();
    if (!logo || !ads) return;
    // Stops listening first, so a second finished report cannot replace the unit with a new one.
    logo->initializationFinished.remove(this, &AudioLogo::OnInitialized);
    _adUnit = logo->create_audio_logo_unit();
    const AudioLogoPosition& position = ads->audioLogoPosition;
    _adUnit->set_logo(position.audioLogoAnchor, position.audioLogoOffset.x,
                      position.audioLogoOffset.y, position.audioLogoSize);
    logo->main_thread_object().add_component<ApplicationLifecycleTracker>();
    // Only the value 1 passes the GDPR consent on; with any other the call is left out. The
    // do-not-sell flag below is sent either way, as the inverse of the ATT consent.
    if (Privacy::IS_GDPR_APPLICABLE() == 1)
        logo->set_gdpr_consent(Privacy::HAS_ATT_CONSENT, Privacy::TCString());
    logo->set_do_not_sell(!Privacy::HAS_ATT_CONSENT, Privacy::CCPA_STRING);
    logo->set_child_directed(false);
    _adUnit->impression.add(this, &AudioLogo::OnAdImpression);
}

// Ready means that the service is up, not that an ad is loaded; Show asks the unit about that
// separately.
bool AudioLogo::IsReady() const {
    const bi::AudioLogoService* logo = service();
    if (logo && logo->is_initialized()) return true;
    VantrelLogger::Info("Audio logo service is not initialized yet");
    return false;
}

// Serves manual requests only. AutoShowAudioLogo calls the unit directly, since the check below
// would refuse it too.
bool AudioLogo::Show() {
    const AdSettings* ads = ad_settings();
    if (ads && shows_after_interstitials(*ads)) {
        VantrelLogger::Warn("Audio logo ad is set to show after every " +
                            std::to_string(ads->audioLogoInterstitialCount) +
                            " interstitials. Are you sure you want to show it manually?");
        return false;
    }
    if (_adUnit && _adUnit->is_ad_available()) {
        VantrelLogger::Info("Showing audio logo ad");
        _adUnit->show();
        return true;
    }
    VantrelLogger::Info("Audio logo ad unit has no ad available yet");
    return false;
}

void AudioLogo::Hide() {
    VantrelLogger::Info("Hiding audio logo ad");
    if (_adUnit) _adUnit->close();
}

// Numbers the interstitial closes from 0 and shows on those that the configured count divides.
// With a count of 3, closes 0, 3 and 6 show, so the very first close already does.
void AudioLogo::AutoShowAudioLogo(const std::string&, const bi::AdInfo&) {
    const AdSettings* ads = ad_settings();
    if (!ads || ads->audioLogoInterstitialCount <= 0) return;
    const int closes = _shownCount++;
    if (closes % ads->audioLogoInterstitialCount != 0) return;
    if (_adUnit && _adUnit->is_ad_available()) {
        _adUnit->show();
        return;
    }
    VantrelLogger::Info(
        "Audio logo ad is not available yet; it is tried again after the next interstitial");
    // Gives the number back so that the next close reuses it. With a count of 3, a miss at close 3
    // returns the counter from 4 to 3, and the next close tries again; otherwise the logo would
    // wait for close 6.
    --_shownCount;
}

void AudioLogo::OnAdImpression(const bi::AudioLogoImpression& impressionData) {
    bi::ExternalServices* services = VantrelRuntime::running_services();
    if (!services) return;
    // The revenue figure is divided by 1000 on the way, so 2.5 is reported as 0.0025.
    services->attribution->report_ad_revenue(
        {AD_PLATFORM, AD_CURRENCY, impressionData.revenue / 1000.0, impressionData.placementId,
         impressionData.adUnitType});
}

// False has two causes. Before the unit exists, a later call can succeed, which is why
// AudioLogoAnchor tries again after start-up; under screen positioning the rectangle is refused
// however often it is offered, and the place set in OnInitialized stands.
bool AudioLogo::LinkLogoToRect(bi::LogoAnchor position, bi::Ref<bi::RectTransform> rect,
                               bi::Ref<bi::Canvas> root) {
    if (!_adUnit) {
        VantrelLogger::Error("Audio logo service is not initialized; the logo cannot be linked");
        return false;
    }
    const AdSettings* ads = ad_settings();
    if (ads && ads->audioLogoPosition.useScreenPositioning) {
        VantrelLogger::Info(
            "Audio logo uses the legacy screen positioning; do not use the AudioLogoAnchor "
            "component with it");
        return false;
    }
    _adUnit->link_logo_to_rect(position, std::move(rect), std::move(root), true);
    return true;
}

// The destructor calls this again after an explicit Dispose; disposed_ turns the second call into
// nothing.
void AudioLogo::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (bi::ExternalServices* services = VantrelRuntime::running_services())
        services->mediation->interstitial.hidden.remove(this, &AudioLogo::AutoShowAudioLogo);
    // The start-up may still answer: this ad must not hear it once it is gone.
    if (bi::AudioLogoService* logo = service()) {
        logo->initializationFinished.remove(this, &AudioLogo::OnInitialized);
        logo->initializationFailed.remove(this, failed_handler_key);
    }
    if (_adUnit) _adUnit->dispose();
    _adUnit.reset();
}

}  // namespace Orvella
