// The sounds, synthesised from sine waves, noise and envelopes with fixed seeds: a jingle, a
// pop, a whoosh, a downward sweep, a crunch, and the campfire loop with its tune.
#include "Audio.h"
#include "Families.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr int kRate = 44100;

using Buffer = std::vector<float>;

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Adds a soft bell-like note (sine with a little second harmonic, quick attack, exponential
// decay) at `start` seconds. With `wrap`, what runs past the end comes back at the start, so a
// loop has no seam.
void addNote(Buffer& b, double start, double dur, double hz, double gain, bool wrap = false) {
    const size_t s0 = static_cast<size_t>(start * kRate), n = static_cast<size_t>(dur * kRate);
    for (size_t i = 0; i < n; ++i) {
        size_t k = s0 + i;
        if (k >= b.size()) {
            if (!wrap) break;
            k %= b.size();
        }
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.006) * std::exp(-t * 5.0 / dur) * (1.0 - double(i) / n);
        const double v = std::sin(2 * kPi * hz * t) + 0.25 * std::sin(4 * kPi * hz * t) +
                         0.08 * std::sin(6 * kPi * hz * t);
        b[k] += static_cast<float>(gain * env * v);
    }
}

void normalise(Buffer& b, double peak) {
    double m = 1e-9;
    for (float v : b) m = std::max(m, std::fabs(double(v)));
    for (float& v : b) v = static_cast<float>(v * peak / m);
}

// Short fades at both ends of a one-shot effect, so it starts and stops without a click.
void fadeEnds(Buffer& b, double seconds = 0.004) {
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(double(i) / n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

Buffer jingle() {
    Buffer b(static_cast<size_t>(1.05 * kRate));
    // C E G C' rising, then a sparkly chord.
    const int notes[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) addNote(b, i * 0.12, 0.35, noteHz(notes[i]), 0.5);
    for (int n : {15, 19, 22}) addNote(b, 0.5, 0.55, noteHz(n), 0.32);
    normalise(b, 0.8);
    fadeEnds(b);
    return b;
}

Buffer pop() {
    Buffer b(static_cast<size_t>(0.2 * kRate));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double hz = 900 * std::exp(-t * 18) + 320;  // a quick falling blip
        phase += 2 * kPi * hz / kRate;
        b[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 28) * std::min(1.0, t / 0.002));
    }
    normalise(b, 0.75);
    fadeEnds(b);
    return b;
}

Buffer whoosh() {
    Buffer b(static_cast<size_t>(0.3 * kRate));
    Rng rng(seedOf("whoosh"));
    double lp = 0, bp = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, u = t / 0.3;
        const double cutoff = 300 + 3500 * std::sin(kPi * u);  // the filter sweeps up and back
        const double f = 2 * std::sin(kPi * cutoff / kRate);
        const double x = rng.range(-1, 1);
        // State-variable filter: a band of noise that moves like air.
        lp += f * bp;
        bp += f * (x - lp - 0.6 * bp);
        b[i] = static_cast<float>(bp * std::sin(kPi * u) * std::sin(kPi * u));
    }
    normalise(b, 0.7);
    fadeEnds(b);
    return b;
}

Buffer sweepDown() {
    Buffer b(static_cast<size_t>(0.5 * kRate));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate, u = t / 0.5;
        const double hz = 1200 * std::pow(0.15, u);  // from 1200 Hz down to 180 Hz
        phase += 2 * kPi * hz / kRate;
        const double env = std::min(1.0, t / 0.01) * (1 - u);
        b[i] = static_cast<float>(env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
    }
    normalise(b, 0.7);
    fadeEnds(b);
    return b;
}

Buffer crunch() {
    Buffer b(static_cast<size_t>(0.3 * kRate));
    Rng rng(seedOf("crunch"));
    // Three quick crackly bursts of filtered noise, like biting into a crisp skin.
    const double bursts[] = {0.0, 0.07, 0.15};
    double hp = 0, prev = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        double env = 0;
        for (double s : bursts)
            if (t >= s) env += std::exp(-(t - s) * 40) * (rng.uniform() < 0.35 ? 1.0 : 0.3);
        const double x = rng.range(-1, 1);
        hp = 0.85 * (hp + x - prev);  // a simple high-pass: crisp, not rumbly
        prev = x;
        b[i] = static_cast<float>(hp * env);
    }
    normalise(b, 0.8);
    fadeEnds(b);
    return b;
}

// The grill loop: a soft campfire crackle and a gentle tune, exactly 689 AAC frames long
// (689 × 1024 samples ≈ 16.0 s). Everything in it repeats with that period, so the end runs
// straight into the start: notes that ring past the end are wrapped round to the beginning and
// the filtered noise is taken from its second pass, when the filter has reached its periodic
// state.
Buffer campfireLoop() {
    const size_t n = 689 * 1024;
    Buffer b(n, 0.0f);
    const double len = double(n) / kRate;
    const double beat = len / 32;  // 32 beats in the loop, about 120 per minute

    // The tune: a lullaby-like pattern in C major, eight bars of four beats.
    const int melody[32] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 12, 10, 7, -99,
                            5, 8, 12, 8, 3, 7, 10, 7, 2, 5, 10, 8, 7, 3, -2, -99};
    for (int i = 0; i < 32; ++i)
        if (melody[i] > -99) addNote(b, i * beat, beat * 1.6, noteHz(melody[i]), 0.22, true);
    const int bass[8] = {-21, -16, -21, -14, -16, -21, -19, -21};
    for (int i = 0; i < 8; ++i) addNote(b, i * 4 * beat, beat * 3.5, noteHz(bass[i]), 0.2, true);

    // Crackle: random short pops, wrapped at the seam.
    Rng rng(seedOf("crackle"));
    const int pops = static_cast<int>(len * 9);
    for (int p = 0; p < pops; ++p) {
        const size_t at = static_cast<size_t>(rng.uniform() * n);
        const double amp = rng.range(0.05, 0.35);
        const int dur = rng.integer(60, 400);
        double prev = 0;
        for (int i = 0; i < dur; ++i) {
            const double x = rng.range(-1, 1);
            const double v = (x - prev) * amp * std::exp(-5.0 * i / dur);
            prev = x;
            b[(at + i) % n] += static_cast<float>(v);
        }
    }
    // A low, breathy roar of the fire: noise through a low-pass, periodic with the loop.
    std::vector<float> noise(n);
    for (float& v : noise) v = static_cast<float>(rng.range(-1, 1));
    double lp1 = 0, lp2 = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            lp1 += 0.02 * (noise[i] - lp1);
            lp2 += 0.02 * (lp1 - lp2);
            if (pass == 1) b[i] += static_cast<float>(lp2 * 1.6);
        }
    normalise(b, 0.7);
    return b;
}

WriteFn encoded(Buffer (*make)(), AudioFormat f) {
    return [make, f](const std::string& out) { return encodeAudio(make(), kRate, f, out); };
}

}  // namespace

void addSounds(Registry& r) {
    r.file("Audios/start.mp3", encoded(jingle, AudioFormat::Mp3));
    r.file("Audios/add.mp3", encoded(pop, AudioFormat::Mp3));
    r.file("Audios/next.mp3", encoded(whoosh, AudioFormat::Mp3));
    r.file("Audios/reset.mp3", encoded(sweepDown, AudioFormat::Mp3));
    r.file("Audios/eat.mp3", encoded(crunch, AudioFormat::Mp3));
    r.file("Audios/cook.m4a", encoded(campfireLoop, AudioFormat::M4a));
}

}  // namespace assetgen
