/*
 * Simulates an audio-logo ad service whose units load, show and close by the engine's real-time
 * clock. The frame loop drives it through the service's step, which settles a due start-up, steps
 * the registered units and then raises the events queued with later. A unit goes from loading to
 * ready to shown and, once closed, back to loading. The service and its units hold plain pointers
 * to each other, so whichever is destroyed first has to cut the link. Logo places are worked out
 * in screen pixels and turned into canvas units last.
 */
#include "platform/external/LocalAudioLogo.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/external/OverlayElements.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bi {

namespace {

constexpr glm::vec2 point_screen{540, 960};
constexpr int empty_key_error = 401;
constexpr const char* placement = "local_audio_logo";
constexpr const char* unit_type = "AUDIO_LOGO";

// An anchor's place as fractions: x from the left, y from the top.
glm::vec2 fractions(LogoAnchor anchor) {
    // Anchors count row by row, three to a row: index 5 gives 5 % 3 = 2 and 5 / 3 = 1, so (1,
    // 0.5), the right edge at half height.
    const int index = int(anchor);
    return {float(index % 3) * 0.5f, float(index / 3) * 0.5f};
}

// Logo sizes and offsets are given in points of a 540 by 960 screen. The overlay canvas uses the
// same reference resolution.
float points_to_pixels(const Engine& engine) {
    return Canvas::scale_for(UiSystem::screen_size_of(engine), point_screen, 0.5f);
}

}  // namespace

// The caller owns the unit; the service only lists it in units_ from construction until dispose. A
// null service_ marks a unit that is disposed or has outlived its service, and such a unit can no
// longer load or show.
class LocalAudioLogo::Unit : public AudioLogoAdUnit {
public:
    explicit Unit(LocalAudioLogo& service) : service_(&service) { service.units_.push_back(this); }
    ~Unit() override { dispose(); }

    void set_logo(LogoAnchor anchor, int offset_x, int offset_y, int size) override {
        anchor_ = anchor;
        offset_ = {float(offset_x), float(offset_y)};
        size_ = float(std::max(size, 1));
    }

    void link_logo_to_rect(LogoAnchor position, Ref<RectTransform> rect, Ref<Canvas> root,
                           bool flexible_size) override {
        if (!service_) return;
        // A refused link leaves an earlier link as it was.
        if (!rect || !root) {
            service_->engine_.log().warning(
                "audio logo: the logo cannot be linked to a rectangle without an interface root; "
                "it stays at its screen place");
            return;
        }
        link_position_ = position;
        link_ = std::move(rect);
        flexible_ = flexible_size;
    }

    bool is_ad_available() const override { return service_ && ready_ && !shown_; }

    void show() override {
        if (!is_ad_available()) {
            if (service_) service_->engine_.log().info("audio logo: no ad to show");
            return;
        }
        ready_ = false;
        shown_ = true;
        shown_for_ = 0;
        last_step_ = service_->now();
        open_overlay();
        // The event runs in a later part of the service's step, when the unit may be gone. alive_
        // dies with the unit, so the expired weak pointer is checked before any member is touched.
        service_->later([alive = std::weak_ptr<bool>(alive_), this] {
            if (alive.expired()) return;
            impression.raise(
                AudioLogoImpression{LocalAudioLogo::revenue_per_mille, placement, unit_type});
        });
    }

    void close() override {
        // The overlay may already have been destroyed elsewhere, so it is reached through its Ref.
        // Closing twice, or closing a unit that never showed, does nothing more.
        if (GameObject* overlay = overlay_.get()) overlay->scene().destroy(*overlay);
        overlay_.reset();
        shown_ = false;
    }

    void dispose() override {
        close();
        if (!service_) return;
        // Leaves the service's list before dropping the pointer. A second dispose, such as the
        // destructor's after an explicit one, stops at the check above.
        std::erase(service_->units_, this);
        service_ = nullptr;
    }

    void forget_service() { service_ = nullptr; }

    void step() {
        const double now = service_->now();
        // A load without fill leaves ready_ false, so the check below starts the next load in the
        // same step.
        if (loading_ && now + Time::schedule_tolerance >= answer_at_) {
            loading_ = false;
            ready_ = fills_;
        }
        if (!ready_ && !loading_ && !shown_) start_load(now);
        if (!shown_) return;
        if (!overlay_) {  // taken down by someone else
            shown_ = false;
            return;
        }
        // last_step_ moves on during a pause too, so paused frames add nothing. Shown at 10, a
        // step at 11 adds 1; paused steps up to 14 add 0; the first step after resuming, at 14.1,
        // adds only 0.1.
        if (!service_->paused) shown_for_ += now - last_step_;
        last_step_ = now;
        if (shown_for_ + Time::schedule_tolerance >= service_->settings_.audio_logo_seconds)
            close();
        else
            place();
    }

    // Only the sound ends here; the overlay stays up and its remaining time is kept.
    void pause_sound() {
        if (GameObject* overlay = overlay_.get())
            if (auto* source = overlay->get_component<AudioSource>()) source->stop();
    }

    // shown_ stays set until the next step when something else destroys the overlay, so both are
    // tested.
    bool showing() const { return shown_ && overlay_; }
    bool linked() const { return showing() && link_; }

    // Returns the logo's square in screen pixels, with y growing upward from the bottom. It reads
    // service_ unchecked, so it may only be called on a unit still attached to its service. A
    // linked rectangle that has been destroyed falls back to the screen anchor.
    Rect placement_now() const {
        const Engine& engine = service_->engine_;
        const float scale = points_to_pixels(engine);
        if (const RectTransform* rect = link_.get()) {
            const Rect area = rect->screen_rect();
            const float side = flexible_ ? std::min(area.size().x, area.size().y) : size_ * scale;
            glm::vec2 f = fractions(link_position_);
            // Fractions count from the top, while the rectangle's y grows upward. A flexible logo
            // centred in an area from (100, 200) to (300, 300) has side 100 and its lower-left
            // corner at (150, 200).
            f.y = 1 - f.y;
            const glm::vec2 min = area.min + f * (area.size() - glm::vec2(side));
            return {min, min + glm::vec2(side)};
        }
        const glm::vec2 screen = UiSystem::screen_size_of(engine);
        const float side = size_ * scale;
        const glm::vec2 f = fractions(anchor_);
        // Offsets point inward from the edge the logo sits at (down and right in the middle).
        const glm::vec2 inward{f.x == 1 ? -1.f : 1.f, f.y == 1 ? -1.f : 1.f};
        // With fractions (0, 0), offset (0, 150), size 64 and scale 1 on a 540 by 960 screen, this
        // gives (0, 150) from the top left. The lower edge is then at 960 - 150 - 64 = 746.
        const glm::vec2 from_top_left = f * (screen - glm::vec2(side)) + inward * offset_ * scale;
        const glm::vec2 min{from_top_left.x, screen.y - from_top_left.y - side};
        return {min, min + glm::vec2(side)};
    }

private:
    void start_load(double now) {
        // Until the service has started this returns without setting loading_, so step asks again
        // each frame.
        if (!service_->initialized_) return;
        const float fill_rate = service_->settings_.audio_logo_fill_rate;
        loading_ = true;
        // The outcome is drawn when the load starts and revealed when it is due. Rates of 1 or
        // more, and of 0 or less, draw no random number. At rate 0.5 a draw of 0.3 fills and 0.7
        // does not.
        fills_ = fill_rate >= 1 || (fill_rate > 0 && service_->random_.value() < fill_rate);
        answer_at_ = now + service_->settings_.load_seconds;
    }

    void open_overlay() {
        Engine& engine = service_->engine_;
        std::string why;
        const auto picture = engine.assets().load<Texture2D>(LocalAudioLogo::logo_picture, why);
        // Missing assets do not stop the ad: without a picture the logo is a plain tinted square,
        // without a sound it is silent.
        if (!picture) engine.log().warning("audio logo: no logo picture: " + why);
        const auto sound = engine.assets().load<AudioClip>(LocalAudioLogo::logo_sound, why);
        if (!sound) engine.log().warning("audio logo: no logo sound: " + why);

        GameObject& root = engine.scene().create(LocalAudioLogo::overlay_name);
        root.set_active(false);  // its sound starts once the whole overlay stands
        root.set_layer(ui_layer);
        auto& canvas = root.add_component<Canvas>();
        canvas.sort_order = audio_logo_sort_order;
        canvas.reference_resolution = point_screen;
        root.keep_across_loads();
        GameObject& logo = overlay_element(engine, "Logo", root, {0, 0}, {0, 0});
        logo_ = logo.get_component<RectTransform>();
        // With anchors and pivot all at (0, 0), anchored_position is the logo's lower-left corner,
        // which is what place writes.
        logo_->pivot = {0, 0};
        auto& image = logo.add_component<Image>();
        image.sprite = picture;
        image.raycast_target = false;
        if (!picture) image.color = {0.55f, 0.27f, 0.95f, 1};
        if (sound) {
            auto& source = root.add_component<AudioSource>();
            source.clip = sound;
            source.play_on_awake = true;
        }
        // place returns early without overlay_, so this comes first. The logo has no size until it
        // is placed, hence the placing before activation.
        overlay_ = &root;
        place();
        root.set_active(true);
    }

    void place() {
        const GameObject* overlay = overlay_.get();
        RectTransform* logo = logo_.get();
        if (!overlay || !logo) return;
        const auto* canvas = overlay->get_component<Canvas>();
        const float scale = canvas ? canvas->scale_factor() : 1;
        const Rect at = placement_now();
        // Pixels to canvas units: at scale 2, a corner at x = 300 becomes 150.
        logo->anchored_position = at.min / scale;
        logo->size_delta = at.size() / scale;
    }

    LocalAudioLogo* service_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    LogoAnchor anchor_ = LogoAnchor::top_left;
    glm::vec2 offset_{0, 150};
    float size_ = 64;
    LogoAnchor link_position_ = LogoAnchor::middle_center;
    Ref<RectTransform> link_;
    bool flexible_ = false;
    bool loading_ = false;
    bool fills_ = false;
    bool ready_ = false;
    bool shown_ = false;
    double answer_at_ = 0;
    double shown_for_ = 0;
    double last_step_ = 0;
    Ref<GameObject> overlay_;
    Ref<RectTransform> logo_;
};

LocalAudioLogo::LocalAudioLogo(Engine& engine, AdStandInSettings settings, uint64_t seed)
    : engine_(engine), settings_(settings), random_(seed) {}

LocalAudioLogo::~LocalAudioLogo() {
    // Units may outlive the service; clearing their pointers keeps their later dispose from
    // reaching into it.
    for (Unit* unit : units_) unit->forget_service();
}

double LocalAudioLogo::now() const {
    return engine_.time().realtime_since_startup();
}

void LocalAudioLogo::initialize(const std::string& api_key, const std::string&) {
    // Calls during or after a successful start are ignored and not counted. A failed start sets
    // neither flag, so it can be tried again.
    if (initialized_ || initializing_) return;
    ++initializations_;
    if (api_key.empty()) {
        // Even this failure waits for step, so handlers added just after the call still hear it.
        later([this] {
            initializationFailed.raise(AudioLogoError{empty_key_error, "the API key is empty"});
        });
        return;
    }
    initializing_ = true;
    answer_at_ = now() + settings_.audio_logo_init_seconds;
}

std::unique_ptr<AudioLogoAdUnit> LocalAudioLogo::create_audio_logo_unit() {
    return std::make_unique<Unit>(*this);
}

void LocalAudioLogo::set_gdpr_consent(bool consent, const std::string& consent_string) {
    gdprConsent = consent;
    consentString = consent_string;
}

void LocalAudioLogo::set_do_not_sell(bool do_not_sell, const std::string& privacy_string) {
    doNotSell = do_not_sell;
    privacyString = privacy_string;
}

void LocalAudioLogo::on_application_pause(bool pause) {
    paused = pause;
    if (pause)
        for (Unit* unit : units_) unit->pause_sound();
}

GameObject& LocalAudioLogo::main_thread_object() {
    // Created on first use, and again if the earlier object has been destroyed.
    if (GameObject* object = dispatcher_.get()) return *object;
    GameObject& object = engine_.scene().create(dispatcher_name);
    object.keep_across_loads();
    dispatcher_ = &object;
    return object;
}

bool LocalAudioLogo::showing() const {
    return std::any_of(units_.begin(), units_.end(), [](const Unit* u) { return u->showing(); });
}

bool LocalAudioLogo::linked() const {
    return std::any_of(units_.begin(), units_.end(), [](const Unit* u) { return u->linked(); });
}

Rect LocalAudioLogo::logo_rect() const {
    // With several logos showing, the unit created first wins.
    for (const Unit* unit : units_)
        if (unit->showing()) return unit->placement_now();
    return {};
}

void LocalAudioLogo::step() {
    // Settled before the units step, so they can begin loading in the same frame. After a refusal
    // initialized_ stays false and no unit loads.
    if (initializing_ && now() + Time::schedule_tolerance >= answer_at_) {
        initializing_ = false;
        if (const int code = settings_.audio_logo_init_error) {
            later([this, code] {
                initializationFailed.raise(
                    AudioLogoError{code, "the service refused the start-up"});
            });
        } else {
            initialized_ = true;
            later([this] { initializationFinished.raise(); });
        }
    }
    // Events are raised only after this loop, because a handler that creates or disposes a unit
    // changes units_ and would invalidate the iteration.
    for (Unit* unit : units_) unit->step();

    // Handlers may create, show or dispose units; what they cause waits for the next frame.
    auto events_now = std::move(pending_);
    // A moved-from vector has an unspecified content, so it is emptied before handlers add to it.
    pending_.clear();
    for (auto& event : events_now) event();
}

}  // namespace bi
