// The looping music: one gentle track per chapter, one for the menu, one for word levels, one
// for the endless sky.
// Each is a chord progression played by a pad, a bass, an arpeggio and a generated melody,
// repeated a few times with the parts coming and going, then reverberated as a loop.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/synth.h"
#include "tools/assetgen/wav.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

enum class Mode { Major, Minor, Dorian, Lydian, Mixolydian };

struct Beat {
    float at, length;
};

struct Song {
    std::string name;
    float bpm;
    int beats; // per bar
    int tonic; // MIDI note of the key in the middle register
    Mode mode;
    std::vector<int> chords; // scale degrees from 0, one per bar
    Voice arp, lead, sparkle;
    int arpPerBeat;
    std::vector<int> arpShape; // chord-tone steps, 0 = root, 1 = third, 2 = fifth, 3 = octave...
    std::vector<Beat> rhythm;  // the melody's rhythm over two bars
    uint32_t seed;
    float wet;
};

int scaleStep(Mode m, int i) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10},
                     dorian[] = {0, 2, 3, 5, 7, 9, 10}, lydian[] = {0, 2, 4, 6, 7, 9, 11},
                     mixo[] = {0, 2, 4, 5, 7, 9, 10};
    const int* s = m == Mode::Major    ? major
                   : m == Mode::Minor  ? minor
                   : m == Mode::Dorian ? dorian
                   : m == Mode::Lydian ? lydian
                                       : mixo;
    return s[i];
}

// MIDI pitch of a scale degree (any integer, 7 = the tonic an octave up).
float pitch(const Song& s, int degree) {
    int octave = int(std::floor(float(degree) / 7.0f));
    int step = degree - octave * 7;
    return float(s.tonic + 12 * octave + scaleStep(s.mode, step));
}

int nearestChordTone(int degree, int root) {
    int best = degree, dist = 99;
    for (int d = degree - 3; d <= degree + 3; ++d) {
        int rel = ((d - root) % 7 + 7) % 7;
        if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d - degree) < dist) {
            best = d;
            dist = std::abs(d - degree);
        }
    }
    return best;
}

struct Phrase {
    std::vector<int> degrees; // one per rhythm note
};

// A melody for each pair of bars: a gentle walk on the scale that lands on chord tones.
std::vector<Phrase> writeMelody(const Song& s) {
    Rng rng(s.seed);
    std::vector<Phrase> phrases;
    int pos = 9;
    for (size_t bar = 0; bar < s.chords.size(); bar += 2) {
        Phrase p;
        for (size_t k = 0; k < s.rhythm.size(); ++k) {
            const Beat& b = s.rhythm[k];
            size_t barHere = std::min(s.chords.size() - 1, bar + size_t(b.at / float(s.beats)));
            int root = s.chords[barHere];
            int step = rng.below(5) - 2;
            if (pos > 12) step = -std::abs(step);
            if (pos < 6) step = std::abs(step);
            pos += step;
            bool strong = std::fmod(b.at, float(s.beats) / 2) == 0 || k + 1 == s.rhythm.size();
            if (strong) pos = nearestChordTone(pos, root);
            p.degrees.push_back(pos);
        }
        phrases.push_back(p);
    }
    return phrases;
}

Buffer render(const Song& s) {
    const float beat = 60.0f / s.bpm;
    const float bar = beat * float(s.beats);
    const size_t bars = s.chords.size();
    // Enough repeats of the progression for at least half a minute.
    int cycles = int(std::ceil(30.0f / (bar * float(bars))));
    const float total = bar * float(bars) * float(cycles);
    Buffer base(toSamples(total), 0.0f), shine(base.size(), 0.0f);
    std::vector<Phrase> melody = writeMelody(s);
    Rng rng(s.seed + 1);

    for (int c = 0; c < cycles; ++c) {
        bool full = cycles == 1 || c > 0;
        for (size_t b = 0; b < bars; ++b) {
            float t0 = (float(c) * float(bars) + float(b)) * bar;
            int d = s.chords[b];
            for (int tone : {0, 2, 4, 6})
                play(base, Voice::Pad,
                     {t0, bar + 0.25f, pitch(s, d + tone) - 12, tone == 6 ? 0.3f : 0.5f}, true);
            play(base, Voice::Bass, {t0, bar * 0.92f, pitch(s, d) - 24, 0.22f}, true);
            // The arpeggio thins out in the first cycle so each loop breathes in.
            int steps = s.beats * s.arpPerBeat;
            for (int k = 0; k < steps; ++k) {
                if (!full && k % 2 == 1) continue;
                int shape = s.arpShape[size_t(k) % s.arpShape.size()];
                int degree = d + (shape / 3) * 7 + (shape % 3) * 2;
                float at = t0 + float(k) * beat / float(s.arpPerBeat);
                float accent = k % s.arpPerBeat == 0 ? 1.0f : 0.75f;
                play(shine, s.arp, {at, beat * 0.5f, pitch(s, degree), 0.28f * accent}, true);
            }
            if (b % 2 == 0 && (c + int(b / 2)) % 2 == 0)
                play(shine, s.sparkle, {t0, bar, pitch(s, d + 4) + 12, 0.22f}, true);
        }
        if (!full) continue;
        for (size_t p = 0; p < melody.size(); ++p) {
            float t0 = (float(c) * float(bars) + float(p * 2)) * bar;
            for (size_t k = 0; k < s.rhythm.size(); ++k) {
                int degree = melody[p].degrees[k];
                // Later cycles answer the first one a third higher now and then.
                if (c >= 2 && k % 3 == 1 && rng.unit() < 0.5f) degree += 2;
                const Beat& r = s.rhythm[k];
                play(shine, s.lead,
                     {t0 + r.at * beat, r.length * beat * 0.95f, pitch(s, degree), 0.45f}, true);
            }
        }
    }
    echo(shine, beat * 0.75f, 0.35f, 0.3f, true);
    for (size_t i = 0; i < base.size(); ++i)
        base[i] += shine[i];
    reverb(base, s.wet, 0.86f, true);
    normalise(base, 0.72f);
    return base;
}

const std::vector<Beat> kSway = {{0, 1.5f}, {1.5f, 0.5f}, {2, 2}, {4, 1}, {5, 1}, {6, 2}};
const std::vector<Beat> kSteps = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 3}, {7, 1}};
const std::vector<Beat> kCalm = {{0, 2}, {2, 1}, {3, 1}, {4, 4}};
const std::vector<Beat> kSkip = {{0, 0.5f}, {0.5f, 0.5f}, {1, 1}, {2, 2},
                                 {4, 0.5f}, {4.5f, 0.5f}, {5, 1}, {6, 2}};
const std::vector<Beat> kWaltz = {{0, 2}, {2, 1}, {3, 1.5f}, {4.5f, 0.5f}, {5, 1}};
const std::vector<Beat> kWaltzSlow = {{0, 1}, {1, 1}, {2, 1}, {3, 3}};

// Each track its own key, mode, tempo and instruments. Chords are scale degrees, one per bar.
std::vector<Song> songs() {
    using V = Voice;
    using M = Mode;
    // clang-format off
    return {
        // name        bpm beats tonic mode         chords        arp          lead         sparkle  per beat  arp shape                  rhythm      seed wet
        {"main",       90, 4,    62,   M::Major,      {0, 4, 5, 3}, V::MusicBox, V::Flute,    V::Bell,  2, {0, 1, 2, 3, 2, 1, 2, 4}, kSway,      11, 0.35f},
        {"B",          60, 4,    65,   M::Lydian,     {0, 1, 6, 5}, V::Pluck,    V::MusicBox, V::Glass, 1, {0, 2, 1, 3},             kCalm,      13, 0.4f},
        {"chapter-0",  66, 3,    67,   M::Major,      {0, 3, 0, 4}, V::MusicBox, V::MusicBox, V::Bell,  2, {0, 2, 1, 3, 2, 1},       kWaltz,     17, 0.35f},
        {"chapter-1",  92, 4,    64,   M::Lydian,     {0, 1, 3, 0}, V::Pluck,    V::Bell,     V::Glass, 4, {0, 1, 2, 3, 4, 3, 2, 1}, kSkip,      19, 0.3f},
        {"chapter-2",  62, 4,    62,   M::Dorian,     {0, 3, 0, 6}, V::Bell,     V::Flute,    V::Glass, 2, {0, 2, 3, 1, 2, 4},       kSway,      23, 0.4f},
        {"chapter-3",  88, 4,    60,   M::Major,      {5, 3, 0, 4}, V::Pluck,    V::MusicBox, V::Bell,  2, {0, 1, 2, 3, 4, 3, 2, 1}, kSteps,     29, 0.32f},
        {"chapter-4",  96, 4,    57,   M::Minor,      {0, 5, 2, 6}, V::Pluck,    V::Flute,    V::Bell,  4, {0, 2, 3, 2, 1, 2, 3, 4}, kSkip,      31, 0.3f},
        {"chapter-5",  68, 3,    58,   M::Major,      {0, 2, 3, 0}, V::Bell,     V::Flute,    V::Glass, 2, {0, 1, 2, 3, 2, 1},       kWaltzSlow, 37, 0.42f},
        {"chapter-6",  90, 3,    59,   M::Minor,      {0, 5, 3, 4}, V::MusicBox, V::Pluck,    V::Bell,  2, {0, 2, 4, 3, 2, 1},       kWaltz,     41, 0.36f},
        {"chapter-7",  63, 4,    63,   M::Lydian,     {0, 1, 0, 6}, V::Glass,    V::MusicBox, V::Bell,  2, {3, 2, 1, 0, 1, 2},       kCalm,      43, 0.45f},
        {"chapter-8",  58, 4,    64,   M::Major,      {5, 3, 0, 4}, V::Bell,     V::Flute,    V::Glass, 1, {0, 1, 2, 3},             kCalm,      47, 0.48f},
        // The endless sky: quicker and darker than the chapters, a long minor loop to fly to.
        {"chapter-9", 104, 4,    57,   M::Minor,      {0, 5, 3, 4}, V::Pluck,    V::Glass,    V::Bell,  4, {0, 2, 4, 2, 1, 3, 4, 3}, kSkip,      53, 0.38f},
    };
    // clang-format on
}

} // namespace

void addMusic(Jobs& jobs) {
    for (const Song& s : songs())
        clip(jobs, "Sound/BGM/" + s.name, [s] { return render(s); });
}

} // namespace assetgen
