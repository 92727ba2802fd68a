#pragma once
// The match meter of the painting screen: while the painting mode is on it shows how close the
// character's paint is to its spot's mask, as a filled bar and a percentage label. The reading is
// the judgement's own comparison (TextureUtils::measure) of the paint against the textures of the
// judgement that started the painting; it only reads, so the judgement, its counters and its
// log line stay as they are. A reading is taken when the paint changed, at most once every
// `interval` seconds of real time, and never while painting is off.

#include <cstdint>

#include "game/hiding/TextureUtils.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bi {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class MatchMeter : public bi::Component {
public:
    bi::Ref<bi::Image> fill;  // a filled image: its fill amount is the matched share
    bi::Ref<bi::Text> label;  // "{0}%"
    float interval = 0.25f;   // seconds between readings
    // The bar's colour while the paint would still be judged not hidden, and once it would pass.
    bi::Color exposedColor{1, 0.62f, 0.11f, 1};
    bi::Color hiddenColor{0.18f, 0.75f, 0.42f, 1};

    // The last reading (all zero before the first one of a painting).
    const TextureMatch& reading() const { return reading_; }

    void on_enabled() override;
    void on_frame() override;

    static void reflect(bi::TypeBuilder<MatchMeter>& t);

private:
    void show(const TextureMatch& match);

    TextureMatch reading_;
    const bi::Texture2D* measured_ = nullptr;  // the paint of the last reading, and its version
    uint64_t measured_version_ = 0;
    double next_reading_ = 0;
};
