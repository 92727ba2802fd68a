/*
 * Mixes synthetic sounds into one float buffer and converts it to 16-bit samples. Both add
 * overloads sum onto what is already there, so layers may overlap in any order and the running
 * total may pass ±1. Normalising and folding rework the whole buffer, so they belong after the
 * layers they should affect, with pcm last. The calls that change the buffer return the object, so
 * they can be chained.
 */
#include "tools/contentgen/Synth.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace contentgen {

namespace {
int to_sample(float seconds) {
    return int(std::lround(seconds * float(sample_rate)));
}

// The three factors multiply: a linear rise, a linear fall ending at length, and a decay that runs
// from the note's first moment. With length 0.1 and release 0.03, t = 0.085 gives a fall of 0.5. A
// zero attack or release skips that ramp and avoids dividing by zero.
float envelope(float t, float length, float attack, float release, float decay) {
    const float rise = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    const float fall = release > 0 ? std::clamp((length - t) / release, 0.f, 1.f) : 1.f;
    return rise * fall * std::exp(-decay * t);
}

// One-pole low-pass coefficient for a cut-off frequency.
float pole(float cutoff) {
    return 1 - std::exp(-glm::two_pi<float>() * cutoff / float(sample_rate));
}
}  // namespace

Synth::Synth(float seconds) : samples_(size_t(to_sample(seconds)), 0.f) {}

Synth& Synth::add(const Note& note) {
    const int first = to_sample(note.start), count = to_sample(note.length);
    double phase = 0;  // in cycles; double keeps long notes in tune
    for (int i = 0; i < count && first + i < int(samples_.size()); ++i) {
        const float t = float(i) / float(sample_rate);
        const float semitones =
            note.glide * t / note.length +
            note.vibrato_depth * std::sin(glm::two_pi<float>() * note.vibrato_rate * t);
        // Phase is summed step by step because glide and vibrato change the frequency; multiplying
        // the current frequency by t would bend the pitch wrongly.
        phase += double(note.frequency * std::exp2(semitones / 12)) / sample_rate;
        float v = 0;
        for (size_t h = 0; h < note.harmonics.size(); ++h)
            v += note.harmonics[h] * float(std::sin(glm::two_pi<double>() * double(h + 1) * phase));
        samples_[size_t(first + i)] +=
            note.gain * v * envelope(t, note.length, note.attack, note.release, note.decay);
    }
    return *this;
}

Synth& Synth::add(const Noise& noise) {
    const int first = to_sample(noise.start), count = to_sample(noise.length);
    // Xorshift never leaves zero, so a zero seed is replaced by 1.
    uint32_t state = noise.seed ? noise.seed : 1;  // xorshift32
    // A cut-off of 0 gives a coefficient of 0, so with low_cut 0 both hp followers stay at 0 and
    // the high-pass does nothing.
    const float low = pole(noise.low_cut), high = pole(noise.high_cut);
    float lp1 = 0, lp2 = 0, hp1 = 0, hp2 = 0;
    for (int i = 0; i < count && first + i < int(samples_.size()); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on zero.
        const float white = float(state) / 2147483648.f - 1;
        lp1 += high * (white - lp1);
        lp2 += high * (lp1 - lp2);
        hp1 += low * (lp2 - hp1);  // what the slow follower misses is the high part
        hp2 += low * ((lp2 - hp1) - hp2);
        const float band = (lp2 - hp1) - hp2;
        const float t = float(i) / float(sample_rate);
        samples_[size_t(first + i)] +=
            noise.gain * band * envelope(t, noise.length, noise.attack, noise.release, 0);
    }
    return *this;
}

Synth& Synth::normalise(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent buffer is left alone, as there is nothing to scale and the division would be by
    // zero.
    if (loudest > 0)
        for (float& s : samples_) s *= peak / loudest;
    return *this;
}

Synth& Synth::fold_loop(float seconds) {
    // Capped at half the buffer so the tail and the start never share samples. Two seconds folded
    // by 0.5 gives 44100 samples, an overlap of 11025 and 33075 kept.
    const size_t overlap = std::min(size_t(to_sample(seconds)), samples_.size() / 2);
    const size_t keep = samples_.size() - overlap;
    // Equal-power crossfade: the tail (which runs on from the end of the kept part) fades out
    // over the start as the start fades in, so the last kept sample leads smoothly into the first.
    for (size_t i = 0; i < overlap; ++i) {
        const float t = (float(i) + 0.5f) / float(overlap);
        samples_[i] = samples_[i] * std::sin(glm::half_pi<float>() * t) +
                      samples_[keep + i] * std::cos(glm::half_pi<float>() * t);
    }
    samples_.resize(keep);
    return *this;
}

std::vector<int16_t> Synth::pcm() const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(samples_[i], -1.f, 1.f) * 32767.f));
    return out;
}

}  // namespace contentgen
