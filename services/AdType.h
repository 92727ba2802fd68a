#pragma once
// The kinds of ad as flags, so that several can be named at once (All = every kind).

#include <cstdint>

namespace Orvella {

enum class AdType : uint8_t { Banner = 1, Interstitial = 2, Rewarded = 4, All = 7 };

constexpr AdType operator|(AdType a, AdType b) {
    return AdType(uint8_t(a) | uint8_t(b));
}
constexpr AdType operator&(AdType a, AdType b) {
    return AdType(uint8_t(a) & uint8_t(b));
}
// Every bit of `flags` is set in `set`.
constexpr bool has_all(AdType set, AdType flags) {
    return (set & flags) == flags;
}

}  // namespace Orvella
