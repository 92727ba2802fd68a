/*
 * A static front for the ads, whose objects live in the State owned by VantrelRuntime. Initialize
 * records the wanted kinds, and creation starts there if mediation is ready, or else in
 * PrepareManager. The InitializeAdTypes sequence then creates the ad kinds in the configured order
 * with pauses between them, followed by the audio logo and billboard, and raises OnInitialized.
 * The show and query methods forward to the object concerned, or log and return a neutral value
 * when it is absent. The Disable methods dispose of an object and clear its flag.
 */
#include "services/AdsManager.h"

#include "platform/core/GameObject.h"
#include "platform/external/ExternalServices.h"
#include "platform/render/Camera.h"
#include "services/AudioLogo.h"
#include "services/Banner.h"
#include "services/BillboardAd.h"
#include "services/Interstitial.h"
#include "services/MainThreadDispatcher.h"
#include "services/Rewarded.h"
#include "services/VantrelLogger.h"
#include "services/VantrelRuntime.h"
#include "services/VantrelSettings.h"

namespace Orvella {

namespace {

// Identifies the facade's own handler on the mediation service's rewarded-loaded event.
constexpr int loaded_callback_key = 1;

// The configured ad unit of a kind, "" without settings.
std::string ad_unit_id(std::string AdSettings::*id) {
    // Taking a pointer to member lets callers name the field while the value is read at the time
    // of the call. Missing settings look the same as an identifier left blank.
    const AdSettings* ads = ad_settings();
    return ads ? ads->*id : std::string();
}

void not_created(std::string_view operation, std::string_view kind, std::string AdSettings::*id,
                 std::string_view mark = "") {
    VantrelLogger::Info(std::string(operation) + " is called but " + std::string(kind) +
                        " ad is not created or has been destroyed" + std::string(mark) +
                        " - AD UNIT ID: " + ad_unit_id(id));
}

}  // namespace

// Defaulted here, where the ad classes' headers are included, because unique_ptr needs the
// complete type to delete its object.
AdsManager::State::State() = default;
AdsManager::State::~State() = default;

// Null while there is no runtime. Callers fetch it afresh instead of keeping it, since the State
// goes away with its runtime.
AdsManager::State* AdsManager::state() {
    VantrelRuntime* runtime = VantrelRuntime::Instance.get();
    return runtime ? &runtime->ads : nullptr;
}

// Without a runtime the caller still gets a valid reference, but to a separate event: handlers
// added to it are not carried over to the State's event, so subscribe once the runtime exists.
AtomicEvent<>& AdsManager::OnInitialized() {
    static AtomicEvent<> detached;
    State* s = state();
    return s ? s->OnInitialized : detached;
}
AtomicEvent<>& AdsManager::OnRewardedAdLoaded() {
    static AtomicEvent<> detached;
    State* s = state();
    return s ? s->OnRewardedAdLoaded : detached;
}
// This event belongs to the Interstitial class and not to State, so handlers can be attached
// before an interstitial is created. The three events below work alike.
AtomicEvent<>& AdsManager::OnBeforeInterstitial() {
    return Interstitial::Events().OnBeforeShow;
}
AtomicEvent<>& AdsManager::OnAfterInterstitial() {
    return Interstitial::Events().OnAfterShow;
}
AtomicEvent<>& AdsManager::OnBeforeRewarded() {
    return Rewarded::Events().OnBeforeShow;
}
AtomicEvent<>& AdsManager::OnAfterRewarded() {
    return Rewarded::Events().OnAfterShow;
}

// The first call decides the active kinds; a later one warns and changes nothing, even with other
// flags.
void AdsManager::Initialize(AdType activeAdTypes) {
    State* s = state();
    if (!s) return;
    if (s->_isInitializeRequested) {
        VantrelLogger::Warn("AdsManager is already initializing or initialized!");
        return;
    }
    // Recorded before the mediation check, because PrepareManager starts creation just when it
    // finds this flag set.
    s->_isInitializeRequested = true;
    s->_activeAdTypes = activeAdTypes;
    const bi::ExternalServices* services = VantrelRuntime::running_services();
    if (!services->mediation->is_initialized()) {
        VantrelLogger::Info(
            "AdsManager will be initialized after the mediation service is initialized");
        return;
    }
    VantrelLogger::Info("Initializing AdsManager..");
    StartCreation();
}

// The second way into creation, for a request made before mediation was ready. If it runs again,
// the create functions for the three kinds and the logo refuse to make a second object.
void AdsManager::PrepareManager() {
    State* s = state();
    if (!s) return;
    VantrelLogger::Info("Preparing Ads Manager");
    if (s->_isInitializeRequested) StartCreation();
}

void AdsManager::StartCreation() {
    // Without a dispatcher no sequence starts, and nothing is logged.
    if (MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance())
        dispatcher->start_sequence(InitializeAdTypes());
}

bool AdsManager::IsAdTypeActive(AdType adType) {
    const State* s = state();
    // A combined value is active when each of its bits is. This reflects what was asked for, less
    // what has been disabled, and not whether the ad object exists.
    return s && has_all(s->_activeAdTypes, adType);
}

bi::Sequence AdsManager::InitializeAdTypes() {
    const AdSettings* ads = ad_settings();
    // Ending here raises no OnInitialized. As the request flag stays set, PrepareManager has to be
    // called again to go on; another Initialize would just warn.
    if (!ads) {
        VantrelLogger::Info(
            "Ads Manager is not prepared. It will continue initialization after settings are "
            "loaded.");
        co_return;
    }
    // Header bidding is set up before the first ad is created, and without an application id the
    // step is left out.
    if (!ads->AOS_HB_AppID.empty()) {
        VantrelLogger::Info("Initializing header bidding");
        bi::HeaderBidding& bidding = *VantrelRuntime::running_services()->headerBidding;
        bidding.initialize(ads->AOS_HB_AppID);
        bidding.set_mediation_network("mediation");
        bidding.set_use_geolocation(true);
    }
    // The delay, and the order below, are copied out before the first co_await, so `ads` is not
    // used after a suspension.
    const double delay = ads->adInitializationDelay;
    struct Creator {
        bool (*create)();
        const char* name;
    };
    // The position in this table is the bit number of the kind's AdType flag: Banner 1 is bit 0,
    // Interstitial 2 is bit 1, Rewarded 4 is bit 2. Reordering the entries would break the lookup.
    static constexpr Creator adLoadingFuncs[] = {
        {&AdsManager::CreateBanner, "CreateBanner"},
        {&AdsManager::CreateInterstitial, "CreateInterstitial"},
        {&AdsManager::CreateRewarded, "CreateRewarded"},
    };
    const int loadingOrder = int(ads->adInitializationOrder);
    // Each shift lands a three-bit AdType code's flag on bits 1-0: code 1 -> 0, 2 -> 1, 4 -> 2.
    const struct {
        int shift;
        const char* label;
    } steps[] = {{7, "First Ad type: "}, {4, "Second Ad Type: "}, {1, "Third Ad Type: "}};
    for (const auto& step : steps) {
        // Banner_Inter_Reward is 84, binary 001 010 100: 84 >> 7 gives 0 (banner), 84 >> 4 is 5
        // and masks to 1 (interstitial), 84 >> 1 is 42 and masks to 2 (rewarded). A new order must
        // use just the codes 1, 2 and 4, since an index of 3 lies past the table.
        const Creator& creator = adLoadingFuncs[(loadingOrder >> step.shift) & 3];
        // A kind that is skipped costs no pause. With the default delay of 2 seconds and
        // everything created, the three kinds start at 0, 2 and 4 seconds, the logo at 6 and the
        // billboard at 8.
        if (!creator.create()) continue;
        VantrelLogger::Info(std::string(step.label) + creator.name);
        co_await bi::wait_unscaled_seconds(delay);
    }
    if (CreateAudioLogo()) {
        VantrelLogger::Info("Creating audio logo ad");
        co_await bi::wait_unscaled_seconds(delay);
    }
    // The settings are fetched again because they may have changed during the waits.
    if (const AdSettings* now = ad_settings(); now && now->initializeBillboardOnLoad) {
        CreateBillboard(bi::Camera::main(VantrelRuntime::Instance->engine()));
        VantrelLogger::Info("Creating billboard ad");
    }
    if (State* s = state()) s->OnInitialized.raise_once();
}

// True means a banner was made by this call, which is what earns the pause in InitializeAdTypes;
// one that already exists gives false.
bool AdsManager::CreateBanner() {
    State* s = state();
    if (s->_banner) {
        VantrelLogger::Warn("Banner is already initialized!");
        return false;
    }
    // Both are needed: the kind must have been asked for, and its ad unit configured.
    if (IsAdTypeActive(AdType::Banner) && !ad_unit_id(&AdSettings::AOS_BN_AdUnitID).empty()) {
        s->_banner = std::make_unique<Banner>();
        return true;
    }
    VantrelLogger::Info("Skipping banner initialization");
    return false;
}

bool AdsManager::CreateInterstitial() {
    State* s = state();
    if (s->_interstitial) {
        VantrelLogger::Warn("Interstitial is already initialized!!");
        return false;
    }
    if (IsAdTypeActive(AdType::Interstitial) && !ad_unit_id(&AdSettings::AOS_IS_AdUnitID).empty()) {
        s->_interstitial = std::make_unique<Interstitial>();
        return true;
    }
    VantrelLogger::Info("Skipping intersitial initialization");
    return false;
}

bool AdsManager::CreateRewarded() {
    State* s = state();
    if (s->_rewarded) {
        VantrelLogger::Warn("Rewarded is already initialized!");
        return false;
    }
    if (IsAdTypeActive(AdType::Rewarded) && !ad_unit_id(&AdSettings::AOS_RV_AdUnitID).empty()) {
        s->_rewarded = std::make_unique<Rewarded>();
        // Registered under the State and the key, the pair DisableRewarded needs to remove it. The
        // lambda captures nothing, and InternalLoadedCallback looks the State up when the event
        // arrives.
        VantrelRuntime::running_services()->mediation->rewarded.loaded.add(
            s, loaded_callback_key,
            [](const std::string& unit, const bi::AdInfo&) { InternalLoadedCallback(unit); });
        return true;
    }
    VantrelLogger::Info("Skipping rewarded initialization");
    return false;
}

bool AdsManager::CreateAudioLogo() {
    State* s = state();
    if (s->_audioLogo) {
        VantrelLogger::Warn("Audio logo is already initialized!");
        return false;
    }
    // The logo has no AdType flag, so its key alone decides and the kinds given to Initialize play
    // no part.
    if (ad_unit_id(&AdSettings::AOS_AudioLogoApiKey).empty()) {
        VantrelLogger::Info("Audio logo api key is empty, skipping audio logo ad");
        return false;
    }
    s->_audioLogo = std::make_unique<AudioLogo>();
    s->_audioLogo->Initialize();
    return true;
}

void AdsManager::CreateBillboard(bi::Camera* camera) {
    State* s = state();
    if (!s) return;
    const AdSettings* ads = ad_settings();
    if (!ads || ads->AOS_BillboardApiKey.empty()) {
        VantrelLogger::Info("Billboard api key is empty, skipping billboard ad");
        return;
    }
    // The assignment replaces a billboard already held; the check for a duplicate is made in
    // InitializeBillboard, not here.
    s->_billboard = std::make_unique<BillboardAd>(camera);
}

bool AdsManager::InitializeBillboard(bi::Camera* camera) {
    State* s = state();
    const AdSettings* ads = ad_settings();
    if (!s || !ads) return false;
    // Creation by hand is open just when the settings leave the billboard out of the start-up
    // sequence, so the two routes do not compete.
    if (ads->initializeBillboardOnLoad) {
        VantrelLogger::Warn(
            "Billboard is initialized on load; use ChangeBillboardCamera to change its camera");
        return false;
    }
    if (s->_billboard) {
        VantrelLogger::Warn("Billboard is already initialized!");
        return false;
    }
    CreateBillboard(camera);
    return true;
}

void AdsManager::ChangeBillboardCamera(bi::Camera* camera) {
    if (!camera) {
        VantrelLogger::Error("Billboard camera cannot be null!");
        return;
    }
    VantrelLogger::Info(camera->game_object().name() + " is now the billboard camera");
    // The camera goes straight to the billboard service, so this does not depend on a BillboardAd
    // having been created.
    if (bi::ExternalServices* services = VantrelRuntime::running_services())
        services->billboard->set_main_camera(camera);
}

// The ad unit is ignored: listeners learn that a rewarded ad has loaded, not which one.
void AdsManager::InternalLoadedCallback(const std::string&) {
    if (State* s = state()) s->OnRewardedAdLoaded.raise();
}

bool AdsManager::IsInterstitialReady() {
    const State* s = state();
    if (s && s->_interstitial) return s->_interstitial->IsReady();
    not_created("IsInterstitialReady", "interstitial", &AdSettings::AOS_IS_AdUnitID);
    return false;
}

float AdsManager::GetTimeUntilNextInterstitial() {
    const State* s = state();
    if (s && s->_interstitial) return s->_interstitial->GetTimeUntilNextInterstitial();
    not_created("GetTimeUntilNextInterstitial", "interstitial", &AdSettings::AOS_IS_AdUnitID);
    // Zero here means there is no interstitial, not that one may be shown now; IsInterstitialReady
    // tells the two apart.
    return 0;
}

bool AdsManager::ShowInterstitial() {
    const State* s = state();
    if (s && s->_interstitial) return s->_interstitial->Show();
    not_created("ShowInterstitial", "interstitial", &AdSettings::AOS_IS_AdUnitID);
    return false;
}

bool AdsManager::IsRewardedReady() {
    const State* s = state();
    if (s && s->_rewarded) return s->_rewarded->IsReady();
    not_created("IsRewardedReady", "rewarded", &AdSettings::AOS_RV_AdUnitID);
    return false;
}

bool AdsManager::ShowRewarded(const RewardCallback& rewardCallback) {
    const State* s = state();
    if (!s || !s->_rewarded) {
        not_created("ShowRewarded", "rewarded", &AdSettings::AOS_RV_AdUnitID, "!");
        return false;
    }
    // Refused before anything is shown, so that no ad runs without a reward to give at its end.
    if (!rewardCallback) {
        VantrelLogger::Warn("Rewarding callback is not set properly!");
        return false;
    }
    // The callback has to be in place before Show() starts the ad that will use it.
    s->_rewarded->SetReward(rewardCallback);
    return s->_rewarded->Show();
}

bool AdsManager::IsBannerDisplayed() {
    const State* s = state();
    if (s && s->_banner) return s->_banner->IsDisplayed();
    not_created("IsBannerDisplayed", "banner", &AdSettings::AOS_BN_AdUnitID);
    return false;
}

bool AdsManager::IsBannerReady() {
    const State* s = state();
    if (s && s->_banner) return s->_banner->IsReady();
    not_created("IsBannerReady", "banner", &AdSettings::AOS_BN_AdUnitID);
    return false;
}

void AdsManager::ShowBanner() {
    const State* s = state();
    if (s && s->_banner) {
        s->_banner->Show();
        return;
    }
    // With no banner to act on, the wish is kept in the settings. HideBanner writes the same
    // field, so the last call wins.
    if (AdSettings* ads = ad_settings()) ads->showBannerOnLoad = true;
    not_created("ShowBanner", "banner", &AdSettings::AOS_BN_AdUnitID);
}

void AdsManager::HideBanner() {
    const State* s = state();
    if (s && s->_banner) {
        s->_banner->Hide();
        return;
    }
    if (AdSettings* ads = ad_settings()) ads->showBannerOnLoad = false;
    not_created("HideBanner", "banner", &AdSettings::AOS_BN_AdUnitID);
}

// The shared lookup of the three logo methods; `operation` is the caller's name for the log.
AudioLogo* AdsManager::audio_logo(std::string_view operation) {
    const State* s = state();
    if (s && s->_audioLogo) return s->_audioLogo.get();
    VantrelLogger::Info(std::string(operation) +
                        " is called but audio logo ad is not created or has been destroyed");
    return nullptr;
}

bool AdsManager::ShowAudioLogo() {
    AudioLogo* logo = audio_logo("ShowAudioLogo");
    // Show() is reached just when the logo exists and is ready; otherwise the result is false.
    return logo && logo->IsReady() && logo->Show();
}

void AdsManager::HideAudioLogo() {
    AudioLogo* logo = audio_logo("HideAudioLogo");
    if (logo && logo->IsReady()) logo->Hide();
}

bool AdsManager::IsAudioLogoReady() {
    const AudioLogo* logo = audio_logo("IsAudioLogoReady");
    return logo && logo->IsReady();
}

bool AdsManager::LinkLogoToRect(bi::LogoAnchor position, bi::Ref<bi::RectTransform> rect,
                                bi::Ref<bi::Canvas> root) {
    const State* s = state();
    if (!s || !s->_audioLogo) return false;
    const AdSettings* ads = ad_settings();
    // A logo placed by screen position does not follow a rect, so the link is turned down before
    // the refs are moved on.
    if (ads && ads->audioLogoPosition.useScreenPositioning) {
        VantrelLogger::Warn(
            "Audio logo uses screen positioning; linking the logo to a rect will not work");
        return false;
    }
    return s->_audioLogo->LinkLogoToRect(position, std::move(rect), std::move(root));
}

void AdsManager::DisableAdType(AdType adType) {
    // The argument is the set and each kind the flag looked for, so Banner | Rewarded (5) disables
    // those two and All (7) all three. The audio logo and billboard have no flag and are left
    // alone.
    if (has_all(adType, AdType::Banner)) DisableBanner();
    if (has_all(adType, AdType::Rewarded)) DisableRewarded();
    if (has_all(adType, AdType::Interstitial)) DisableInterstitial();
}

void AdsManager::DisableBanner() {
    State* s = state();
    if (!s || !s->_banner) return;
    // Dispose() comes first, so the banner lets go of the services before it is destroyed.
    s->_banner->Dispose();
    s->_banner.reset();
    // Clears one bit and keeps the rest: 7 & ~1 is 6. With the flag gone, CreateBanner skips the
    // kind if the sequence runs again.
    s->_activeAdTypes = AdType(uint8_t(s->_activeAdTypes) & ~uint8_t(AdType::Banner));
}

void AdsManager::DisableInterstitial() {
    State* s = state();
    if (!s || !s->_interstitial) return;
    s->_interstitial->Dispose();
    s->_interstitial.reset();
    s->_activeAdTypes = AdType(uint8_t(s->_activeAdTypes) & ~uint8_t(AdType::Interstitial));
}

void AdsManager::DisableRewarded() {
    State* s = state();
    if (!s || !s->_rewarded) return;
    s->_rewarded->Dispose();
    s->_rewarded.reset();
    s->_activeAdTypes = AdType(uint8_t(s->_activeAdTypes) & ~uint8_t(AdType::Rewarded));
    // Takes off the handler CreateRewarded added, using the same owner and key; left in place, it
    // would go on raising OnRewardedAdLoaded with no rewarded ad to show.
    if (bi::ExternalServices* services = VantrelRuntime::running_services())
        services->mediation->rewarded.loaded.remove(s, loaded_callback_key);
}

}  // namespace Orvella
