/*
 * Plays ad loads, shows and banners as small state machines advanced once a frame by step. load
 * and create_banner decide at once whether the request will fill and note when the answer is due;
 * step finds the due answers, updates the unit and queues its events with later. show and close
 * queue theirs too, so the handlers run together at the end of step. The exception is the
 * initialized event, raised on the start-up thread, which step joins before anything else.
 */
#include "platform/external/LocalAdMediation.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/external/TestAdOverlay.h"
#include "platform/external/TestBannerOverlay.h"

namespace bi {

namespace {
constexpr const char* network = "Local test network";
constexpr double interstitial_revenue = 0.012;
constexpr double rewarded_revenue = 0.025;
}  // namespace

LocalAdMediation::LocalAdMediation(Engine& engine, AdStandInSettings settings, uint64_t seed)
    : engine_(engine), settings_(settings), random_(seed) {}

// A std::thread destroyed while joinable ends the program, and the thread uses this object.
LocalAdMediation::~LocalAdMediation() {
    if (startup_.joinable()) startup_.join();
}

void LocalAdMediation::create_banner(const std::string& ad_unit_id, BannerPosition position) {
    if (!initialized_ || ad_unit_id.empty()) return;
    // Creating again reuses the entry, so extras and the shown flag set before are kept while the
    // load starts over.
    BannerUnit& banner = banners_[ad_unit_id];
    ++banner_creations_;
    banner.created = true;
    banner.position = position;
    banner.loading = true;
    banner.loaded = false;
    // The count already includes this creation: with banner_load_failures at 2, creations 1 and 2
    // fail and the third goes by the fill rate.
    const bool forced_failure = banner_creations_ <= size_t(settings_.banner_load_failures);
    // A random number is drawn only for a rate between 0 and 1, so forced failures and the fixed
    // rates leave the sequence untouched.
    banner.fills =
        !forced_failure && (settings_.fill_rate >= 1 ||
                            (settings_.fill_rate > 0 && random_.value() < settings_.fill_rate));
    banner.answer_at = now() + settings_.load_seconds;
    update_strip(banner);
}

void LocalAdMediation::show_banner(const std::string& ad_unit_id) {
    const auto it = banners_.find(ad_unit_id);
    if (it == banners_.end() || !it->second.created) return;
    it->second.shown = true;
    update_strip(it->second);
}

void LocalAdMediation::hide_banner(const std::string& ad_unit_id) {
    const auto it = banners_.find(ad_unit_id);
    if (it == banners_.end()) return;
    it->second.shown = false;
    update_strip(it->second);
}

void LocalAdMediation::destroy_banner(const std::string& ad_unit_id) {
    // The strip, the extras and a load still waiting go with the entry; events already queued are
    // still raised.
    banners_.erase(ad_unit_id);
}

void LocalAdMediation::set_banner_local_extra_parameter(const std::string& ad_unit_id,
                                                        const std::string& key,
                                                        const std::string& value) {
    // This may make the entry before create_banner does; created stays false, so show_banner still
    // ignores it.
    banners_[ad_unit_id].extras[key] = value;
}

std::string LocalAdMediation::banner_local_extra(const std::string& ad_unit_id,
                                                 const std::string& key) const {
    const auto it = banners_.find(ad_unit_id);
    if (it == banners_.end()) return {};
    const auto extra = it->second.extras.find(key);
    return extra == it->second.extras.end() ? std::string() : extra->second;
}

const TestBannerOverlay* LocalAdMediation::banner_overlay(const std::string& ad_unit_id) const {
    const auto it = banners_.find(ad_unit_id);
    return it == banners_.end() ? nullptr : it->second.overlay.get();
}

bool LocalAdMediation::banner_on_screen() const {
    return std::any_of(banners_.begin(), banners_.end(),
                       [](const auto& entry) { return bool(entry.second.overlay); });
}

void LocalAdMediation::update_strip(BannerUnit& banner) {
    if (!banner.shown || !banner.loaded)
        banner.overlay.reset();
    else if (!banner.overlay)
        banner.overlay = std::make_unique<TestBannerOverlay>(engine_, banner.position);
}

// The unit id is copied into each event, because a handler may destroy the banner before the event
// runs.
void LocalAdMediation::answer_banner_loads() {
    for (auto& [id, unit] : banners_) {
        if (!unit.loading || now() + Time::schedule_tolerance < unit.answer_at) continue;
        unit.loading = false;
        unit.loaded = unit.fills;
        update_strip(unit);
        if (unit.fills)
            later([this, unit_id = id] {
                banner.loaded.raise(unit_id, AdInfo{unit_id, network, "", 0, "BANNER"});
            });
        else
            later([this, unit_id = id, code = settings_.error_code] {
                banner.loadFailed.raise(unit_id, AdError{code, "No fill"});
            });
    }
}

void LocalAdMediation::set_sdk_key(const std::string& key) {
    sdk_key_ = key;
}

void LocalAdMediation::initialize() {
    if (sdk_key_.empty()) {
        engine_.log().warning("ad mediation: no SDK key was given; the service does not start");
        return;
    }
    // A joinable thread means a start-up is under way or not yet joined by step; assigning over it
    // would end the program.
    if (initialized_ || startup_.joinable()) return;
    startup_ = std::thread([this] {
        // Set before the event, so a handler already finds is_initialized true.
        initialized_ = true;
        initialized.raise(MediationConfiguration{"ZZ", true});
    });
}

bool LocalAdMediation::is_initialized() const {
    return initialized_;
}

// Real time, because show sets the time scale to 0 and the countdown must go on.
double LocalAdMediation::now() const {
    return engine_.time().realtime_since_startup();
}

AdInfo LocalAdMediation::info(const UnitKey& unit, double revenue) const {
    return AdInfo{unit.second, network, "", revenue,
                  unit.first == FullscreenKind::interstitial ? "INTER" : "REWARDED"};
}

void LocalAdMediation::load(FullscreenKind kind, const std::string& ad_unit_id) {
    if (!initialized_ || ad_unit_id.empty()) return;
    Unit& unit = units_[{kind, ad_unit_id}];
    // A unit holds one ad at most: a load while one is pending or ready is dropped and not
    // counted.
    if (unit.loading || unit.ready) return;
    ++load_requests_;
    unit.loading = true;
    unit.fills = settings_.fill_rate >= 1 ||
                 (settings_.fill_rate > 0 && random_.value() < settings_.fill_rate);
    unit.answer_at = now() + settings_.load_seconds;
}

bool LocalAdMediation::is_ready(FullscreenKind kind, const std::string& ad_unit_id) const {
    const auto it = units_.find({kind, ad_unit_id});
    return it != units_.end() && it->second.ready;
}

void LocalAdMediation::set_local_extra_parameter(FullscreenKind kind, const std::string& ad_unit_id,
                                                 const std::string& key, const std::string& value) {
    units_[{kind, ad_unit_id}].extras[key] = value;
}

std::string LocalAdMediation::local_extra(FullscreenKind kind, const std::string& ad_unit_id,
                                          const std::string& key) const {
    const auto it = units_.find({kind, ad_unit_id});
    if (it == units_.end()) return {};
    const auto extra = it->second.extras.find(key);
    return extra == it->second.extras.end() ? std::string() : extra->second;
}

void LocalAdMediation::show(FullscreenKind kind, const std::string& ad_unit_id) {
    const UnitKey key{kind, ad_unit_id};
    const auto it = units_.find(key);
    if (showing_ || it == units_.end() || !it->second.ready) {
        const AdError error{-23,
                            showing_ ? "another ad is showing" : "no ad is loaded for this unit"};
        // The failure is queued, not raised inside show, so the caller has returned before its
        // handler runs.
        later([this, key, error] {
            events(key.first).displayFailed.raise(key.second, error, info(key));
        });
        return;
    }
    // One load serves one show; the unit must then be loaded again.
    it->second.ready = false;
    const bool rewarded_ad = kind == FullscreenKind::rewarded;
    auto show = std::make_unique<Showing>();
    show->unit = key;
    show->ends_at =
        now() + (rewarded_ad ? settings_.rewarded_seconds : settings_.interstitial_seconds);
    // The time scale and the mute state are each saved before being changed, so end_show can put
    // back a game that was already slowed or muted.
    show->time_scale_before = engine_.time().time_scale();
    engine_.time().set_time_scale(0);
    if (auto* audio = engine_.system<AudioSystem>()) {
        show->muted_before = audio->muted();
        audio->set_muted(true);
    }
    show->overlay = std::make_unique<TestAdOverlay>(
        engine_, rewarded_ad ? "Rewarded video" : "Interstitial", [this] { close(); });
    showing_ = std::move(show);
    const double revenue = rewarded_ad ? rewarded_revenue : interstitial_revenue;
    update_countdown();
    later([this, key, revenue] {
        events(key.first).displayed.raise(key.second, info(key));
        events(key.first).revenuePaid.raise(key.second, info(key, revenue));
    });
}

void LocalAdMediation::update_countdown() {
    // Rounds up to whole seconds: 4.2 s left shows 5, given a tolerance below 0.2. Taking the
    // tolerance off first keeps a remainder barely over 4 from showing 5.
    const int seconds = int(std::ceil(showing_->ends_at - now() - Time::schedule_tolerance));
    showing_->overlay->set_countdown(
        (showing_->unit.first == FullscreenKind::rewarded ? "Reward in " : "Closes in ") +
        std::to_string(seconds) + " s");
}

void LocalAdMediation::close() {
    if (!showing_) return;
    // Copied out here because end_show destroys showing_. An early close leaves completed false,
    // so a rewarded ad then raises hidden without a reward.
    const UnitKey key = showing_->unit;
    const bool pays = key.first == FullscreenKind::rewarded && showing_->completed;
    end_show();
    later([this, key, pays] {
        if (pays) events(key.first).rewardReceived.raise(key.second, info(key));
        events(key.first).hidden.raise(key.second, info(key));
    });
}

void LocalAdMediation::end_show() {
    engine_.time().set_time_scale(showing_->time_scale_before);
    if (auto* audio = engine_.system<AudioSystem>()) audio->set_muted(showing_->muted_before);
    showing_.reset();
}

void LocalAdMediation::step() {
    // The start-up thread has always finished by the next frame, so its callback's work lands
    // in the same frame on every run.
    if (startup_.joinable()) startup_.join();

    // Answers in unit order, so that two loads due in one frame always answer alike.
    for (auto& [key, unit] : units_) {
        // An answer due within the tolerance counts as due, so rounding in the clock does not hold
        // it back a frame.
        if (!unit.loading || now() + Time::schedule_tolerance < unit.answer_at) continue;
        unit.loading = false;
        unit.ready = unit.fills;
        const UnitKey k = key;
        if (unit.fills)
            later([this, k] { events(k.first).loaded.raise(k.second, info(k)); });
        else
            later([this, k, code = settings_.error_code] {
                events(k.first).loadFailed.raise(k.second, AdError{code, "No fill"});
            });
    }
    answer_banner_loads();

    // Runs before the queue is emptied, so an ad whose countdown ends in this frame has its
    // closing events raised in this frame too.
    if (showing_) {
        if (showing_->ends_at - now() <= Time::schedule_tolerance) {
            showing_->completed = true;
            close();
        } else {
            update_countdown();
        }
    }

    // Handlers may load or show again; what they cause waits for the next frame.
    auto events_now = std::move(pending_);
    // A moved-from vector has no promised contents, so it is cleared before handlers queue into
    // it.
    pending_.clear();
    for (auto& event : events_now) event();
}

}  // namespace bi
