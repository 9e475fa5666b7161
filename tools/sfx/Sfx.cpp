/*
 * Turns a small text patch into mono 16-bit sound and a WAV file image. Parse reads one setting
 * per line; the patch-wide settings apply anywhere, while voice settings apply to the voice most
 * recently opened by a "voice" line. The first bad line stops parsing and is reported as "line:
 * reason". Render sizes a mix buffer to the latest voice end plus the tail and adds every voice
 * into it: an oscillator at the voice's pitch, an optional sweeping low-pass, then the envelope
 * and level. It then optionally saturates, fades the last samples and scales everything to the
 * peak level. WaveImage wraps the samples in a RIFF header and must be given the same rate the
 * patch was rendered at.
 */
#include "Sfx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sfx {
namespace {

constexpr double Pi = 3.14159265358979323846;
// Caps every time setting and each voice's end, so a parsed patch is at most 20 s of voices plus a
// 20 s tail: at 96000 Hz, no more than 3,840,000 samples.
constexpr double MaxSeconds = 20;

// Thrown only inside Parse and caught there; it carries the line number into the error text.
struct ParseError {
    int Line;
    std::string What;
};

// Equal-tempered MIDI note to Hz, with note 69 at 440 Hz: note 81 gives 880 Hz, and note 60 about
// 261.63 Hz.
double NoteHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

class Oscillator {
  public:
    // A zero seed becomes 1, because xorshift keeps a zero state at zero forever. Drawing one
    // value here means the first noise sample is already random rather than 0. v_ is a reference,
    // so the Voice must outlive the oscillator, as it does in RenderVoice.
    explicit Oscillator(const Voice& v) : v_(v), noiseState_(v.Seed ? v.Seed : 1) { NextNoise(); }

    // One sample at this frequency (Hz) and sample rate.
    double Next(double hz, double rate) {
        // Phase counts cycles in [0,1). At 441 Hz and 44100 Hz it advances 0.01 per sample and
        // wraps every 100 samples; floor also handles steps of a whole cycle or more.
        phase_ += hz / rate;
        const bool wrapped = phase_ >= 1;
        phase_ -= std::floor(phase_);
        switch (v_.Shape) {
        case Wave::Square:
            return phase_ < v_.Duty ? 1.0 : -1.0;
        case Wave::Saw:
            return 2 * phase_ - 1;
        case Wave::Triangle:
            // Rises from -1 at phase 0 to +1 at phase 0.5, then falls back to -1.
            return phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
        case Wave::Sine:
            return std::sin(2 * Pi * phase_);
        case Wave::Noise:
            // Noise holds each value for one cycle, so the frequency sets how fast the noise
            // changes.
            if (wrapped) NextNoise();
            return noise_;
        }
        return 0;
    }

  private:
    void NextNoise() {
        // xorshift32: the same seed gives the same noise on every machine.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        // Maps the 32-bit state onto [-1, 1) by dividing by 2^31 and subtracting 1; a nonzero
        // state never returns to zero.
        noise_ = static_cast<double>(noiseState_) / 2147483648.0 - 1.0;
    }

    const Voice& v_;
    double phase_ = 0;
    uint32_t noiseState_;
    double noise_ = 0;
};

// Zero-delay-feedback state-variable low-pass: stable for any cutoff below Nyquist.
class LowPass {
  public:
    double Next(double x, double cutoff, double q, double rate) {
        // g is the prewarped integrator gain. Clamping the cutoff to 0.45 of the rate keeps tan
        // away from its pole at half the rate: at 44100 Hz, a 30000 Hz cutoff is used as 19845 Hz.
        // The coefficients are recomputed on every call, so the cutoff may change each sample.
        const double g = std::tan(Pi * std::min(cutoff, rate * 0.45) / rate);
        // Damping is the inverse of q, so a higher Resonance means a sharper peak at the cutoff.
        const double k = 1 / q;
        const double a1 = 1 / (1 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // Trapezoidal update of the two integrator states; v2 is the low-pass output.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return v2;
    }

  private:
    double ic1_ = 0, ic2_ = 0;
};

// Linear attack from 0 to 1, linear decay to Sustain, flat hold, then a quadratic release to 0. A
// zero Decay, Hold or Release skips its stage without dividing, and Parse keeps Attack at least
// 0.0001. With Attack 0.01, Decay 0.1, Sustain 0.5 and t 0.06, the decay gives 1 - 0.5 * 0.5 =
// 0.75.
double Envelope(const Voice& v, double t) {
    if (t < 0) return 0;
    if (t < v.Attack) return t / v.Attack;
    t -= v.Attack;
    if (t < v.Decay) return 1 - (1 - v.Sustain) * (t / v.Decay);
    t -= v.Decay;
    if (t < v.Hold) return v.Sustain;
    t -= v.Hold;
    if (t < v.Release) {
        // Exponential-looking fall: quick at first, soft at the end.
        double x = 1 - t / v.Release;
        return v.Sustain * x * x;
    }
    return 0;
}

// Notes take priority over Freq and slide. With Step 0.05, three notes and t 0.17, the index is 3:
// with Cycle it wraps to 0, without Cycle it holds note 2.
double Pitch(const Voice& v, double t) {
    double hz;
    if (!v.Notes.empty()) {
        size_t i = static_cast<size_t>(t / v.Step);
        i = v.Cycle ? i % v.Notes.size() : std::min(i, v.Notes.size() - 1);
        hz = NoteHz(v.Notes[i]);
    } else {
        hz = v.Freq;
        if (v.SlideTo > 0) {
            double span = v.SlideTime > 0 ? v.SlideTime : v.Length();
            // An exponential glide that stops at SlideTo: from 440 to 880 Hz over 0.2 s, t 0.1
            // gives 440 * 2^0.5, about 622 Hz.
            hz *= std::pow(v.SlideTo / v.Freq, std::min(t / span, 1.0));
        }
    }
    // VibratoDepth is in semitones and VibratoRate in Hz.
    if (v.VibratoDepth > 0) hz *= std::pow(2.0, v.VibratoDepth * std::sin(2 * Pi * v.VibratoRate * t) / 12);
    return hz;
}

// Each voice gets its own oscillator and filter state, so voices share no phase or noise, and t
// starts at the voice's own start. Voices are summed into mix, and writing stops at the buffer's
// end.
void RenderVoice(const Voice& v, int rate, std::vector<double>& mix) {
    Oscillator osc(v);
    LowPass filter;
    const size_t first = static_cast<size_t>(std::lround(v.Start * rate));
    const size_t count = static_cast<size_t>(std::lround(v.Length() * rate));
    for (size_t n = 0; n < count && first + n < mix.size(); ++n) {
        double t = static_cast<double>(n) / rate;
        double s = osc.Next(Pitch(v, t), rate);
        if (v.CutoffStart > 0) {
            double end = v.CutoffEnd > 0 ? v.CutoffEnd : v.CutoffStart;
            // The cutoff sweeps exponentially from CutoffStart to CutoffEnd over the voice's
            // length.
            double cutoff = v.CutoffStart * std::pow(end / v.CutoffStart, t / v.Length());
            s = filter.Next(s, cutoff, v.Resonance, rate);
        }
        mix[first + n] += s * Envelope(v, t) * v.Level;
    }
}

// A missing, unreadable or out-of-range value throws with the setting's name and range: "sustain
// 1.5" gives "sustain needs a number from 0 to 1".
double Number(std::istringstream& in, int line, const std::string& name, double low, double high) {
    double value;
    if (!(in >> value) || value < low || value > high) {
        std::ostringstream what;
        what << name << " needs a number from " << low << " to " << high;
        throw ParseError{line, what.str()};
    }
    return value;
}

} // namespace

ParseResult Parse(std::string_view text) {
    ParseResult result;
    Patch& patch = result.Sound;
    int lineNumber = 0;
    try {
        std::istringstream lines{std::string(text)};
        std::string line;
        while (std::getline(lines, line)) {
            ++lineNumber;
            // A '#' starts a comment anywhere on a line; lines left blank are skipped by the next
            // check.
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream in(line);
            std::string name;
            if (!(in >> name)) continue;
            // Taken before this line's own setting runs, so a voice setting before any "voice"
            // line fails in voiceOnly. A later value of a setting overwrites an earlier one.
            Voice* v = patch.Voices.empty() ? nullptr : &patch.Voices.back();
            auto voiceOnly = [&]() -> Voice& {
                if (!v) throw ParseError{lineNumber, name + " belongs to a voice"};
                return *v;
            };
            auto num = [&](double low, double high) { return Number(in, lineNumber, name, low, high); };
            if (name == "voice")
                patch.Voices.emplace_back();
            else if (name == "rate")
                patch.Rate = static_cast<int>(num(8000, 96000));
            else if (name == "peak")
                patch.PeakDb = num(-40, 0);
            else if (name == "drive")
                patch.Drive = num(0, 20);
            else if (name == "tail")
                patch.Tail = num(0, MaxSeconds);
            else if (name == "wave") {
                std::string w;
                in >> w;
                Voice& voice = voiceOnly();
                if (w == "square")
                    voice.Shape = Wave::Square;
                else if (w == "saw")
                    voice.Shape = Wave::Saw;
                else if (w == "triangle")
                    voice.Shape = Wave::Triangle;
                else if (w == "sine")
                    voice.Shape = Wave::Sine;
                else if (w == "noise")
                    voice.Shape = Wave::Noise;
                else
                    throw ParseError{lineNumber, "wave is square, saw, triangle, sine or noise"};
            } else if (name == "start")
                voiceOnly().Start = num(0, MaxSeconds);
            else if (name == "attack")
                voiceOnly().Attack = num(0.0001, MaxSeconds);
            else if (name == "decay")
                voiceOnly().Decay = num(0, MaxSeconds);
            else if (name == "hold")
                voiceOnly().Hold = num(0, MaxSeconds);
            else if (name == "release")
                voiceOnly().Release = num(0, MaxSeconds);
            else if (name == "sustain")
                voiceOnly().Sustain = num(0, 1);
            else if (name == "level")
                voiceOnly().Level = num(0, 10);
            else if (name == "freq")
                voiceOnly().Freq = num(1, 20000);
            else if (name == "slide")
                voiceOnly().SlideTo = num(1, 20000);
            else if (name == "slidetime")
                voiceOnly().SlideTime = num(0.001, MaxSeconds);
            else if (name == "step")
                voiceOnly().Step = num(0.001, MaxSeconds);
            else if (name == "cycle")
                voiceOnly().Cycle = true;
            else if (name == "duty")
                voiceOnly().Duty = num(0.01, 0.99);
            else if (name == "resonance")
                voiceOnly().Resonance = num(0.5, 8);
            else if (name == "seed")
                voiceOnly().Seed = static_cast<uint32_t>(num(1, 4294967295.0));
            else if (name == "vibrato") {
                Voice& voice = voiceOnly();
                voice.VibratoDepth = num(0, 24);
                voice.VibratoRate = num(0, 100);
            } else if (name == "lowpass") {
                Voice& voice = voiceOnly();
                voice.CutoffStart = num(20, 20000);
                double end;
                // The end cutoff is optional: without it the cutoff stays fixed, and a given end
                // is clamped into range rather than rejected.
                voice.CutoffEnd = (in >> end) ? std::clamp(end, 20.0, 20000.0) : voice.CutoffStart;
            } else if (name == "notes") {
                Voice& voice = voiceOnly();
                // A notes line replaces any earlier list. Reading stops at the first token that is
                // not an integer, and that token then fails the check for extra text: "notes 60 x"
                // gives "unexpected x".
                voice.Notes.clear();
                int note;
                while (in >> note) {
                    if (note < 0 || note > 127)
                        throw ParseError{lineNumber, "notes are MIDI numbers 0 to 127"};
                    voice.Notes.push_back(note);
                }
                if (voice.Notes.empty()) throw ParseError{lineNumber, "notes needs at least one note"};
            } else
                throw ParseError{lineNumber, "unknown setting " + name};
            std::string extra;
            // clear() resets any fail state left by a read above; without it, leftover text after
            // a failed read would go unreported.
            if (in.clear(), in >> extra) throw ParseError{lineNumber, "unexpected " + extra};
        }
        // After the loop, lineNumber is the last line read, so whole-patch errors name the file's
        // last line.
        if (patch.Voices.empty()) throw ParseError{lineNumber, "no voice"};
        for (const Voice& v : patch.Voices)
            if (v.Start + v.Length() > MaxSeconds)
                throw ParseError{lineNumber, "a voice runs past 20 seconds"};
        result.Ok = true;
    } catch (const ParseError& e) {
        result.Ok = false;
        // For example, "3: unknown setting foo".
        result.Error = std::to_string(e.Line) + ": " + e.What;
    }
    return result;
}

std::vector<int16_t> Render(const Patch& patch) {
    double seconds = 0;
    // The buffer runs to the latest voice end, so Start matters and not just Length, plus the
    // tail.
    for (const Voice& v : patch.Voices) seconds = std::max(seconds, v.Start + v.Length());
    seconds += patch.Tail;
    std::vector<double> mix(static_cast<size_t>(std::lround(seconds * patch.Rate)), 0.0);
    for (const Voice& v : patch.Voices) RenderVoice(v, patch.Rate, mix);

    if (patch.Drive > 0) {
        // Normalises to the peak, saturates with tanh, then divides by tanh(Drive) so the peak
        // returns to ±1. With Drive 2, half the peak becomes tanh(1)/tanh(2), about 0.79.
        const double norm = std::tanh(patch.Drive);
        double peak = 0;
        for (double s : mix) peak = std::max(peak, std::abs(s));
        if (peak > 0)
            for (double& s : mix) s = std::tanh(patch.Drive * s / peak) / norm;
    }

    // A few milliseconds of fade at the very end, so a cut-off tail never clicks.
    const size_t fade = std::min<size_t>(mix.size(), static_cast<size_t>(patch.Rate / 200));
    // Rate/200 samples is 5 ms, for example 220 samples at 44100 Hz; the very last sample is
    // scaled by 0, and the ramp rises going backward.
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;

    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // PeakDb is turned into a linear gain: -6 dB is about 0.501, so the loudest sample becomes
    // about 16416. A silent mix gets scale 0 and stays all zeros.
    const double scale = peak > 0 ? std::pow(10.0, patch.PeakDb / 20) * 32767 / peak : 0;
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp<long>(std::lround(mix[i] * scale), -32768, 32767));
    return out;
}

// Writes the standard 44-byte header, all fields little-endian: PCM, one channel, 16 bits, a byte
// rate of rate * 2 and a block align of 2. The RIFF size is 36 plus the data bytes.
std::vector<uint8_t> WaveImage(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> out;
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    auto tag = [&](const char* t) {
        while (*t) out.push_back(static_cast<uint8_t>(*t++));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    // The cast to uint16_t keeps the two's-complement bits, so negative samples are written
    // correctly.
    for (int16_t s : samples) put16(static_cast<uint16_t>(s));
    return out;
}

} // namespace sfx
