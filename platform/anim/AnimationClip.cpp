// Clip tracks: keys as [time, x, y, z], read and checked with the engine's field codecs so a bad
// key is reported at its JSON pointer; sampling is a binary search and one linear step.

#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"

namespace bi {

// Lets the key vectors of a track be read as arrays of four numbers: [0.5, 0, 90, 0] becomes time
// 0.5 and value (0, 90, 0). The shape is checked in full before the conversions, so a wrong
// element ends in a message at its place and `out` stays untouched.
template <>
struct FieldCodec<Keyframe> : ValueCopy<Keyframe> {
    static bool read(const Json& j, Keyframe& out, ReadContext& ctx) {
        if (!j.is_array() || j.size() != 4 ||
            !std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); }))
            return ctx.fail("expected a key [time, x, y, z]");
        out.time = j[0].get<float>();
        out.value = {j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        return true;
    }
};

glm::vec3 sample_keys(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty()) return glm::vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The two returns above leave t strictly between the first and last times, so `next` is
    // neither the first key nor the end and `next - 1` exists. With two keys at the same time the
    // later one becomes `prev`, which gives a jump: for times 0, 1, 1, 2 the value switches at t =
    // 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    // For keys at 1 s and 3 s, t = 1.5 lies (1.5 - 1) / 2 = 0.25 of the way.
    return span > 0 ? glm::mix(prev->value, next->value, (t - prev->time) / span) : next->value;
}

// Empty channels leave their part of the pose alone, so the caller fills `poses` beforehand. Each
// track's target must already be a valid index into it; the initial -1 is not.
void AnimationClip::sample(float seconds, std::vector<LocalPose>& poses) const {
    const float t = std::clamp(seconds, 0.f, length);
    for (const ClipTrack& track : tracks) {
        LocalPose& pose = poses[size_t(track.target)];
        if (!track.position.empty()) pose.position = sample_keys(track.position, t);
        if (!track.rotation.empty()) pose.rotation = euler_degrees(sample_keys(track.rotation, t));
        if (!track.scale.empty()) pose.scale = sample_keys(track.scale, t);
    }
}

namespace {

// Equal neighbouring times pass, since only a step back is refused. `last` is only ever raised, so
// one variable handed through all calls ends as the latest key time of the whole clip.
bool check_keys(const std::vector<Keyframe>& keys, const char* property, ReadContext& ctx,
                float& last) {
    ReadContext::Scope at(ctx, property);
    for (size_t i = 0; i < keys.size(); ++i) {
        ReadContext::Scope key(ctx, i);
        if (keys[i].time < 0) return ctx.fail("a key's time cannot be negative");
        if (i > 0 && keys[i].time < keys[i - 1].time) return ctx.fail("keys must be in time order");
        last = std::max(last, keys[i].time);
    }
    return true;
}

}  // namespace

bool AnimationClip::finish_read(const Json& j, ReadContext& ctx) {
    if (name.empty()) {
        ReadContext::Scope at(ctx, "name");
        return ctx.fail("a clip needs a name");
    }
    float last = 0;
    {
        ReadContext::Scope at(ctx, "tracks");
        for (size_t i = 0; i < tracks.size(); ++i) {
            ReadContext::Scope item(ctx, i);
            const ClipTrack& track = tracks[i];
            if (track.path.empty())
                return ctx.fail("a track needs the \"path\" of the object it moves");
            if (!check_keys(track.position, "position", ctx, last) ||
                !check_keys(track.rotation, "rotation", ctx, last) ||
                !check_keys(track.scale, "scale", ctx, last))
                return false;
        }
    }
    // Presence in the file decides, not the value: an explicit 0 is refused, while a missing
    // length becomes the latest key time, for example 2.5 when the tracks end at 1 and 2.5.
    if (!j.contains("length"))
        length = last;
    else if (length <= 0) {
        ReadContext::Scope at(ctx, "length");
        return ctx.fail("a clip's length must be more than 0 seconds");
    }
    return true;
}

// `target` is left out because it is an index worked out after reading, not something a file
// supplies.
void ClipTrack::reflect(FieldBuilder<ClipTrack>& f) {
    f.field("path", &ClipTrack::path);
    f.field("position", &ClipTrack::position);
    f.field("rotation", &ClipTrack::rotation);
    f.field("scale", &ClipTrack::scale);
}

void AnimationClip::reflect(FieldBuilder<AnimationClip>& f) {
    f.field("name", &AnimationClip::name);
    f.field("length", &AnimationClip::length);
    f.field("loop", &AnimationClip::loop);
    f.field("tracks", &AnimationClip::tracks);
}

}  // namespace bi
