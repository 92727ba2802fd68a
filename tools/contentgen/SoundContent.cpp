// The game's sounds, 16-bit PCM mono at 22050 Hz. One-shots start and end silent (every envelope
// rises from and falls to zero), the spray loop and the music fold their tails into their starts
// so they repeat without a click.

#include <array>
#include <iterator>

#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/Sections.h"
#include "tools/contentgen/Synth.h"

namespace contentgen {

namespace {
// Pitches in Hz.
constexpr float C3 = 130.81f, F3 = 174.61f, G3 = 196.00f, A3 = 220.00f, B3 = 246.94f, C4 = 261.63f,
                D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, Fs4 = 369.99f, G4 = 392.00f, A4 = 440.00f,
                C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, A5 = 880.00f, B5 = 987.77f, C6 = 1046.50f,
                E6 = 1318.51f;

const std::vector<float> bell{1, 0.35f, 0.12f};
const std::vector<float> soft_square{1, 0, 0.3f, 0, 0.15f};
const std::vector<float> brass{1, 0.5f, 0.33f, 0.22f, 0.12f};

// Sets the five values that differ between most notes; attack, release, gain, vibrato and glide
// keep Note's defaults. A caller that needs others changes the returned copy before handing it to
// Synth::add.
Note note(float start, float length, float frequency, const std::vector<float>& harmonics,
          float decay = 0) {
    Note n;
    n.start = start;
    n.length = length;
    n.frequency = frequency;
    n.harmonics = harmonics;
    n.decay = decay;
    return n;
}

Synth coin_pickup() {
    Synth s(0.42f);
    // The second note enters at 0.075 s, 25 ms before the first ends, so the two run together. It
    // ends at 0.415 s, just inside the 0.42 s buffer.
    s.add(note(0, 0.1f, B5, bell, 10)).add(note(0.075f, 0.34f, E6, bell, 7));
    s.normalise(0.8f);
    return s;
}

Noise hiss(float length, float attack, float release) {
    Noise n;
    n.length = length;
    n.attack = attack;
    n.release = release;
    n.low_cut = 1800;
    n.high_cut = 7000;
    // A constant seed, so the burst and the loop ask for the same noise on each run and the
    // generated files stay comparable.
    n.seed = 20240611;
    return n;
}

Synth spray_burst() {
    Synth s(0.5f);
    s.add(hiss(0.5f, 0.02f, 0.3f));
    s.normalise(0.7f);
    return s;
}

Synth spray_loop() {
    Synth s(1.1f);
    // No attack or release here: a fade at either end would be heard as a dip on each repeat. The
    // fold joins the ends instead, and the level is set after it because overlapping the tail and
    // the start changes the peaks.
    s.add(hiss(1.1f, 0, 0));
    s.fold_loop(0.1f);
    s.normalise(0.55f);
    return s;
}

Synth button_tap() {
    Synth s(0.07f);
    // Two short tones an octave apart, 1400 and 700 Hz. Their attack and release are cut to 1 and
    // 10 ms so that both fit into a 60 ms note.
    Note click = note(0, 0.06f, 1400, {1, 0.2f}, 60);
    click.attack = 0.001f;
    click.release = 0.01f;
    Note body = note(0, 0.06f, 700, {1}, 80);
    body.attack = 0.001f;
    body.release = 0.01f;
    body.gain = 0.6f;
    s.add(click).add(body);
    s.normalise(0.7f);
    return s;
}

Synth win_jingle() {
    Synth s(1.0f);
    const float step = 0.11f;
    s.add(note(0, step, C5, soft_square, 3))
        .add(note(step, step, E5, soft_square, 3))
        .add(note(2 * step, step, G5, soft_square, 3));
    // The last note starts at 0.33 s and ends at 0.95 s of the 1 s buffer. The quieter E5 and G5
    // added below start and end with it, making a C major chord.
    Note top = note(3 * step, 0.62f, C6, soft_square, 2.5f);
    top.vibrato_depth = 0.12f;
    top.vibrato_rate = 6;
    top.release = 0.2f;
    s.add(top);
    for (float f : {E5, G5}) {
        Note under = note(3 * step, 0.62f, f, bell, 3);
        under.gain = 0.35f;
        under.release = 0.2f;
        s.add(under);
    }
    s.normalise(0.8f);
    return s;
}

Synth lose_sting() {
    Synth s(1.5f);
    const float step = 0.26f;
    float at = 0;
    for (float f : {G4, Fs4, F4}) {
        // Each note stops 20 ms before the next begins, which keeps the falling steps apart. After
        // three of them `at` is 0.78, so the final 0.7 s note ends at 1.48 s of 1.5.
        Note n = note(at, step - 0.02f, f, brass, 1.5f);
        n.release = 0.06f;
        s.add(n);
        at += step;
    }
    Note last = note(at, 0.7f, E4, brass, 1.2f);
    last.vibrato_depth = 0.3f;
    last.vibrato_rate = 5;
    last.glide = -1;  // sags a semitone as it dies
    last.release = 0.3f;
    s.add(last);
    s.normalise(0.75f);
    return s;
}

// A light, quiet loop under play: four bars of two seconds (C, A minor, F, G), a bass note and a
// bell arpeggio in eighths.
Synth music_loop() {
    constexpr float bar = 2, eighth = bar / 8;
    const std::pair<float, std::array<float, 3>> chords[] = {
        {C3, {C4, E4, G4}}, {A3, {A4, C5, E5}}, {F3, {F4, A4, C5}}, {G3, {G4, B3, D4}}};
    Synth s(4 * bar);
    for (size_t i = 0; i < std::size(chords); ++i) {
        const auto& [root, tones] = chords[i];
        const float at = float(i) * bar;
        // The root is held for 1.95 s of the 2 s bar, leaving a short gap before the next chord's
        // root.
        Note bass = note(at, bar - 0.05f, root, soft_square, 1.2f);
        bass.gain = 0.5f;
        s.add(bass);
        for (int step = 0; step < 8; ++step) {
            // Steps 0 to 7 pick tones 0, 1, 2, 1, 1, 2, 0, 1, so the C bar plays C4 E4 G4 E4 E4 G4
            // C4 E4. A note lasts 0.4 s against a 0.25 s step, so neighbours overlap.
            Note n = note(at + float(step) * eighth, eighth * 1.6f,
                          tones[size_t(step % 4 == 3 ? 1 : step % 3)], bell, 5);
            n.gain = 0.35f;
            n.release = 0.05f;
            s.add(n);
        }
    }
    s.fold_loop(0.05f);
    s.normalise(0.45f);
    return s;
}

// The local audio-logo ad's sonic logo: three bright notes rising to a held chord, 1.2 s.
Synth audio_logo() {
    Synth s(1.2f);
    const float step = 0.12f;
    float at = 0;
    for (float f : {G5, C6, E6}) {
        // One and a half steps long, so a note still sounds as the next enters. `at` leaves the
        // loop at 0.36, and the chord held from there ends at 1.16 s.
        s.add(note(at, step * 1.5f, f, bell, 6));
        at += step;
    }
    for (float f : {C5, E5, G5}) {
        Note held = note(at, 0.8f, f, soft_square, 2.5f);
        held.gain = 0.45f;
        held.release = 0.3f;
        held.vibrato_depth = 0.08f;
        held.vibrato_rate = 5;
        s.add(held);
    }
    s.normalise(0.75f);
    return s;
}

Synth countdown_beep() {
    Synth s(0.18f);
    // The one note here that leaves decay at 0; it fills 0.16 s of the 0.18 s buffer.
    s.add(note(0, 0.16f, A5, {1, 0.2f}));
    s.normalise(0.7f);
    return s;
}
}  // namespace

void add_sounds(ContentSet& out) {
    const std::pair<const char*, Synth> sounds[] = {
        {"coin_pickup", coin_pickup()},       {"spray_burst", spray_burst()},
        {"spray_loop", spray_loop()},         {"button_tap", button_tap()},
        {"win_jingle", win_jingle()},         {"lose_sting", lose_sting()},
        {"countdown_beep", countdown_beep()}, {"music_loop", music_loop()},
        {"audio_logo", audio_logo()},
    };
    // The names in the table become the file names, so renaming an entry moves its file under
    // sounds/.
    for (const auto& [name, synth] : sounds)
        out.add_wav(std::string("sounds/") + name + ".wav", synth.pcm(), sample_rate);
}

}  // namespace contentgen
