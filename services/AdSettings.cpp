/*
 * Tells whether header bidding is configured for a single ad kind, from the AOS_ identifiers;
 * combined flags such as AdType::All give false.
 */
#include "services/AdSettings.h"

namespace Orvella {

bool AdSettings::HasHeaderBiddingKey(AdType type) const {
    if (AOS_HB_AppID.empty()) return false;
    switch (type) {
        case AdType::Banner:
            return !AOS_HB_BN_SlotID.empty();
        case AdType::Interstitial:
            return !AOS_HB_IS_SlotID.empty();
        case AdType::Rewarded:
            return !AOS_HB_RV_SlotID.empty();
        default:
            return false;
    }
}

}  // namespace Orvella
