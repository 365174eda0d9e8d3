#pragma once
#include <cstddef>
#include <vector>

// A tiny offline synthesiser: a few gentle instruments and the effects that glue them.
namespace assetgen {

using Buffer = std::vector<float>;

float hz(float midiNote);
size_t toSamples(float seconds);

struct Note {
    float start = 0;     // seconds
    float length = 0.5f; // seconds the key is held; ringing instruments sound on after it
    float pitch = 60;    // MIDI note, fractions allowed
    float velocity = 1;
};

enum class Voice {
    MusicBox, // bright tine with a metallic overtone
    Bell,     // soft FM bell
    Pluck,    // harp-like string
    Pad,      // slow, detuned, filtered saws
    Flute,    // breathy sine lead
    Bass,     // round sub bass
    Glass,    // airy high shimmer
};

// Adds one note to `out`. With `loop` the sound that runs past the end wraps to the start,
// so a music loop has no seam; otherwise it is cut at the end of the buffer.
void play(Buffer& out, Voice voice, const Note& note, bool loop);

// Feedback-delay reverb (combs and allpasses). With `loop` the room is warmed by a first
// pass, so the tail from the end of the loop rings into its start.
void reverb(Buffer& b, float wet, float room, bool loop);
// Soft echo repeats, used on plucks and bells.
void echo(Buffer& b, float delaySeconds, float feedback, float wet, bool loop);

// Two-pole state-variable filter over a buffer, cutoff per sample (Hz), lowpass or bandpass.
struct Filter {
    float lowpass(float in, float cutoff, float q = 0.7f);
    float bandpass(float in, float cutoff, float q = 0.7f);

  private:
    void step(float in, float cutoff, float q);
    double s1 = 0, s2 = 0, a1 = 0, a2 = 0, a3 = 0;
    float lastCutoff = -1, lastQ = -1;
    float low = 0, band = 0;
};

// Deterministic white noise in [-1, 1].
float noise(size_t i, unsigned seed);

void normalise(Buffer& b, float peak);
// Drops the silent tail and shapes both ends so a one-shot never clicks.
void trimAndFade(Buffer& b, float fadeIn, float fadeOut);

} // namespace assetgen
