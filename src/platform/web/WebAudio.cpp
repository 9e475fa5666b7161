// Music and effects in a web page. The browser has no synthesiser of ours, so every track was
// rendered at build time by the desktop's synthesiser with its settings (NAME.ogg beside NAME.mid,
// and NAME.end: the frame at which the track's last event falls, where the desktop's player says
// it has ended). Tracks are decoded while they play; the effect voice and the limiter are the
// desktop's.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "formats/ContentFile.h"
#include "formats/MusicCommand.h"
#include "platform/sdl/Limiter.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/WaveConversion.h"

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_INTEGER_CONVERSION
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include "stb/stb_vorbis.h"
#pragma clang diagnostic pop

namespace {

constexpr int SampleRate = 44100;
// The browser renders sound on the page's own thread, between frames: a longer block than the
// desktop's keeps it from running dry when a frame is slow.
constexpr int ChunkFrames = 2048;

// A rendered track being decoded from its bytes.
class Decoder {
  public:
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { Close(); }

    bool Open(const std::vector<uint8_t>& ogg) {
        Close();
        int error = 0;
        v_ = stb_vorbis_open_memory(ogg.data(), static_cast<int>(ogg.size()), &error, nullptr);
        if (v_ && stb_vorbis_get_info(v_).channels != 2) Close();
        at_ = 0;
        return v_ != nullptr;
    }
    void Close() {
        if (v_) stb_vorbis_close(v_);
        v_ = nullptr;
    }
    bool Open() const { return v_ != nullptr; }
    long long At() const { return at_; }
    void Swap(Decoder& other) {
        std::swap(v_, other.v_);
        std::swap(at_, other.at_);
    }
    // Adds up to frames of the track into mix (stereo); the frames it had. Past its end it closes.
    int AddTo(float* mix, int frames) {
        if (!v_) return 0;
        int done = 0;
        while (done < frames) {
            float block[2 * 1024];
            const int want = std::min(frames - done, 1024);
            const int got = stb_vorbis_get_samples_float_interleaved(v_, 2, block, want * 2);
            if (got <= 0) {
                Close();
                break;
            }
            for (int i = 0; i < got * 2; ++i) mix[done * 2 + i] += block[i];
            done += got;
        }
        at_ += done;
        return done;
    }

  private:
    stb_vorbis* v_ = nullptr;
    long long at_ = 0;
};

} // namespace

struct SdlAudio::Impl {
    enum class Mode { Closed, Stopped, Playing, Paused };

    SDL_AudioDeviceID device = 0;

    std::vector<uint8_t> track; // the open track's compressed bytes
    long long endFrame = 0;     // where its last event falls
    Decoder playing;            // the track from where it stands
    Decoder ringing;            // the previous pass's last notes, ringing on under a new start
    Mode mode = Mode::Closed;
    bool atEnd = false;
    bool synthesised = false;

    std::map<std::pair<const uint8_t*, size_t>, std::vector<float>> effects; // converted, by image
    const std::vector<float>* effect = nullptr;
    size_t effectAt = 0;
    std::vector<float> mix;
    Limiter limiter{SampleRate};
    float musicVolume = 1, effectsVolume = 1; // the player's settings, 1 as loud as the game is

    static void Callback(void* user, Uint8* stream, int length) {
        Impl& a = *static_cast<Impl*>(user);
        const int frames = length / static_cast<int>(2 * sizeof(float));
        const bool music = a.mode == Mode::Playing && (a.playing.Open() || a.ringing.Open());
        a.synthesised = music;
        if (!music && !a.effect && a.limiter.Resting()) {
            std::memset(stream, 0, static_cast<size_t>(length));
            return;
        }
        a.mix.assign(static_cast<size_t>(frames) * 2, 0.0f);
        float* mix = a.mix.data();
        if (music) {
            a.playing.AddTo(mix, frames);
            a.ringing.AddTo(mix, frames);
            if (a.musicVolume != 1)
                for (float& s : a.mix) s *= a.musicVolume;
            if (a.playing.At() >= a.endFrame) a.atEnd = true;
        }
        if (a.effect) {
            const std::vector<float>& samples = *a.effect;
            for (size_t i = 0; i < a.mix.size() && a.effectAt < samples.size(); ++i)
                a.mix[i] += samples[a.effectAt++] * a.effectsVolume;
            if (a.effectAt >= samples.size()) a.effect = nullptr;
        }
        a.limiter.Process(mix, frames);
        auto* out = reinterpret_cast<float*>(stream);
        for (size_t i = 0; i < a.mix.size(); ++i) out[i] = std::clamp(a.mix[i], -1.0f, 1.0f);
    }

    // "dir/main1.mid" -> "dir/main1" + ext
    static std::string Beside(const std::string& midi, const char* ext) {
        const size_t dot = midi.rfind('.');
        const size_t slash = midi.rfind('/');
        const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        return (hasExt ? midi.substr(0, dot) : midi) + ext;
    }

    std::string Music(const MusicCommand& c) {
        using Verb = MusicCommand::Verb;
        if (c.What == Verb::Open) {
            if (mode != Mode::Closed) return {};
            ContentFile ogg = ReadContentFile(Beside(c.FileName, ".ogg"), ContentCap::RenderedMusic);
            const ContentFile end = ReadContentFile(Beside(c.FileName, ".end"), ContentCap::Music);
            if (!ogg.Ok() || !end.Ok()) return {}; // the track plays silence
            long long frame = 0;
            const char* text = reinterpret_cast<const char*>(end.Bytes.data());
            if (std::from_chars(text, text + end.Bytes.size(), frame).ec != std::errc{} || frame < 0)
                return {};
            SDL_LockAudioDevice(device);
            ringing.Close();
            track = std::move(ogg.Bytes);
            endFrame = frame;
            const bool opened = playing.Open(track);
            mode = opened ? Mode::Stopped : Mode::Closed;
            atEnd = false;
            SDL_UnlockAudioDevice(device);
            return {};
        }
        SDL_LockAudioDevice(device);
        std::string reply = Change(c.What);
        SDL_UnlockAudioDevice(device);
        return reply;
    }

    std::string Change(MusicCommand::Verb what) {
        using Verb = MusicCommand::Verb;
        if (mode == Mode::Closed) return {};
        switch (what) {
        case Verb::Play:
            mode = Mode::Playing;
            break;
        case Verb::Pause:
            if (mode == Mode::Playing) mode = Mode::Paused;
            break;
        case Verb::Stop:
            // The game closes a stopped track at once: what rang stops with it.
            ringing.Close();
            mode = Mode::Stopped;
            break;
        case Verb::SeekToStart:
            // Played to its end, the last notes ring on under the new start, as the desktop's
            // synthesiser lets them.
            if (atEnd) playing.Swap(ringing);
            playing.Open(track);
            mode = Mode::Stopped;
            atEnd = false;
            break;
        case Verb::Close:
            playing.Close();
            ringing.Close();
            track.clear();
            mode = Mode::Closed;
            atEnd = false;
            break;
        case Verb::StatusMode:
            if (mode == Mode::Paused) return "paused";
            return mode == Mode::Playing && !atEnd ? "playing" : "stopped";
        default:
            break;
        }
        return {};
    }
};

SdlAudio::SdlAudio() : impl_(std::make_unique<Impl>()) {}
SdlAudio::~SdlAudio() {
    Close();
}

// There are no threads in the page: opening happens at once.
void SdlAudio::OpenInBackground(const std::string& programDirectory) {
    Open(programDirectory);
}

void SdlAudio::WaitUntilOpen() {}

void SdlAudio::Open(const std::string& programDirectory) {
    Close();
    OpenDevice(programDirectory);
}

void SdlAudio::OpenDevice(const std::string&) {
    Impl& a = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = ChunkFrames;
    want.callback = &Impl::Callback;
    want.userdata = &a;
    // The browser mixes at its own rate: SDL converts to it.
    a.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (a.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(a.device, 0);
}

void SdlAudio::Close() {
    Impl& a = *impl_;
    if (a.device != 0) {
        SDL_CloseAudioDevice(a.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        a.device = 0;
    }
    a.playing.Close();
    a.ringing.Close();
    a.mode = Impl::Mode::Closed;
    a.effect = nullptr;
}

std::string SdlAudio::Command(std::string_view command) {
    return impl_->Music(ParseMusicCommand(command));
}

void SdlAudio::SetMusicVolume(float volume) {
    SDL_LockAudioDevice(impl_->device);
    impl_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::SetEffectsVolume(float volume) {
    SDL_LockAudioDevice(impl_->device);
    impl_->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::SetStartVolumes(float music, float effects) {
    SetMusicVolume(music);
    SetEffectsVolume(effects);
}

bool SdlAudio::SynthesiserMade() {
    return impl_->mode != Impl::Mode::Closed;
}

bool SdlAudio::Synthesising() {
    return impl_->synthesised;
}

void SdlAudio::PlaySound(std::span<const uint8_t> wav) {
    Impl& a = *impl_;
    if (a.device == 0 || wav.empty() || wav.size() > INT32_MAX) return;
    const auto key = std::make_pair(wav.data(), wav.size());
    auto found = a.effects.find(key);
    if (found == a.effects.end()) {
        // Converted once to the mix's format; a broken image is remembered as nothing to play.
        found = a.effects.emplace(key, ConvertWaveToFloats(wav, SampleRate)).first;
    }
    if (found->second.empty()) return;
    SDL_LockAudioDevice(a.device);
    a.effect = &found->second;
    a.effectAt = 0;
    SDL_UnlockAudioDevice(a.device);
}
