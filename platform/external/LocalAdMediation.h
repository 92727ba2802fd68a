#pragma once
// The ad mediation service played on this machine. It answers its caller as the real one does:
// the start-up finishes on a thread of its own; a load answers after `load_seconds` of real
// time with an ad (at `fill_rate`, drawn from its own seeded numbers so the game's are left
// alone) or with `error_code`; a show puts the test ad overlay over the game, pauses it (time
// scale 0, sound muted) and raises displayed and revenue, then, when the countdown ends or the
// close control is tapped, reward (a rewarded ad whose countdown completed) and hidden. A show
// without a ready ad, or while another shows, fails to display. A banner loads like the others
// when it is created (failing first `banner_load_failures` times) and puts the test banner strip
// on the screen while it is shown and loaded. Every ad event is raised on the main thread, from
// `step`, so a run with a given seed replays exactly.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/external/AdMediation.h"
#include "platform/external/AdStandInSettings.h"

namespace bi {

class Engine;
class TestAdOverlay;
class TestBannerOverlay;

class LocalAdMediation : public AdMediation {
public:
    LocalAdMediation(Engine& engine, AdStandInSettings settings, uint64_t seed);
    ~LocalAdMediation() override;

    void set_sdk_key(const std::string& key) override;
    void initialize() override;
    bool is_initialized() const override;
    void set_has_user_consent(bool consent) override { hasUserConsent = consent; }
    void set_do_not_sell(bool do_not_sell) override { doNotSell = do_not_sell; }
    void set_is_age_restricted_user(bool restricted) override { ageRestricted = restricted; }

    void load(FullscreenKind kind, const std::string& ad_unit_id) override;
    bool is_ready(FullscreenKind kind, const std::string& ad_unit_id) const override;
    void show(FullscreenKind kind, const std::string& ad_unit_id) override;
    void set_local_extra_parameter(FullscreenKind kind, const std::string& ad_unit_id,
                                   const std::string& key, const std::string& value) override;

    void create_banner(const std::string& ad_unit_id, BannerPosition position) override;
    void show_banner(const std::string& ad_unit_id) override;
    void hide_banner(const std::string& ad_unit_id) override;
    void destroy_banner(const std::string& ad_unit_id) override;
    void set_banner_local_extra_parameter(const std::string& ad_unit_id, const std::string& key,
                                          const std::string& value) override;

    // Once a frame on the main thread: waits for a finished start-up thread, answers the loads
    // that are due and runs the showing ad's countdown.
    void step();

    AdStandInSettings& settings() { return settings_; }
    bool showing() const { return bool(showing_); }
    FullscreenKind showing_kind() const {
        return showing_ ? showing_->unit.first : FullscreenKind::interstitial;
    }
    // Closes the showing ad as its close control does.
    void close();
    size_t load_requests() const { return load_requests_; }
    // What the last load of a unit carried, by key.
    std::string local_extra(FullscreenKind kind, const std::string& ad_unit_id,
                            const std::string& key) const;
    std::string banner_local_extra(const std::string& ad_unit_id, const std::string& key) const;
    // How many times banners were created (each starts a load).
    size_t banner_creations() const { return banner_creations_; }
    // The banner's strip, while it is on the screen; nullptr otherwise.
    const TestBannerOverlay* banner_overlay(const std::string& ad_unit_id) const;
    // Whether any banner's strip is on the screen.
    bool banner_on_screen() const;

    bool hasUserConsent = false;
    bool doNotSell = false;
    bool ageRestricted = false;

private:
    using UnitKey = std::pair<FullscreenKind, std::string>;
    struct Unit {
        bool ready = false;
        bool loading = false;
        bool fills = false;
        double answer_at = 0;
        std::map<std::string, std::string> extras;
    };
    struct BannerUnit {
        bool created = false;
        BannerPosition position = BannerPosition::bottom_center;
        bool shown = false;
        bool loading = false;
        bool loaded = false;
        bool fills = false;
        double answer_at = 0;
        std::map<std::string, std::string> extras;
        std::unique_ptr<TestBannerOverlay> overlay;
    };
    struct Showing {
        UnitKey unit;
        double ends_at = 0;
        bool completed = false;
        std::unique_ptr<TestAdOverlay> overlay;
        float time_scale_before = 1;
        bool muted_before = false;
    };

    AdUnitEvents& events(FullscreenKind kind) {
        return kind == FullscreenKind::interstitial ? interstitial : rewarded;
    }
    AdInfo info(const UnitKey& unit, double revenue = 0) const;
    double now() const;
    void end_show();
    void update_countdown();
    // Puts the banner's strip on the screen while it is shown and loaded, and takes it off
    // otherwise.
    void update_strip(BannerUnit& banner);
    void answer_banner_loads();
    // Events raised from `step`, in the order they were made.
    void later(std::function<void()> event) { pending_.push_back(std::move(event)); }

    Engine& engine_;
    AdStandInSettings settings_;
    Random random_;
    std::string sdk_key_;
    std::atomic<bool> initialized_{false};
    std::thread startup_;
    std::map<UnitKey, Unit> units_;
    std::map<std::string, BannerUnit> banners_;
    size_t banner_creations_ = 0;
    std::unique_ptr<Showing> showing_;
    std::vector<std::function<void()>> pending_;
    size_t load_requests_ = 0;
};

}  // namespace bi
