#pragma once
// The audio-logo ad service played on this machine. A start-up answers after
// `audio_logo_init_seconds` of stepped real time, finished or, with `audio_logo_init_error` set,
// failed with that code (an empty API key fails at once). A unit loads an ad after
// `load_seconds` (at `audio_logo_fill_rate`, from numbers of its own; a load without fill tries
// again). A shown logo is drawn over the game (the "AudioLogo" canvas, kept across scene loads)
// at its screen anchor or over the linked rectangle while that exists, plays its sonic logo and
// closes itself after `audio_logo_seconds`, not counting time the application spends paused.
// Every event is raised on the main thread, from `step`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/external/AdStandInSettings.h"
#include "platform/external/AudioLogoService.h"
#include "platform/ui/Rect.h"

namespace bi {

class Engine;

class LocalAudioLogo : public AudioLogoService {
public:
    static constexpr const char* overlay_name = "AudioLogo";
    static constexpr const char* dispatcher_name = "AudioLogoMainThreadDispatcher";
    static constexpr const char* logo_picture = "textures/ads/audio_logo.png";
    static constexpr const char* logo_sound = "sounds/audio_logo.wav";
    static constexpr double revenue_per_mille = 0.5;

    LocalAudioLogo(Engine& engine, AdStandInSettings settings, uint64_t seed);
    ~LocalAudioLogo() override;

    void initialize(const std::string& api_key, const std::string& store_id) override;
    bool is_initialized() const override { return initialized_; }
    std::unique_ptr<AudioLogoAdUnit> create_audio_logo_unit() override;
    void set_gdpr_consent(bool consent, const std::string& consent_string) override;
    void set_do_not_sell(bool do_not_sell, const std::string& privacy_string) override;
    void set_child_directed(bool child_directed) override { childDirected = child_directed; }
    void on_application_pause(bool paused) override;
    GameObject& main_thread_object() override;

    // Once a frame on the main thread: answers a due start-up and the units' loads, moves a
    // shown logo with its rectangle and closes it when its time is up.
    void step();

    AdStandInSettings& settings() { return settings_; }
    bool showing() const;
    // Where the shown logo is drawn, in screen pixels; an empty rectangle while none shows.
    Rect logo_rect() const;
    bool linked() const;  // the shown logo follows a live linked rectangle
    int initializations() const { return initializations_; }

    bool gdprConsent = false;
    std::string consentString;
    bool doNotSell = false;
    std::string privacyString;
    bool childDirected = false;
    bool paused = false;

private:
    class Unit;
    friend class Unit;

    double now() const;
    void later(std::function<void()> event) { pending_.push_back(std::move(event)); }

    Engine& engine_;
    AdStandInSettings settings_;
    Random random_;
    bool initialized_ = false;
    bool initializing_ = false;
    double answer_at_ = 0;
    int initializations_ = 0;
    std::vector<Unit*> units_;
    Ref<GameObject> dispatcher_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace bi
