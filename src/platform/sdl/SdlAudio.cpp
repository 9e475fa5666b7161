#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "formats/ContentFile.h"
#include "formats/MidiFile.h"
#include "formats/MusicCommand.h"
#include "platform/TrackClock.h"
#include "platform/sdl/FluidSynthLibrary.h"
#include "platform/sdl/Limiter.h"
#include "platform/sdl/SynthSettings.h"
#include "platform/sdl/WaveConversion.h"

namespace {

constexpr int SampleRate = synth_settings::SampleRate;
constexpr int SynthRate = synth_settings::SynthRate;
constexpr int ChunkFrames = 512; // about 12 ms of latency
constexpr double SynthGain = synth_settings::Gain;
constexpr const char* SoundFontName = "TimGM6mb.sf2";
// Once the last note has gone, the reverb still rings for a while; after that the synthesiser
// makes only silence, and is not asked to until a track plays again.
constexpr int RingOutFrames = 3 * SampleRate;

// The first tick at or after ms into the track.
uint32_t TickAtMs(const MidiFile& file, double ms) {
    uint32_t low = 0, high = file.EndTick();
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        if (file.TickToMs(mid) < ms)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// The synthesiser reads its SoundFont through these callbacks, from the bytes the game's reader
// took, never from the disk itself. Its loader has no room for data of our own, so the bytes are
// lent here for the length of the load.
struct LentSoundFont {
    std::mutex lock; // one load at a time
    std::string name;
    const std::vector<uint8_t>* bytes = nullptr;
};
LentSoundFont& Lent() {
    static LentSoundFont lent;
    return lent;
}
// A name no file has: the synthesiser's own loader, asked too, finds nothing to read.
constexpr std::string_view LentPrefix = "memory:";

struct SoundFontStream {
    const std::vector<uint8_t>* bytes;
    long long at = 0;
};

void* OpenSoundFont(const char* name) {
    const LentSoundFont& lent = Lent();
    if (!lent.bytes || name != lent.name) return nullptr;
    return new SoundFontStream{lent.bytes};
}
int ReadSoundFont(void* buffer, fluid_long_long_t count, void* handle) {
    auto* s = static_cast<SoundFontStream*>(handle);
    const auto size = static_cast<long long>(s->bytes->size());
    if (count < 0 || s->at > size || count > size - s->at) return FLUID_FAILED;
    std::memcpy(buffer, s->bytes->data() + s->at, static_cast<size_t>(count));
    s->at += count;
    return FLUID_OK;
}
int SeekSoundFont(void* handle, fluid_long_long_t offset, int origin) {
    auto* s = static_cast<SoundFontStream*>(handle);
    const auto size = static_cast<long long>(s->bytes->size());
    const long long from = origin == SEEK_SET   ? 0
                           : origin == SEEK_CUR ? s->at
                           : origin == SEEK_END ? size
                                                : -1;
    if (from < 0 || offset < -from || offset > size - from) return FLUID_FAILED;
    s->at = from + offset;
    return FLUID_OK;
}
fluid_long_long_t TellSoundFont(void* handle) {
    return static_cast<SoundFontStream*>(handle)->at;
}
int CloseSoundFont(void* handle) {
    delete static_cast<SoundFontStream*>(handle);
    return FLUID_OK;
}

// Loads the SoundFont's bytes into the synthesiser; false when it finds no SoundFont in them.
bool LoadSoundFont(const FluidSynthLibrary& fl, fluid_settings_t* settings, fluid_synth_t* synth,
                   const std::string& path, const std::vector<uint8_t>& bytes) {
    fluid_sfloader_t* loader = fl.new_fluid_defsfloader(settings);
    if (!loader) return false;
    fl.fluid_sfloader_set_callbacks(loader, OpenSoundFont, ReadSoundFont, SeekSoundFont, TellSoundFont,
                                    CloseSoundFont);
    fl.fluid_synth_add_sfloader(synth, loader); // the synthesiser owns it from here
    LentSoundFont& lent = Lent();
    std::lock_guard guard(lent.lock);
    lent.name = std::string(LentPrefix) + path;
    lent.bytes = &bytes;
    const int id = fl.fluid_synth_sfload(synth, lent.name.c_str(), 1);
    lent.bytes = nullptr;
    return id != FLUID_FAILED;
}

} // namespace

struct SdlAudio::Impl {
    enum class Mode { Closed, Stopped, Playing, Paused };

    bool audioSubsystem = false;
    bool mixerOpen = false;
    SDL_AudioDeviceID device = 0;

    // Someone can hear the music: a sound device (not SDL's dummy one) and a music volume above 0.
    // Otherwise nothing is synthesised: the open track runs on clock, timed by its MIDI file.
    bool heard = false;
    bool deviceHeard = false; // a real device is open
    float musicVolume = 1;
    TrackClock clock;
    std::chrono::steady_clock::time_point clockAt;
    // The open track, kept to move it between the synthesiser and the clock.
    std::vector<uint8_t> trackBytes;
    std::optional<MidiFile> track;

    // Shared with the mixer's thread, guarded by lock. Never call into SDL_mixer while holding
    // it: the mixer calls the music hook with its own lock held.
    std::mutex lock;
    std::string soundFont;                    // the file, loaded when the first track opens
    bool synthTried = false;                  // the synthesiser has been made (or could not be)
    const FluidSynthLibrary* fluid = nullptr; // loaded with the first synthesiser
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    Mode mode = Mode::Closed;
    // The player has played to the end of the track. Seen by the mixer's thread after rendering,
    // because the player's position only moves while it renders.
    bool atEnd = false;
    int totalTicks = 0; // the track's length, once the player knows it
    // The player has passed the end, and the device has this many frames still to play before
    // it is heard to end (-1: not yet at the end).
    int endsIn = -1;
    // Stopping a paused track: the reverb frozen with it would ring out over whatever comes next,
    // so it is rendered away unheard.
    int muteFrames = 0;
    // Frames rendered since anything last sounded.
    int quietFrames = RingOutFrames;
    bool synthesised = false; // in the last block

    // Effects converted to the device's format (16-bit stereo), by image; empty: a broken one.
    std::map<std::pair<const uint8_t*, size_t>, std::vector<int16_t>> chunks;
    // The one effect voice, mixed here with the music so the limiter sees the sum: the effect and
    // where it has got to.
    const std::vector<int16_t>* effect = nullptr;
    size_t effectAt = 0;
    float effectsVolume = 1;
    std::vector<float> mix;
    // The synthesiser's output on its way up to the device's rate.
    SDL_AudioStream* upsampler = nullptr;
    std::vector<float> synthBlock;
    // Frames put into the resampler and taken out of it since it was last emptied: it gathers its
    // input in packets, so the player runs some milliseconds ahead of what is heard.
    long long synthFramesIn = 0, deviceFramesOut = 0;

    // Device frames the synthesiser has made that have not been heard yet.
    int FramesAhead() const {
        return static_cast<int>(std::max(0LL, synthFramesIn * SampleRate / SynthRate - deviceFramesOut));
    }
    void EmptyUpsampler() {
        SDL_AudioStreamClear(upsampler);
        synthFramesIn = deviceFramesOut = 0;
    }
    Limiter limiter{SampleRate};

    // Fills out with frames of the synthesiser's music at the device's rate; false when what was
    // left over from the last block was enough, so the synthesiser (and its player) did not move.
    // Only what the device still needs is synthesised: the track's position, which the game asks
    // for, stays as close to what is heard as without the resampler.
    bool Synthesise(float* out, int frames) {
        constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));
        bool rendered = false;
        for (int round = 0; round < 4; ++round) {
            const int have = SDL_AudioStreamAvailable(upsampler) / kFrameBytes;
            if (have >= frames) break;
            // A few frames more than the ratio says: the resampler holds back the edge of its filter.
            const int need =
                static_cast<int>((static_cast<long long>(frames - have) * SynthRate + SampleRate - 1) /
                                 SampleRate) +
                8;
            synthBlock.resize(static_cast<size_t>(need) * 2);
            fluid->fluid_synth_write_float(synth, need, synthBlock.data(), 0, 2, synthBlock.data(), 1, 2);
            rendered = true;
            if (SDL_AudioStreamPut(upsampler, synthBlock.data(), need * kFrameBytes) != 0) break;
            synthFramesIn += need;
        }
        const int got = std::max(SDL_AudioStreamGet(upsampler, out, frames * kFrameBytes), 0);
        deviceFramesOut += got / kFrameBytes;
        std::fill(out + got / static_cast<int>(sizeof(float)), out + frames * 2, 0.0f);
        return rendered;
    }

    static void MusicHook(void* user, Uint8* stream, int length) {
        Impl& a = *static_cast<Impl*>(user);
        std::lock_guard guard(a.lock);
        const int frames = length / 4;
        // Paused: nothing renders, so the player and every sounding voice stand still and go on
        // exactly where they were.
        bool synthesise = a.heard && a.synth && a.mode != Mode::Paused;
        if (synthesise) {
            const bool sounding = (a.mode == Mode::Playing && !a.atEnd) ||
                                  a.fluid->fluid_synth_get_active_voice_count(a.synth) > 0;
            a.quietFrames = sounding ? 0 : std::min(a.quietFrames + frames, RingOutFrames);
            synthesise = a.quietFrames < RingOutFrames;
        }
        a.synthesised = synthesise;
        if (!synthesise && !a.effect && a.limiter.Resting()) {
            std::memset(stream, 0, static_cast<size_t>(length));
            return;
        }
        a.mix.assign(static_cast<size_t>(frames) * 2, 0.0f);
        float* mix = a.mix.data();
        if (synthesise) {
            const bool moved = a.Synthesise(mix, frames);
            if (a.muteFrames > 0) {
                std::fill(a.mix.begin(), a.mix.end(), 0.0f);
                a.muteFrames -= frames;
            }
            if (moved && a.player && a.mode == Mode::Playing && a.endsIn < 0) {
                // The player counts the track's length anew on every call: ask once it is known.
                if (a.totalTicks <= 0) a.totalTicks = a.fluid->fluid_player_get_total_ticks(a.player);
                if (a.totalTicks > 0 && a.fluid->fluid_player_get_current_tick(a.player) >= a.totalTicks)
                    a.endsIn = a.FramesAhead();
            }
            if (a.mode == Mode::Playing && a.endsIn >= 0 && !a.atEnd) {
                a.atEnd = a.endsIn <= frames;
                a.endsIn -= frames;
            }
        }
        if (a.effect) {
            // Effects are converted to the device's format: 16-bit stereo.
            const int16_t* samples = a.effect->data();
            const size_t count = a.effect->size();
            for (size_t i = 0; i < a.mix.size() && a.effectAt < count; ++i)
                a.mix[i] += static_cast<float>(samples[a.effectAt++]) * a.effectsVolume / 32768.0f;
            if (a.effectAt >= count) a.effect = nullptr;
        }
        a.limiter.Process(mix, frames);
        auto* out = reinterpret_cast<int16_t*>(stream);
        for (size_t i = 0; i < a.mix.size(); ++i)
            out[i] = static_cast<int16_t>(std::lrint(std::clamp(a.mix[i], -1.0f, 1.0f) * 32767.0f));
    }

    // The synthesiser and its SoundFont (6 MB, tens of milliseconds to load) are made when the
    // first track opens: a game with the music off never pays for them.
    void MakeSynth() {
        if (synthTried) return;
        synthTried = true;
        fluid = FluidSynthLibrary::Get();
        if (!fluid) return;
        // The game writes no log: keep the synthesiser quiet too.
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid->fluid_set_log_function(level, nullptr, nullptr);
        fluid_settings_t* made = fluid->new_fluid_settings();
        fluid_synth_t* madeSynth = nullptr;
        if (made) {
            fluid->fluid_settings_setnum(made, "synth.sample-rate", SynthRate);
            fluid->fluid_settings_setnum(made, "synth.gain", SynthGain * musicVolume);
            fluid->fluid_settings_setint(made, "synth.cpu-cores", 1);
            fluid->fluid_settings_setint(made, "synth.polyphony", synth_settings::Polyphony);
            madeSynth = fluid->new_fluid_synth(made);
        }
        SDL_AudioStream* madeUpsampler =
            madeSynth ? SDL_NewAudioStream(AUDIO_F32SYS, 2, SynthRate, AUDIO_F32SYS, 2, SampleRate) : nullptr;
        if (madeSynth && !madeUpsampler) {
            fluid->delete_fluid_synth(madeSynth);
            madeSynth = nullptr;
        }
        // Missing or unusable: the music plays silently. Only the game's reader touches the file
        // (never a folder, a pipe or a giant).
        if (madeSynth) {
            const ContentFile file = ReadContentFile(soundFont, ContentCap::SoundFont);
            if (file.Ok()) LoadSoundFont(*fluid, made, madeSynth, soundFont, file.Bytes);
        }
        std::lock_guard guard(lock);
        settings = made;
        synth = madeSynth;
        upsampler = madeUpsampler;
    }

    bool OpenMixer() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioSubsystem = true;
        SDL_AudioSpec want{};
        want.freq = SampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = ChunkFrames;
        want.callback = &MusicHook;
        want.userdata = this;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0); // SDL converts to the device's own
        if (device != 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioSubsystem = false;
        return false;
    }

    void ReleasePlayer() {
        if (!player) return;
        fluid->fluid_player_stop(player);
        fluid->delete_fluid_player(player);
        player = nullptr;
        fluid->fluid_synth_all_sounds_off(synth, -1);
        fluid->fluid_synth_system_reset(synth);
        EmptyUpsampler();
    }

    // A player for the open track, at ms into it, stopped: "play" starts it there.
    void OpenPlayer(uint32_t ms) {
        MakeSynth();
        if (!synth || !track) return;
        std::lock_guard guard(lock);
        player = fluid->new_fluid_player(synth);
        if (!player) return;
        if (fluid->fluid_player_add_mem(player, trackBytes.data(), trackBytes.size()) != FLUID_OK) { // copies
            fluid->delete_fluid_player(player);
            player = nullptr;
            return;
        }
        // Before the first play the player takes the tick as where to start.
        if (ms > 0) fluid->fluid_player_seek(player, static_cast<int>(TickAtMs(*track, ms)));
        mode = Mode::Stopped;
        atEnd = false;
        endsIn = -1;
        totalTicks = 0;
    }

    void ForgetTrack() {
        trackBytes = {};
        track.reset();
    }

    // The clock's track moves on by the time that passed since it was last asked.
    void MoveClock() {
        const auto now = std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - clockAt).count();
        clockAt += std::chrono::milliseconds(ms);
        clock.Advance(static_cast<uint32_t>(std::min<long long>(ms, UINT32_MAX)));
    }

    // Moves the open track between the synthesiser and the clock, where it has got to.
    void SetHeard(bool nowHeard) {
        if (nowHeard == heard) return;
        if (!nowHeard) {
            std::lock_guard guard(lock);
            heard = false;
            if (mode != Mode::Closed && player && track) {
                // Where it is heard, not where the synthesiser has got to.
                const double ms = std::max(0.0, track->TickToMs(static_cast<uint32_t>(
                                                    fluid->fluid_player_get_current_tick(player))) -
                                                    1000.0 * FramesAhead() / SampleRate);
                clock.Open(static_cast<uint32_t>(std::lround(track->LengthMs())));
                const TrackClock::Mode was = mode == Mode::Paused              ? TrackClock::Mode::Paused
                                             : mode == Mode::Playing && !atEnd ? TrackClock::Mode::Playing
                                                                               : TrackClock::Mode::Stopped;
                clock.Resume(was, static_cast<uint32_t>(std::lround(ms)));
                clockAt = std::chrono::steady_clock::now();
            }
            if (synth) ReleasePlayer();
            mode = Mode::Closed;
            return;
        }
        MakeSynth();
        if (!synth) return; // none to be had: the clock goes on keeping the time
        heard = true;
        if (clock.State() == TrackClock::Mode::Closed) return;
        MoveClock();
        const TrackClock::Mode was = clock.State();
        const uint32_t at = clock.PositionMs();
        clock = TrackClock{};
        OpenPlayer(at);
        if (was == TrackClock::Mode::Playing || was == TrackClock::Mode::Paused) {
            std::lock_guard guard(lock);
            if (!player) return;
            fluid->fluid_player_play(player);
            mode = was == TrackClock::Mode::Playing ? Mode::Playing : Mode::Paused;
        }
    }

    std::string Music(const MusicCommand& c) {
        using Verb = MusicCommand::Verb;
        if (c.What == Verb::Open) {
            if (mode != Mode::Closed || clock.State() != TrackClock::Mode::Closed) return {};
            ContentFile file = ReadContentFile(c.FileName, ContentCap::Music);
            if (!file.Ok()) return {}; // the track plays silence
            std::optional<MidiFile> parsed = ReadMidiFile(file.Bytes);
            if (!parsed) return {};
            trackBytes = std::move(file.Bytes);
            track = std::move(parsed);
            if (heard) MakeSynth();
            if (heard && !synth) heard = false; // no synthesiser to be had: the clock keeps the time
            if (!heard) {
                clock.Open(static_cast<uint32_t>(std::lround(track->LengthMs())));
                clockAt = std::chrono::steady_clock::now();
                return {};
            }
            OpenPlayer(0);
            return {};
        }
        if (!heard) {
            MoveClock();
            if (c.What == Verb::Close) ForgetTrack();
            return clock.Command(c.What);
        }
        std::lock_guard guard(lock);
        if (mode == Mode::Closed) return {};
        switch (c.What) {
        case Verb::Play:
            if (mode != Mode::Paused) fluid->fluid_player_play(player);
            mode = Mode::Playing;
            muteFrames = 0;
            break;
        case Verb::Pause:
            if (mode == Mode::Playing) mode = Mode::Paused;
            break;
        case Verb::Stop:
            if (mode == Mode::Paused) muteFrames = 3 * SampleRate;
            fluid->fluid_player_stop(player);
            fluid->fluid_synth_all_notes_off(synth, -1);
            mode = Mode::Stopped;
            break;
        case Verb::SeekToStart:
            fluid->fluid_player_stop(player);
            fluid->fluid_player_seek(player, 0);
            mode = Mode::Stopped;
            atEnd = false;
            endsIn = -1;
            break;
        case Verb::Close:
            ReleasePlayer();
            mode = Mode::Closed;
            atEnd = false;
            endsIn = -1;
            ForgetTrack();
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

void SdlAudio::OpenInBackground(const std::string& programDirectory) {
    Close();
    opening_ = std::thread([this, programDirectory] {
        OpenDevice(programDirectory);
        SDL_TLSCleanup(); // SDL keeps its error text per thread: free this thread's
    });
}

void SdlAudio::WaitUntilOpen() {
    if (opening_.joinable()) opening_.join();
}

void SdlAudio::Open(const std::string& programDirectory) {
    Close();
    OpenDevice(programDirectory);
}

void SdlAudio::OpenDevice(const std::string& programDirectory) {
    Impl& a = *impl_;
    // No sound device: no mixer either. Nobody would hear it, and the music's timing comes from
    // the MIDI files themselves. SDL's dummy driver, asked for by name, is no device either.
    a.OpenMixer();
    if (a.audioSubsystem) {
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver && std::strcmp(driver, "dummy") == 0) {
            SDL_CloseAudioDevice(a.device);
            a.device = 0;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            a.audioSubsystem = false;
        }
    }
    a.mixerOpen = a.audioSubsystem;
    a.deviceHeard = a.mixerOpen;
    a.heard = a.deviceHeard && a.musicVolume > 0;

    a.soundFont = programDirectory;
    if (!a.soundFont.empty() && a.soundFont.back() != '/') a.soundFont += '/';
    a.soundFont += SoundFontName;
    if (a.mixerOpen) SDL_PauseAudioDevice(a.device, 0);
}

void SdlAudio::Close() {
    WaitUntilOpen();
    Impl& a = *impl_;
    if (a.mixerOpen) {
        SDL_CloseAudioDevice(a.device); // the hook has run for the last time
        a.device = 0;
        a.effect = nullptr;
        a.chunks.clear();
        a.mixerOpen = false;
    }
    if (a.audioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        a.audioSubsystem = false;
    }
    // The hook is gone: nothing else touches the synthesiser now.
    if (a.synth) a.ReleasePlayer();
    a.mode = Impl::Mode::Closed;
    a.clock = TrackClock{};
    a.ForgetTrack();
    a.heard = a.deviceHeard = false;
    if (a.synth) a.fluid->delete_fluid_synth(a.synth);
    if (a.upsampler) SDL_FreeAudioStream(a.upsampler);
    a.upsampler = nullptr;
    if (a.settings) a.fluid->delete_fluid_settings(a.settings);
    a.synth = nullptr;
    a.settings = nullptr;
    a.synthTried = false;
}

std::string SdlAudio::Command(std::string_view command) {
    const MusicCommand c = ParseMusicCommand(command);
    // With no track open every command but "open" does nothing, so it need not wait for the
    // device: the title closes the music while the device may still be opening. Only this thread
    // opens and closes tracks.
    const Impl& a = *impl_;
    if (c.What != MusicCommand::Verb::Open && a.mode == Impl::Mode::Closed &&
        a.clock.State() == TrackClock::Mode::Closed)
        return {};
    WaitUntilOpen();
    return impl_->Music(c);
}

void SdlAudio::SetMusicVolume(float volume) {
    WaitUntilOpen();
    Impl& a = *impl_;
    a.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    {
        std::lock_guard guard(a.lock);
        if (a.synth) a.fluid->fluid_synth_set_gain(a.synth, static_cast<float>(SynthGain) * a.musicVolume);
    }
    a.SetHeard(a.deviceHeard && a.musicVolume > 0);
}

void SdlAudio::SetEffectsVolume(float volume) {
    WaitUntilOpen();
    std::lock_guard guard(impl_->lock);
    impl_->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SdlAudio::SetStartVolumes(float music, float effects) {
    if (opening_.joinable()) return; // too late: the device is opening
    impl_->musicVolume = std::clamp(music, 0.0f, 1.0f);
    impl_->effectsVolume = std::clamp(effects, 0.0f, 1.0f);
}

bool SdlAudio::SynthesiserMade() {
    WaitUntilOpen();
    std::lock_guard guard(impl_->lock);
    return impl_->synth != nullptr;
}

bool SdlAudio::Synthesising() {
    WaitUntilOpen();
    std::lock_guard guard(impl_->lock);
    return impl_->synthesised;
}

void SdlAudio::PlaySound(std::span<const uint8_t> wav) {
    WaitUntilOpen();
    Impl& a = *impl_;
    if (!a.mixerOpen || wav.empty() || wav.size() > INT32_MAX) return;
    auto key = std::make_pair(wav.data(), wav.size());
    auto found = a.chunks.find(key);
    if (found == a.chunks.end()) {
        // Converted once; a broken image is remembered as nothing to play.
        found = a.chunks.emplace(key, ConvertWaveToShorts(wav, SampleRate)).first;
    }
    if (found->second.empty()) return;
    std::lock_guard guard(a.lock);
    if (a.effectsVolume <= 0) return;
    a.effect = &found->second;
    a.effectAt = 0;
}
