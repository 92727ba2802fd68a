#pragma once
// The banner of the ad mediation service at the configured screen position, with a pre-bid of
// the header-bidding service first when its banner slot is configured. A banner that fails to
// load is created again at once. Shown on request, or the moment it is created when
// `showBannerOnLoad` says so; a show before it exists creates it first.

#include <string>

#include "platform/external/AdMediation.h"
#include "services/AdTypeBase.h"

namespace Orvella {

class Banner : public AdTypeBase {
public:
    Banner();
    ~Banner() override;

    bool IsReady() const override { return true; }
    bool Show() override;
    void Hide();
    bool IsDisplayed() const { return _isBannerDisplayed; }
    void Dispose() override;

private:
    static std::string _adUnitID();
    void LoadHeaderBiddingBanner();
    void CreateMediationBanner();
    void OnAdLoadFailed(const std::string& adUnitId, const bi::AdError& errorInfo);

    bool _isBannerDisplayed = false;
    bool _isBannerCreated = false;
    bool disposed_ = false;
};

}  // namespace Orvella
