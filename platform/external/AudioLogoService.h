#pragma once
// The audio-logo ad service as its callers see it: a start-up with an API key and a store id
// whose finish or failure is raised on the main thread, consent setters, the application's pause
// state, and ad units that play a short sonic logo with a small logo on the screen. A unit's
// logo sits at a screen anchor with an offset, or over an interface rectangle it was linked to;
// each shown logo raises an impression with its revenue in the service's unit (per thousand).

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace bi {

class Canvas;
class GameObject;
class RectTransform;

// Where on the screen (or in a linked rectangle) the logo sits.
enum class LogoAnchor {
    top_left,
    top_center,
    top_right,
    middle_left,
    middle_center,
    middle_right,
    bottom_left,
    bottom_center,
    bottom_right,
};

template <class E>
struct EnumNames;
template <>
struct EnumNames<LogoAnchor> {
    static constexpr const char* const names[] = {"topLeft",    "topCenter",    "topRight",
                                                  "middleLeft", "middleCenter", "middleRight",
                                                  "bottomLeft", "bottomCenter", "bottomRight"};
    static constexpr size_t count = std::size(names);
};

struct AudioLogoError {
    int code = 0;
    std::string message;
};

struct AudioLogoImpression {
    double revenue = 0;  // in the service's unit: per thousand impressions
    std::string placementId;
    std::string adUnitType;  // the unit type's name, e.g. "AUDIO_LOGO"
};

class AudioLogoAdUnit {
public:
    virtual ~AudioLogoAdUnit() = default;

    // Raised on the main thread once per logo shown.
    Event<const AudioLogoImpression&> impression;

    // The screen place of the logo: `anchor` of the screen, moved by (x, y) points inward, `size`
    // points wide and high (a point is a pixel of a 540 x 960 screen, scaled with the screen).
    virtual void set_logo(LogoAnchor anchor, int offset_x, int offset_y, int size) = 0;
    // Places the logo at `position` of `rect`'s drawn rectangle instead; with `flexible_size`
    // the logo is sized to fit the rectangle. The link lasts while the rectangle exists.
    virtual void link_logo_to_rect(LogoAnchor position, Ref<RectTransform> rect, Ref<Canvas> root,
                                   bool flexible_size) = 0;
    virtual bool is_ad_available() const = 0;
    virtual void show() = 0;
    virtual void close() = 0;
    // Lets go of the ad: nothing shows or loads from now on.
    virtual void dispose() = 0;
};

class AudioLogoService {
public:
    virtual ~AudioLogoService() = default;

    // Raised on the main thread when a start-up has finished or failed; handlers run in the
    // order they were added.
    Event<> initializationFinished;
    Event<const AudioLogoError&> initializationFailed;

    virtual void initialize(const std::string& api_key, const std::string& store_id) = 0;
    virtual bool is_initialized() const = 0;
    // A unit of the audio-logo type; it starts loading its first ad at once.
    virtual std::unique_ptr<AudioLogoAdUnit> create_audio_logo_unit() = 0;

    virtual void set_gdpr_consent(bool consent, const std::string& consent_string) = 0;
    virtual void set_do_not_sell(bool do_not_sell, const std::string& privacy_string) = 0;
    virtual void set_child_directed(bool child_directed) = 0;
    // The application went to the background (true) or came back (false).
    virtual void on_application_pause(bool paused) = 0;

    // The object on which the service runs its main-thread work, kept across scene loads; made
    // on first use.
    virtual GameObject& main_thread_object() = 0;
};

}  // namespace bi
