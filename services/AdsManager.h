#pragma once
// The class-wide facade through which the game reaches advertising. It waits for the ad
// mediation service, then creates the ad kinds one after another in the configured order with
// the configured pause after each, answers readiness, shows ads, hands the rewarded ad the
// game's reward, relays the events around fullscreen shows and switches kinds off for good.
// Every call is safe before or without initialisation: it logs and answers false, 0 or nothing.
// Its state lives with the running package (VantrelRuntime), one per engine.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "services/AdType.h"
#include "services/AtomicEvent.h"

namespace bi {
class Camera;
class Canvas;
class RectTransform;
enum class LogoAnchor;
}  // namespace bi

namespace Orvella {

class AudioLogo;
class Banner;
class BillboardAd;
class Interstitial;
class Rewarded;

class AdsManager {
public:
    using RewardCallback = std::function<void()>;

    AdsManager() = delete;

    // The class-wide state, held by the running package.
    struct State {
        AtomicEvent<> OnInitialized;
        AtomicEvent<> OnRewardedAdLoaded;
        bool _isInitializeRequested = false;
        AdType _activeAdTypes = AdType::All;
        std::unique_ptr<Interstitial> _interstitial;
        std::unique_ptr<Rewarded> _rewarded;
        std::unique_ptr<Banner> _banner;
        std::unique_ptr<AudioLogo> _audioLogo;
        std::unique_ptr<BillboardAd> _billboard;
        State();
        ~State();
    };

    static inline std::string US_PRIVACY_STRING;
    static inline bool HAS_USER_CONSENT = false;

    // Events; adding and removing a handler is safe from any thread.
    static AtomicEvent<>& OnInitialized();
    static AtomicEvent<>& OnRewardedAdLoaded();
    static AtomicEvent<>& OnBeforeInterstitial();
    static AtomicEvent<>& OnAfterInterstitial();
    static AtomicEvent<>& OnBeforeRewarded();
    static AtomicEvent<>& OnAfterRewarded();

    static void Initialize(AdType activeAdTypes);
    static void PrepareManager();
    static bool IsAdTypeActive(AdType adType);

    static bool IsInterstitialReady();
    static float GetTimeUntilNextInterstitial();
    static bool ShowInterstitial();
    static bool IsRewardedReady();
    // Shows a rewarded ad and runs `rewardCallback` once when the player has earned the reward;
    // false (and no reward) when no ad was shown.
    static bool ShowRewarded(const RewardCallback& rewardCallback);

    static bool IsBannerDisplayed();
    static bool IsBannerReady();
    // Shows the banner, or, before it exists, asks for it to show the moment it is created.
    static void ShowBanner();
    static void HideBanner();
    static bool ShowAudioLogo();
    static void HideAudioLogo();
    static bool IsAudioLogoReady();
    // Pins the audio logo to `rect` under `root`; false while the ad cannot take the link.
    static bool LinkLogoToRect(bi::LogoAnchor position, bi::Ref<bi::RectTransform> rect,
                               bi::Ref<bi::Canvas> root);

    // Starts the billboard service with `camera` when the creation sequence does not
    // (`initializeBillboardOnLoad` off); true when it was asked to start.
    static bool InitializeBillboard(bi::Camera* camera);
    static void ChangeBillboardCamera(bi::Camera* camera);

    static void DisableAdType(AdType adType);
    static void DisableBanner();
    static void DisableInterstitial();
    static void DisableRewarded();

private:
    static State* state();
    static bi::Sequence InitializeAdTypes();
    static void StartCreation();
    static bool CreateBanner();
    static bool CreateInterstitial();
    static bool CreateRewarded();
    static bool CreateAudioLogo();
    static void CreateBillboard(bi::Camera* camera);
    static void InternalLoadedCallback(const std::string& adUnitId);
    // The audio-logo ad, or nullptr with the line saying `operation` found none.
    static AudioLogo* audio_logo(std::string_view operation);
};

}  // namespace Orvella
