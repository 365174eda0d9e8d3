/*
 * Renders notes into a float buffer and then shapes that buffer in place. play adds each note to
 * what is already there, so calls with different voices build up a mix in a buffer the caller has
 * sized beforehand. reverb and echo run sample by sample through process, which can warm their
 * delay lines for a loop. All state is local to a call or held in a Filter, so the same calls give
 * the same sound. trimAndFade may shorten the buffer and judges silence by absolute level, so its
 * result depends on any normalise before it.
 */
#include "tools/assetgen/synth.h"

#include "tools/assetgen/noise.h"
#include "tools/assetgen/wav.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kNyquist = kSampleRate * 0.5;

// Soft attack, then the instrument's own shape.
float attack(double t, double seconds) {
    return t < seconds ? float(t / seconds) : 1.0f;
}

// Held notes: rise, hold while the key is down, then fall away.
float hold(double t, double length, double rise, double fall) {
    float a = attack(t, rise);
    if (t <= length) return a;
    return a * float(std::exp(-(t - length) / fall * 4.6));
}

// A decaying sine computed by rotating a phasor, far cheaper than sin and exp per sample.
struct Partial {
    double re = 1, im = 0, rotRe = 1, rotIm = 0, amp = 0;
    Partial() = default;
    Partial(double freq, double amplitude, double decayPerSecond) : amp(amplitude) {
        double w = kTwoPi * freq / kSampleRate, d = std::exp(-decayPerSecond / kSampleRate);
        rotRe = d * std::cos(w);
        rotIm = d * std::sin(w);
        // Partials near or above the Nyquist limit would fold back as false lower tones, so they
        // are muted.
        if (freq >= kNyquist * 0.9) amp = 0;
    }
    double next() {
        double out = amp * im;
        // Both new parts need the old `re`, hence the temporary. The output is the sine part,
        // which starts at zero.
        double r = re * rotRe - im * rotIm;
        im = re * rotIm + im * rotRe;
        re = r;
        return out;
    }
};

// Band-limited sawtooth (PolyBLEP), phase in [0, 1).
float saw(double phase, double inc) {
    double v = 2 * phase - 1;
    if (phase < inc) {
        double x = phase / inc;
        v -= x + x - x * x - 1;
    } else if (phase > 1 - inc) {
        double x = (phase - 1) / inc;
        v -= x * x + x + x + 1;
    }
    return float(v);
}

// How long each voice keeps sounding after its key is released.
double ringTime(Voice v) {
    switch (v) {
    case Voice::MusicBox:
        return 2.8;
    case Voice::Bell:
        return 4.0;
    case Voice::Pluck:
        return 2.5;
    case Voice::Pad:
        return 2.2;
    case Voice::Flute:
        return 0.5;
    case Voice::Bass:
        return 0.7;
    case Voice::Glass:
        return 2.5;
    }
    return 1;
}

} // namespace

float hz(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}
size_t toSamples(float seconds) {
    // Clamping comes first because converting a negative float to an unsigned type is undefined.
    return size_t(std::max(0.0f, seconds) * kSampleRate);
}

float noise(size_t i, unsigned seed) {
    return hashUnit(int(i), int(i >> 31), 3, seed) * 2 - 1;
}

// Trapezoidal (zero-delay) state-variable filter: stable at any cutoff.
void Filter::step(float in, float cutoff, float q) {
    // The coefficients only change when the cutoff moves noticeably.
    if (std::fabs(cutoff - lastCutoff) > lastCutoff * 0.002f || q != lastQ) {
        lastCutoff = cutoff;
        lastQ = q;
        // tan grows without bound towards the Nyquist limit, so the cutoff is clamped below it. q
        // must not be zero.
        double g = std::tan(kTwoPi * 0.5 * std::clamp(double(cutoff), 10.0, kNyquist * 0.95) /
                            kSampleRate);
        double k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double v3 = in - s2;
    double v1 = a1 * s1 + a2 * v3, v2 = s2 + a2 * s1 + a3 * v3;
    s1 = 2 * v1 - s1;
    s2 = 2 * v2 - s2;
    band = float(v1);
    low = float(v2);
}

// Every call advances the filter by one sample, as bandpass does too, so one Filter serves one
// signal and takes one call per sample.
float Filter::lowpass(float in, float cutoff, float q) {
    step(in, cutoff, q);
    return low;
}

float Filter::bandpass(float in, float cutoff, float q) {
    step(in, cutoff, q);
    return band;
}

void play(Buffer& out, Voice voice, const Note& n, bool loop) {
    if (out.empty()) return;
    const double f = hz(n.pitch);
    const double length = n.length;
    const size_t start = toSamples(n.start);
    // Music box, bell and glass never use hold: for them the key length only extends the rendering
    // and does not damp the sound.
    const size_t count = toSamples(float(length + ringTime(voice)));
    // Ratio, level, decay per second of each partial.
    static const double box[][3] = {{1, 1, 2.2}, {2, 0.22, 4}, {4.18, 0.1, 8}, {6.76, 0.05, 12}};
    static const double harp[][3] = {{1, 1, 1.6},    {2, 0.45, 2.6}, {3, 0.22, 3.6},
                                     {4, 0.12, 4.6}, {5, 0.07, 5.6}, {6, 0.04, 6.6}};
    std::vector<Partial> parts;
    auto addPartials = [&](const double(*p)[3], int k) {
        for (int i = 0; i < k; ++i)
            parts.emplace_back(f * p[i][0], p[i][1], p[i][2]);
    };
    switch (voice) {
    case Voice::MusicBox:
        addPartials(box, 4);
        break;
    case Voice::Pluck:
        addPartials(harp, 6);
        break;
    // Zero-frequency phasors carry a plain exponential decay in `re`.
    case Voice::Bell:
        parts = {Partial(f * 1.4, 1, 0), Partial(0, 1, 2.5), Partial(0, 1, 1.1)};
        break;
    case Voice::Pad:
        parts = {Partial(f, 0.06, 0)};
        break;
    case Voice::Bass:
        parts = {Partial(f, 1, 0), Partial(2 * f, 0.2, 0)};
        break;
    case Voice::Glass:
        parts = {Partial(f, 1, 1.4), Partial(f * 2.003, 0.35, 1.4), Partial(4.5, 1, 0)};
        break;
    case Voice::Flute:
        break;
    }
    Filter filter;
    double phase[3] = {0, 0.33, 0.67};
    const double detune[3] = {0.9959, 1.0, 1.0041};
    double flutePhase = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t at = start + i;
        if (at >= out.size()) {
            if (!loop) break;
            // With 100 samples in the buffer, a note starting at 90 writes its 26th sample to 115
            // % 100 = 15. Long notes may wrap several times.
            at %= out.size();
        }
        double t = double(i) / kSampleRate;
        double s = 0;
        switch (voice) {
        case Voice::MusicBox:
        case Voice::Pluck: {
            double sum = 0;
            for (Partial& p : parts)
                sum += p.next();
            s = attack(t, voice == Voice::Pluck ? 0.004 : 0.002) * sum * 0.45;
            if (voice == Voice::Pluck) s *= hold(t, length + 0.6, 0.001, 1.8);
            break;
        }
        case Voice::Bell: {
            double mod = parts[0].next();
            // The modulation depth falls from 1.85 towards 0.25 at 2.5 per second while loudness
            // decays at only 1.1, so the bell mellows before it fades.
            double index = 1.6 * parts[1].re + 0.25;
            double amp = parts[2].re;
            parts[1].next();
            parts[2].next();
            s = attack(t, 0.003) * amp * std::sin(kTwoPi * f * t + mod * index) * 0.4;
            break;
        }
        case Voice::Pad: {
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                double inc = f * detune[k] / kSampleRate;
                sum += saw(phase[k], inc);
                phase[k] += inc;
                if (phase[k] >= 1) phase[k] -= 1;
            }
            // Uses time in the buffer, not in the note, so overlapping pad notes sweep their
            // filters together.
            double sweep = 700 + 450 * std::sin(kTwoPi * 0.11 * (n.start + t));
            float cut = float(std::min(sweep + f * 1.5, kNyquist * 0.4));
            double env = hold(t, length, 1.2, 2.0);
            s = (filter.lowpass(float(sum / 3), cut, 0.8f) * 0.35 + parts[0].next()) * env;
            break;
        }
        case Voice::Flute: {
            double vib = 1 + 0.003 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t * 3);
            // The phase is accumulated because multiplying t by a changing frequency would make
            // the vibrato swing wider as the note goes on.
            flutePhase += kTwoPi * f * vib / kSampleRate;
            double sn = std::sin(flutePhase), cs = std::cos(flutePhase);
            // Double- and triple-angle identities give the second and third harmonics from one sin
            // and cos.
            s = (sn + 0.18 * 2 * sn * cs + 0.05 * sn * (3 - 4 * sn * sn)) *
                hold(t, length, 0.09, 0.35) * 0.35;
            break;
        }
        case Voice::Bass:
            s = (parts[0].next() + parts[1].next()) * hold(t, length, 0.04, 0.5) * 0.5;
            break;
        case Voice::Glass: {
            double tone = parts[0].next() + parts[1].next();
            double trem = 0.8 + 0.2 * parts[2].next();
            s = tone * trem * attack(t, 0.25) * 0.3;
            break;
        }
        }
        out[at] += float(s * n.velocity);
    }
}

namespace {

// Runs `step` over the buffer; for loops a first pass only warms the state.
template <class Step> void process(Buffer& b, bool loop, Step step) {
    if (loop)
        for (float v : b)
            step(v);
    for (float& v : b)
        v = step(v);
}

} // namespace

void reverb(Buffer& b, float wet, float room, bool loop) {
    static const int combLen[] = {558, 594, 638, 678, 711, 745, 778, 808};
    static const int allLen[] = {278, 220, 170, 112};
    std::vector<std::vector<float>> combs, alls;
    for (int n : combLen)
        combs.emplace_back(size_t(n), 0.0f);
    for (int n : allLen)
        alls.emplace_back(size_t(n), 0.0f);
    // These sizes must match the counts of the two length tables.
    std::vector<size_t> ci(8, 0), ai(4, 0);
    std::vector<float> damp(8, 0);
    const float damping = 0.35f;
    process(b, loop, [&](float in) {
        float acc = 0;
        for (size_t k = 0; k < combs.size(); ++k) {
            float y = combs[k][ci[k]];
            damp[k] = y * (1 - damping) + damp[k] * damping;
            // `room` is the feedback gain and must stay below 1 or the tail grows. For a steady
            // input the eight combs together settle at 0.12 / (1 - room), or 0.6 at room 0.8.
            combs[k][ci[k]] = in * 0.015f + damp[k] * room;
            ci[k] = (ci[k] + 1) % combs[k].size();
            acc += y;
        }
        for (size_t k = 0; k < alls.size(); ++k) {
            float y = alls[k][ai[k]];
            alls[k][ai[k]] = acc + y * 0.5f;
            ai[k] = (ai[k] + 1) % alls[k].size();
            acc = y - acc;
        }
        return in * (1 - wet * 0.5f) + acc * wet;
    });
}

void echo(Buffer& b, float delaySeconds, float feedback, float wet, bool loop) {
    // At least one slot, so a zero delay still has something to index and wrap by.
    std::vector<float> line(std::max<size_t>(1, toSamples(delaySeconds)), 0.0f);
    size_t i = 0;
    float tone = 0;
    process(b, loop, [&](float in) {
        float y = line[i];
        tone += (y - tone) * 0.35f; // each repeat a little darker
        line[i] = in + tone * feedback;
        i = (i + 1) % line.size();
        return in + tone * wet;
    });
}

void normalise(Buffer& b, float peak) {
    float m = 0;
    for (float v : b)
        m = std::max(m, std::fabs(v));
    // A silent buffer has no peak to scale by and is left as it is.
    if (m <= 0) return;
    for (float& v : b)
        v *= peak / m;
}

void trimAndFade(Buffer& b, float fadeIn, float fadeOut) {
    size_t end = b.size();
    // Only the end is trimmed; a fully silent buffer becomes empty and both fades then do nothing.
    // In a sound shorter than its fades they overlap and multiply.
    while (end > 0 && std::fabs(b[end - 1]) < 1e-3f)
        --end;
    b.resize(end);
    size_t in = std::min(b.size(), toSamples(fadeIn));
    for (size_t i = 0; i < in; ++i)
        b[i] *= float(i) / float(in);
    size_t out = std::min(b.size(), toSamples(fadeOut));
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= float(i) / float(out);
}

} // namespace assetgen
