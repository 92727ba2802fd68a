// The match meter. Requirements it meets:
// - it reads the paint against the very textures the judgement that started the painting used
//   (PlayerMode::painting_textures) with the judgement's comparison (TextureUtils::measure), so
//   the bar fills to the share the done button would count and turns to `hiddenColor` exactly
//   when that judgement would answer hidden;
// - it never changes a judgement: measure leaves TextureUtils' counters and the log alone, and
//   the textures are only read;
// - it never costs a frame: a reading (about 21 us for a 256 x 256 paint) is taken only while the
//   painting mode is on, only when the paint changed since the last one, and at most once every
//   `interval` seconds of real time (so a standing game shows its last reading).

#include "game/hiding/MatchMeter.h"

#include <string>

#include "game/hiding/PlayerMode.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MatchMeter::on_enabled() {
    // Each painting starts from an empty bar and reads at once.
    reading_ = {};
    measured_ = nullptr;
    next_reading_ = 0;
    show(reading_);
}

void MatchMeter::on_frame() {
    const PlayerMode* mode = PlayerMode::Instance.get();
    if (!mode || !mode->paintingMode) return;
    const JudgedTextures& textures = mode->painting_textures();
    if (!textures.complete()) return;
    const double now = engine().time().realtime_since_startup();
    const bi::Texture2D& paint = *textures.painted;
    if (now < next_reading_ || (&paint == measured_ && paint.version() == measured_version_))
        return;
    next_reading_ = now + interval;
    measured_ = &paint;
    measured_version_ = paint.version();
    reading_ = TextureUtils::measure(*textures.reference, paint, *textures.masks.checkerMask);
    show(reading_);
}

void MatchMeter::show(const TextureMatch& match) {
    if (fill) {
        fill->set_fill_amount(match.counted ? float(match.matched) / float(match.counted) : 0.f);
        fill->color = match.hidden() ? hiddenColor : exposedColor;
    }
    if (label) label->text = std::to_string(match.percent()) + "%";
}

void MatchMeter::reflect(bi::TypeBuilder<MatchMeter>& t) {
    t.field("fill", &MatchMeter::fill);
    t.field("label", &MatchMeter::label);
    t.field("interval", &MatchMeter::interval);
    t.field("exposedColor", &MatchMeter::exposedColor);
    t.field("hiddenColor", &MatchMeter::hiddenColor);
}
