#pragma once
// The game's sounds are synthesised: notes made of a few harmonics under an envelope, and noise
// shaped by simple filters, mixed into one mono buffer at 22050 Hz and written as 16-bit PCM.
// Noise comes from a fixed-seed generator of our own, so every run gives the same samples.

#include <cstdint>
#include <vector>

namespace contentgen {

inline constexpr int sample_rate = 22050;

struct Note {
    float start = 0, length = 0;  // seconds
    float frequency = 440;        // Hz
    float gain = 1;
    float attack = 0.005f, release = 0.03f;     // seconds of linear rise and fall
    float decay = 0;                            // exponential fall per second while held
    std::vector<float> harmonics{1};            // amplitude of the 1st, 2nd, ... harmonic
    float vibrato_depth = 0, vibrato_rate = 0;  // semitones, Hz
    float glide = 0;                            // semitones over the note's length
};

struct Noise {
    float start = 0, length = 0;
    float gain = 1;
    float attack = 0.01f, release = 0.05f;
    float low_cut = 0, high_cut = 10000;  // Hz; one-pole filters, applied twice each
    uint32_t seed = 1;
};

class Synth {
public:
    explicit Synth(float seconds);

    Synth& add(const Note& note);
    Synth& add(const Noise& noise);
    // Scales the whole buffer so its loudest sample reaches `peak` (0..1).
    Synth& normalise(float peak);
    // Makes the buffer loop without a click: its last `seconds` are faded into its start.
    Synth& fold_loop(float seconds);

    const std::vector<float>& samples() const { return samples_; }
    std::vector<int16_t> pcm() const;

private:
    std::vector<float> samples_;
};

}  // namespace contentgen
