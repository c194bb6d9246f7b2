/*
 * Turns a JSON description of a sound into 16-bit mono samples. parse() checks the description and
 * fills a SynthParams, and frameCount() settles how many samples it lasts. render() then makes two
 * passes: the first places each note and works out its starting state, the second runs the notes
 * block by block, adding them up in floats before rounding. The same parameters give the same
 * noise each time, since the generator starts from a fixed seed.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Must not be zero: nextNoise() turns zero into zero, and the noise would be stuck at one value.
constexpr std::uint32_t kNoiseSeed = 0x2545F491u;
constexpr float kMaxFrequency = 20000.0f;
constexpr int kMaxNotes = 4096;
/// Samples mixed at a time (a tenth of a second).
constexpr size_t kMixBlock = 4096;

/// xorshift32: cheap, and the same on every machine.
std::uint32_t nextNoise(std::uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// A missing key succeeds and leaves `out` as it was, which is how a note keeps the defaults it was
// copied from. On an error `out` is untouched too.
bool readNumber(const Json& j, const char* key, float& out, float lo, float hi, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    double v = it->get<double>();
    // Written as a negated "in range" so that a NaN is refused as well.
    if (!(v >= lo && v <= hi)) {
        error = std::string("\"") + key + "\" out of range";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool readNote(const Json& j, SynthNote& n, std::string& error) {
    if (!j.is_object()) {
        error = "a note must be an object";
        return false;
    }
    if (auto w = j.find("waveform"); w != j.end()) {
        static const std::pair<const char*, Waveform> kNames[] = {
            {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
            {"saw", Waveform::Saw}, {"noise", Waveform::Noise}};
        bool found = false;
        for (auto& [name, wf] : kNames)
            if (w->is_string() && w->get<std::string>() == name) {
                n.waveform = wf;
                found = true;
            }
        if (!found) {
            error = "unknown waveform " + w->dump();
            return false;
        }
    }
    if (auto f = j.find("frequency"); f != j.end()) {
        if (f->is_number()) {
            // A single number sets both ends, so a note giving 440 cancels a [200, 800] sweep
            // taken from the defaults.
            n.startFrequency = n.endFrequency = f->get<float>();
        } else if (f->is_array() && f->size() == 2 && (*f)[0].is_number() && (*f)[1].is_number()) {
            n.startFrequency = (*f)[0].get<float>();
            n.endFrequency = (*f)[1].get<float>();
        } else {
            error = "\"frequency\" must be a number or [from, to]";
            return false;
        }
        // Zero must be refused: render() divides by the start frequency to get the sweep's ratio.
        if (!(n.startFrequency > 0 && n.startFrequency <= kMaxFrequency && n.endFrequency > 0 &&
              n.endFrequency <= kMaxFrequency)) {
            error = "\"frequency\" out of range";
            return false;
        }
    }
    if (auto s = j.find("sweep"); s != j.end()) {
        if (!s->is_string() || (s->get<std::string>() != "linear" && s->get<std::string>() != "exp")) {
            error = "\"sweep\" must be \"linear\" or \"exp\"";
            return false;
        }
        n.exponentialSweep = s->get<std::string>() == "exp";
    }
    if (!readNumber(j, "at", n.at, 0, Synth::kMaxSeconds, error) ||
        !readNumber(j, "duration", n.duration, 0, Synth::kMaxSeconds, error) ||
        !readNumber(j, "duty", n.duty, 0.01f, 0.99f, error) ||
        !readNumber(j, "noise", n.noise, 0, 1, error) || !readNumber(j, "volume", n.volume, 0, 1, error))
        return false;
    if (auto v = j.find("vibrato"); v != j.end()) {
        if (!v->is_object()) {
            error = "\"vibrato\" must be {\"rate\", \"depth\"}";
            return false;
        }
        if (!readNumber(*v, "rate", n.vibratoRate, 0, 100, error) ||
            !readNumber(*v, "depth", n.vibratoDepth, 0, 1, error))
            return false;
    }
    if (auto e = j.find("envelope"); e != j.end()) {
        if (!e->is_object()) {
            error = "\"envelope\" must be an object";
            return false;
        }
        if (!readNumber(*e, "attack", n.envelope.attack, 0, Synth::kMaxSeconds, error) ||
            !readNumber(*e, "decay", n.envelope.decay, 0, Synth::kMaxSeconds, error) ||
            !readNumber(*e, "sustain", n.envelope.sustain, 0, 1, error) ||
            !readNumber(*e, "release", n.envelope.release, 0, Synth::kMaxSeconds, error))
            return false;
    }
    return true;
}

float envelopeAt(const Envelope& e, float t, float duration) {
    float releaseStart = std::max(0.0f, duration - e.release);
    float level;
    // An attack or decay of zero never passes its test, so neither division can be by zero.
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1.0f - (1.0f - e.sustain) * ((t - e.attack) / e.decay);
    else level = e.sustain;
    if (t >= releaseStart && e.release > 0.0f) level *= std::max(0.0f, (duration - t) / e.release);
    return level;
}

}  // namespace

bool Synth::parse(const Json& j, SynthParams& out, std::string& error) {
    if (!j.is_object()) {
        error = "a sound is a JSON object";
        return false;
    }
    SynthNote defaults;
    // The top-level object is itself read as a note: its fields are the defaults for every entry
    // in "notes", or the sound's one note when there is no such list.
    if (!readNote(j, defaults, error)) return false;
    out = SynthParams{};
    if (!readNumber(j, "length", out.length, 0, kMaxSeconds, error)) return false;
    if (auto notes = j.find("notes"); notes != j.end()) {
        if (!notes->is_array() || notes->size() > static_cast<size_t>(kMaxNotes)) {
            error = "\"notes\" must be a list of notes";
            return false;
        }
        for (const auto& nj : *notes) {
            SynthNote n = defaults;
            if (!readNote(nj, n, error)) return false;
            out.notes.push_back(n);
        }
    } else {
        out.notes.push_back(defaults);
    }
    return true;
}

// A length of zero means "until the last note ends": notes at 0 for 0.5 s and at 0.4 for 0.3 s
// give 0.7 s. The cap is still needed, as a note's start and duration may each be as long as
// kMaxSeconds.
std::size_t Synth::frameCount(const SynthParams& p) {
    float length = p.length;
    if (length <= 0.0f)
        for (const auto& n : p.notes) length = std::max(length, n.at + n.duration);
    length = std::min(length, kMaxSeconds);
    return static_cast<std::size_t>(std::ceil(length * kSampleRate));
}

std::vector<std::int16_t> Synth::render(const SynthParams& p) {
    const size_t count = frameCount(p);
    // Where each note is, carried from one block to the next. The notes share one noise
    // generator, which runs through them in order, a step a sample: each note starts it where
    // the notes before it left it.
    struct Voice {
        size_t first = 0;  // its first sample in the clip
        size_t steps = 0;  // its samples inside the clip
        double phase = 0.0;
        double sweepRatio = 1.0;
        double expFrequency = 0.0;
        std::uint32_t noise = 0;
    };
    std::vector<Voice> voices(p.notes.size());
    std::uint32_t noise = kNoiseSeed;
    for (size_t v = 0; v < p.notes.size(); ++v) {
        const SynthNote& n = p.notes[v];
        Voice& voice = voices[v];
        voice.first = static_cast<size_t>(n.at * kSampleRate);
        // The full length, not the part that fits, sets the sweep's ratio below, so a note cut off
        // by the clip's end does not sweep faster.
        const size_t len = static_cast<size_t>(n.duration * kSampleRate);
        // With 1000 samples in the clip, a note of 300 starting at 900 gets 100. The test comes
        // first because the unsigned subtraction would wrap for a note starting past the end.
        voice.steps = voice.first < count ? std::min(len, count - voice.first) : 0;
        // An exponential sweep multiplies the frequency by the same ratio every sample.
        voice.sweepRatio = len > 0 ? std::pow(double(n.endFrequency) / n.startFrequency, 1.0 / len) : 1.0;
        voice.expFrequency = n.startFrequency;
        voice.noise = noise;
        // Skips the numbers this note will use, one for each of its samples whatever its waveform.
        // The mixing loop must draw exactly as many, or later notes would get different noise.
        for (size_t i = 0; i < voice.steps; ++i) noise = nextNoise(noise);
    }
    // Mixed a block at a time into a small buffer rather than into one float for every sample
    // of the clip (2.4 MB beside the 1.2 MB result for the 14 s tune). Each sample still gets
    // the notes' parts in the notes' order, so it is the very same sum.
    std::vector<std::int16_t> out(count);
    std::vector<float> mix(kMixBlock);
    for (size_t block = 0; block < count; block += kMixBlock) {
        const size_t end = std::min(count, block + kMixBlock);
        // The buffer is reused, so the last block's sum must be cleared first.
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (size_t v = 0; v < p.notes.size(); ++v) {
            const SynthNote& n = p.notes[v];
            Voice& voice = voices[v];
            // The part of the note inside this block: for samples 4096 to 8192, a note at 5000
            // lasting 1000 gives 5000 to 6000. Without an overlap `from` is not below `to`, and
            // the loop does not run.
            const size_t from = std::max(block, voice.first), to = std::min(end, voice.first + voice.steps);
            for (size_t at = from; at < to; ++at) {
                const size_t i = at - voice.first;
                float t = static_cast<float>(i) / kSampleRate;
                float k = n.duration > 0.0f ? t / n.duration : 0.0f;
                // Halfway from 100 to 400 the exponential sweep is at 200, the linear one at 250.
                double f = n.exponentialSweep ? voice.expFrequency
                                              : n.startFrequency + (n.endFrequency - n.startFrequency) * k;
                // Stepped before the vibrato and apart from it, so the wobble does not build up in
                // the sweep.
                voice.expFrequency *= voice.sweepRatio;
                if (n.vibratoRate > 0.0f) f *= 1.0 + n.vibratoDepth * std::sin(kTwoPi * n.vibratoRate * t);
                // Adding up the phase, rather than multiplying frequency by time, keeps the wave
                // continuous while its frequency changes. Wrapping it leaves the fraction of a
                // cycle the shapes below expect.
                voice.phase += f / kSampleRate;
                voice.phase -= std::floor(voice.phase);
                voice.noise = nextNoise(voice.noise);
                // Maps the 32-bit number onto -1 to 1.
                float white = static_cast<float>(voice.noise) / 2147483648.0f - 1.0f;
                float tone = 0.0f;
                switch (n.waveform) {
                    case Waveform::Sine: tone = static_cast<float>(std::sin(kTwoPi * voice.phase)); break;
                    case Waveform::Square: tone = voice.phase < n.duty ? 1.0f : -1.0f; break;
                    // Runs from 1 at phase 0 down to -1 at 0.5 and back.
                    case Waveform::Triangle: tone = static_cast<float>(4.0 * std::fabs(voice.phase - 0.5) - 1.0); break;
                    case Waveform::Saw: tone = static_cast<float>(2.0 * voice.phase - 1.0); break;
                    case Waveform::Noise: tone = white; break;
                }
                // A crossfade: noise 0.25 gives three quarters tone and one quarter white. It
                // changes nothing for the noise waveform, whose tone is the same white value.
                float s = tone * (1.0f - n.noise) + white * n.noise;
                mix[at - block] += s * n.volume * envelopeAt(n.envelope, t, n.duration);
            }
        }
        // Clamped only after every note is in, so loud notes of opposite sign can still cancel. A
        // sum of 1.5 becomes 32767, and -1 becomes -32767.
        for (size_t at = block; at < end; ++at)
            out[at] = static_cast<std::int16_t>(std::lround(clampf(mix[at - block], -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

}  // namespace eng
