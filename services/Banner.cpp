/*
 * Creates, shows and tears down the mediation banner. Construction subscribes to load failures and
 * then either asks for a pre-bid, whose answer leads on to CreateMediationBanner, or goes there
 * directly. Load failures and a Show that comes too early end in the same method, so the check for
 * a switched-off banner type sits there.
 */
#include "services/Banner.h"

#include "platform/external/ExternalServices.h"
#include "services/AdsManager.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

namespace {

bi::AdMediation* mediation() {
    bi::ExternalServices* external = VantrelRuntime::running_services();
    return external ? external->mediation.get() : nullptr;
}

// The settings' number as a position; one the service does not have stands at the bottom centre.
bi::BannerPosition position_of(int number) {
    return number >= 0 && number < bi::banner_position_count ? bi::BannerPosition(number)
                                                             : bi::BannerPosition::bottom_center;
}

}  // namespace

std::string Banner::_adUnitID() {
    const AdSettings* ads = ad_settings();
    return ads ? ads->AOS_BN_AdUnitID : std::string();
}

Banner::Banner() {
    VantrelLogger::Info("Createing Banner Ad");
    // Subscribed before the first creation, so that an early load failure is not missed.
    if (bi::AdMediation* service = mediation())
        service->banner.loadFailed.add(this, &Banner::OnAdLoadFailed);
    const AdSettings* ads = ad_settings();
    if (ads && ads->HasHeaderBiddingKey(AdType::Banner))
        LoadHeaderBiddingBanner();
    else
        CreateMediationBanner();
}

Banner::~Banner() {
    Dispose();
}

// The constructor comes here only after finding settings, so they are used below without another
// check.
void Banner::LoadHeaderBiddingBanner() {
    VantrelLogger::Info("Loading header bidding banner");
    bi::ExternalServices* external = VantrelRuntime::running_services();
    if (!external) return;
    const bi::Ref<Banner> self(this);
    external->headerBidding->request_banner(
        ad_settings()->AOS_HB_BN_SlotID, 320, 50, [self](const bi::HeaderBiddingAnswer& answer) {
            // The answer may come after the banner was destroyed or disposed, or after the package
            // stopped; in each case it is dropped.
            Banner* banner = self.get();
            if (!banner || banner->disposed_ || !mediation()) return;
            // The bid result must be attached before the banner is created. A failed bid is passed
            // on under the error key, and creation goes ahead all the same.
            mediation()->set_banner_local_extra_parameter(
                _adUnitID(),
                answer.success ? bi::header_bidding_response_key : bi::header_bidding_error_key,
                answer.payload);
            banner->CreateMediationBanner();
        });
}

void Banner::CreateMediationBanner() {
    bi::AdMediation* service = mediation();
    const AdSettings* ads = ad_settings();
    if (!service || !ads || !AdsManager::IsAdTypeActive(AdType::Banner)) return;
    service->create_banner(_adUnitID(), position_of(ads->bannerPosition));
    // Must be set before Show: Show creates the banner when this is false, so the two methods
    // would otherwise call each other without end.
    _isBannerCreated = true;
    if (ads->showBannerOnLoad) Show();
}

bool Banner::Show() {
    VantrelLogger::Info("Show Banner");
    if (!_isBannerCreated) {
        VantrelLogger::Info("Banner is not created yet");
        CreateMediationBanner();
    }
    if (bi::AdMediation* service = mediation()) service->show_banner(_adUnitID());
    _isBannerDisplayed = true;
    return true;
}

void Banner::Hide() {
    VantrelLogger::Info("Hide Banner");
    if (bi::AdMediation* service = mediation()) service->hide_banner(_adUnitID());
    _isBannerDisplayed = false;
}

// The retry passes through the active-type check in CreateMediationBanner, so switching the banner
// type off also ends the retries.
void Banner::OnAdLoadFailed(const std::string&, const bi::AdError& errorInfo) {
    VantrelLogger::Info(
        "Banner ad failed to load with error code: " + bi::error_code_name(errorInfo.code) +
        ", and message: " + errorInfo.message);
    CreateMediationBanner();
}

void Banner::Dispose() {
    if (disposed_) return;
    // Also read by the pre-bid answer, which then creates nothing.
    disposed_ = true;
    bi::AdMediation* service = mediation();
    // The failure handler goes first, so that a failure reported during the teardown cannot create
    // the banner again.
    if (service) service->banner.loadFailed.remove(this, &Banner::OnAdLoadFailed);
    VantrelLogger::Info("Disposing Banner Ad");
    Hide();
    if (service) service->destroy_banner(_adUnitID());
}

}  // namespace Orvella
