// One-shot sound effects: soft clicks, ticks, chimes, whooshes and short phrases.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/synth.h"
#include "tools/assetgen/wav.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

Buffer silence(float seconds) {
    return Buffer(toSamples(seconds), 0.0f);
}

// Reverb, level and clean ends shared by every effect.
Buffer finish(Buffer b, float wet, float peak) {
    if (wet > 0) reverb(b, wet, 0.78f, false);
    normalise(b, peak);
    trimAndFade(b, 0.001f, 0.12f);
    return b;
}

// A short sine blip falling in pitch, with a breath of noise: a soft tap.
Buffer click(float freq, float body, unsigned seed) {
    Buffer b = silence(0.12f);
    Filter f;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        double fr = freq * (1 + 0.6 * std::exp(-t * 90));
        phase += kTwoPi * fr / kSampleRate;
        float tone = float(std::sin(phase) * std::exp(-t * (60 - body * 25)));
        float tap = f.bandpass(noise(i, seed), freq * 2.2f, 1.2f) * float(std::exp(-t * 300));
        b[i] = tone + 0.5f * tap;
    }
    return finish(b, 0.08f, 0.45f);
}

// A typewriter-like tick with a tiny bell on top, one pitch per letter.
Buffer tick(float pitch, unsigned seed) {
    Buffer b = silence(0.7f);
    Filter f;
    for (size_t i = 0; i < toSamples(0.03f); ++i) {
        double t = double(i) / kSampleRate;
        b[i] += f.bandpass(noise(i, seed), 3200, 1.5f) * float(std::exp(-t * 250)) * 0.8f;
    }
    play(b, Voice::MusicBox, {0.004f, 0.1f, pitch, 0.5f}, false);
    return finish(b, 0.15f, 0.5f);
}

// Paper sliding: band-passed noise that swells and settles.
Buffer paperSlide() {
    Buffer b = silence(0.5f);
    Filter f, g;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        float env = float(std::sin(std::min(1.0, t / 0.42) * kTwoPi / 2));
        float grain = 0.7f + 0.3f * noise(i / 40, 9);
        float cut = float(2600 - 1400 * t / 0.5);
        b[i] = g.lowpass(f.bandpass(noise(i, 5), cut, 0.9f), 5000) * env * env * grain;
    }
    return finish(b, 0.1f, 0.35f);
}

// A whoosh through a portal: swept noise and a gliding tone.
Buffer whoosh(float from, float to, float seconds, unsigned seed) {
    Buffer b = silence(seconds + 1.2f);
    Filter f;
    double phase = 0;
    size_t n = toSamples(seconds);
    for (size_t i = 0; i < n; ++i) {
        double u = double(i) / double(n);
        float env = float(std::pow(std::sin(u * kTwoPi / 2), 2));
        float cut = float(from * std::pow(to / from, u));
        float air = f.bandpass(noise(i, seed), cut, 1.4f);
        phase += kTwoPi * cut * 0.25 / kSampleRate;
        float glide = float(std::sin(phase + 0.4 * std::sin(kTwoPi * 6 * u)));
        b[i] = (air * 0.9f + glide * 0.25f) * env;
    }
    return finish(b, 0.35f, 0.5f);
}

// Bright chimes for eating light: two or three quick bell notes.
Buffer chime(std::vector<float> pitches) {
    Buffer b = silence(1.8f);
    float at = 0;
    for (float p : pitches) {
        play(b, Voice::MusicBox, {at, 0.2f, p, 0.8f}, false);
        play(b, Voice::Glass, {at, 0.2f, p + 12, 0.25f}, false);
        at += 0.06f;
    }
    return finish(b, 0.25f, 0.5f);
}

// A transforming shimmer: a fast glittering arpeggio of glassy tones.
Buffer shimmer(float root, std::vector<int> steps, bool rising) {
    Buffer b = silence(2.2f);
    for (size_t k = 0; k < steps.size(); ++k) {
        size_t i = rising ? k : steps.size() - 1 - k;
        float at = float(k) * 0.045f;
        play(b, Voice::Glass, {at, 0.3f, root + float(steps[i]), 0.6f}, false);
        play(b, Voice::Bell, {at, 0.2f, root + float(steps[i]) + 12, 0.18f}, false);
    }
    return finish(b, 0.4f, 0.45f);
}

// A soft, round boom: a falling sine under dark noise.
Buffer boom() {
    Buffer b = silence(2.5f);
    Filter f;
    double phase = 0;
    for (size_t i = 0; i < toSamples(1.4f); ++i) {
        double t = double(i) / kSampleRate;
        double fr = 40 + 90 * std::exp(-t * 6);
        phase += kTwoPi * fr / kSampleRate;
        float env = float(std::min(1.0, t / 0.006) * std::exp(-t * 3.2));
        float rumble = f.lowpass(noise(i, 21), float(150 + 900 * std::exp(-t * 9)), 0.7f);
        b[i] = (float(std::sin(phase)) * 0.8f + rumble * 1.6f) * env;
    }
    return finish(b, 0.3f, 0.6f);
}

// A descending phrase in a minor key, ending on a low held note.
Buffer sadPhrase() {
    Buffer b = silence(4.5f);
    const float notes[] = {79, 77, 74, 70, 67};
    for (int k = 0; k < 5; ++k) {
        float at = float(k) * 0.32f;
        play(b, Voice::MusicBox, {at, 0.3f, notes[k], 0.8f}, false);
    }
    play(b, Voice::Pad, {1.3f, 1.2f, 55, 0.6f}, false);
    play(b, Voice::Pad, {1.3f, 1.2f, 58, 0.5f}, false);
    play(b, Voice::Pad, {1.3f, 1.2f, 62, 0.5f}, false);
    return finish(b, 0.35f, 0.5f);
}

// A shield hum: a swelling chord with a slow wobble and sparkle on top.
Buffer hum() {
    Buffer b = silence(3.5f);
    for (float p : {50.0f, 57.0f, 62.0f, 66.0f})
        play(b, Voice::Pad, {0, 0.9f, p, 0.7f}, false);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / kSampleRate;
        b[i] *= float(0.75 + 0.25 * std::sin(kTwoPi * 7 * t));
    }
    play(b, Voice::Glass, {0.25f, 0.5f, 86, 0.4f}, false);
    play(b, Voice::Glass, {0.4f, 0.5f, 90, 0.3f}, false);
    return finish(b, 0.3f, 0.5f);
}

Buffer risingArpeggio(std::vector<float> notes, float gap, Voice lead, std::vector<float> chord) {
    Buffer b = silence(float(notes.size()) * gap + 3);
    for (size_t k = 0; k < notes.size(); ++k) {
        play(b, lead, {float(k) * gap, gap * 1.5f, notes[k], 0.7f}, false);
        play(b, Voice::Glass, {float(k) * gap, gap, notes[k] + 12, 0.15f}, false);
    }
    float end = float(notes.size()) * gap;
    for (float p : chord)
        play(b, Voice::Pad, {end - gap, 1.0f, p, 0.45f}, false);
    play(b, Voice::Bell, {end, 0.5f, notes.back() + 12, 0.5f}, false);
    return finish(b, 0.35f, 0.55f);
}

} // namespace

void addSoundEffects(Jobs& jobs) {
    const std::string dir = "Sound/Effect/";
    const float clickFreq[] = {1400, 1600, 1250, 1800};
    for (int k = 0; k < 4; ++k)
        clip(jobs, dir + "click" + std::to_string(k + 1),
             [f = clickFreq[k], k] { return click(f, float(k % 2), unsigned(k + 1)); });
    // A pentatonic handful, so letters landing in a row sound like a tune.
    const float tickPitch[] = {84, 86, 88, 91, 93};
    for (int k = 0; k < 5; ++k)
        clip(jobs, dir + "text" + std::to_string(k + 1),
             [p = tickPitch[k], k] { return tick(p, unsigned(10 + k)); });
    clip(jobs, dir + "DragText", paperSlide);
    clip(jobs, dir + "portal1", [] { return whoosh(300, 3200, 0.8f, 31); });
    clip(jobs, dir + "portal2", [] { return whoosh(3000, 350, 0.9f, 32); });
    clip(jobs, dir + "portal3", [] { return whoosh(500, 2400, 1.1f, 33); });
    clip(jobs, dir + "eat1", [] { return chime({88, 95}); });
    clip(jobs, dir + "eat2", [] { return chime({91, 98}); });
    clip(jobs, dir + "eat3", [] { return chime({84, 88, 91}); });
    clip(jobs, dir + "change1", [] { return shimmer(72, {0, 4, 7, 11, 14, 19}, true); });
    clip(jobs, dir + "change2", [] { return shimmer(74, {0, 5, 7, 12, 14, 17}, true); });
    clip(jobs, dir + "change3", [] { return shimmer(76, {0, 3, 7, 10, 15, 19}, false); });
    clip(jobs, dir + "change4", [] { return shimmer(71, {0, 4, 9, 12, 16, 21}, true); });
    clip(jobs, dir + "change5", [] { return shimmer(69, {0, 7, 12, 16, 19, 24}, false); });
    clip(jobs, dir + "explode", boom);
    clip(jobs, dir + "gameOver", sadPhrase);
    clip(jobs, dir + "protector", hum);
    clip(jobs, dir + "Victory", [] {
        return risingArpeggio({72, 76, 79, 84, 88, 91}, 0.11f, Voice::MusicBox, {60, 64, 67, 72});
    });
    clip(jobs, dir + "VictoryB", [] {
        return risingArpeggio({65, 69, 72, 77, 81}, 0.2f, Voice::Pluck, {53, 57, 60, 65});
    });
    // Music-box notes of a major pentatonic scale for melodies the word levels play.
    const float notes[] = {72, 74, 76, 79, 81, 84, 86, 88};
    for (int k = 0; k < 8; ++k)
        clip(jobs, dir + "note" + std::to_string(k + 1), [p = notes[k]] {
            Buffer b = silence(2);
            play(b, Voice::MusicBox, {0, 0.3f, p, 0.8f}, false);
            return finish(b, 0.25f, 0.45f);
        });
}

} // namespace assetgen
