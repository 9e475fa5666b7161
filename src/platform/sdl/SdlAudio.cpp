#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "formats/ContentFile.h"
#include "formats/MidiFile.h"
#include "formats/MusicCommand.h"
#include "formats/WaveFile.h"
#include "platform/sdl/Limiter.h"

namespace {

constexpr int SampleRate = 44100;
constexpr int ChunkFrames = 512; // about 12 ms of latency
// Loudness of the synthesiser: the game's tracks peak a few dB below full scale; where an effect
// on top would pass it, the limiter takes the peak down.
constexpr double SynthGain = 0.4;
constexpr const char* SoundFontName = "TimGM6mb.sf2";
// Once the last note has gone, the reverb still rings for a while; after that the synthesiser
// makes only silence, and is not asked to until a track plays again.
constexpr int RingOutFrames = 3 * SampleRate;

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
bool LoadSoundFont(fluid_settings_t* settings, fluid_synth_t* synth, const std::string& path,
                   const std::vector<uint8_t>& bytes) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader) return false;
    fluid_sfloader_set_callbacks(loader, OpenSoundFont, ReadSoundFont, SeekSoundFont, TellSoundFont,
                                 CloseSoundFont);
    fluid_synth_add_sfloader(synth, loader); // the synthesiser owns it from here
    LentSoundFont& lent = Lent();
    std::lock_guard guard(lent.lock);
    lent.name = std::string(LentPrefix) + path;
    lent.bytes = &bytes;
    const int id = fluid_synth_sfload(synth, lent.name.c_str(), 1);
    lent.bytes = nullptr;
    return id != FLUID_FAILED;
}

} // namespace

struct SdlAudio::Impl {
    enum class Mode { Closed, Stopped, Playing, Paused };

    bool audioSubsystem = false;
    bool mixerOpen = false;

    // Shared with the mixer's thread, guarded by lock. Never call into SDL_mixer while holding
    // it: the mixer calls the music hook with its own lock held.
    std::mutex lock;
    std::string soundFont;   // the file, loaded when the first track opens
    bool synthTried = false; // the synthesiser has been made (or could not be)
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    Mode mode = Mode::Closed;
    // The player has played to the end of the track. Seen by the mixer's thread after rendering,
    // because the player's position only moves while it renders.
    bool atEnd = false;
    int totalTicks = 0; // the track's length, once the player knows it
    // Stopping a paused track: the reverb frozen with it would ring out over whatever comes next,
    // so it is rendered away unheard.
    int muteFrames = 0;
    // Frames rendered since anything last sounded.
    int quietFrames = RingOutFrames;
    bool synthesised = false; // in the last block

    std::map<std::pair<const uint8_t*, size_t>, Mix_Chunk*> chunks; // converted effects, by image
    // The one effect voice, mixed here with the music (not on a mixer channel) so the limiter
    // sees the sum: the effect and where it has got to.
    const Mix_Chunk* effect = nullptr;
    size_t effectAt = 0;
    std::vector<float> mix;
    Limiter limiter{SampleRate};

    static void MusicHook(void* user, Uint8* stream, int length) {
        Impl& a = *static_cast<Impl*>(user);
        std::lock_guard guard(a.lock);
        const int frames = length / 4;
        // Paused: nothing renders, so the player and every sounding voice stand still and go on
        // exactly where they were.
        bool synthesise = a.synth && a.mode != Mode::Paused;
        if (synthesise) {
            const bool sounding =
                (a.mode == Mode::Playing && !a.atEnd) || fluid_synth_get_active_voice_count(a.synth) > 0;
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
            fluid_synth_write_float(a.synth, frames, mix, 0, 2, mix, 1, 2);
            if (a.muteFrames > 0) {
                std::fill(a.mix.begin(), a.mix.end(), 0.0f);
                a.muteFrames -= frames;
            }
            if (a.player && a.mode == Mode::Playing) {
                // The player counts the track's length anew on every call: ask once it is known.
                if (a.totalTicks <= 0) a.totalTicks = fluid_player_get_total_ticks(a.player);
                if (a.totalTicks > 0 && fluid_player_get_current_tick(a.player) >= a.totalTicks)
                    a.atEnd = true;
            }
        }
        if (a.effect) {
            // Effects are converted to the device's format: 16-bit stereo.
            const auto* samples = reinterpret_cast<const int16_t*>(a.effect->abuf);
            const size_t count = a.effect->alen / 2;
            for (size_t i = 0; i < a.mix.size() && a.effectAt < count; ++i)
                a.mix[i] += static_cast<float>(samples[a.effectAt++]) / 32768.0f;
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
        // The game writes no log: keep the synthesiser quiet too.
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        fluid_settings_t* made = new_fluid_settings();
        fluid_synth_t* madeSynth = nullptr;
        if (made) {
            fluid_settings_setnum(made, "synth.sample-rate", SampleRate);
            fluid_settings_setnum(made, "synth.gain", SynthGain);
            fluid_settings_setint(made, "synth.cpu-cores", 1);
            madeSynth = new_fluid_synth(made);
        }
        // Missing or unusable: the music plays silently. Only the game's reader touches the file
        // (never a folder, a pipe or a giant).
        if (madeSynth) {
            const ContentFile file = ReadContentFile(soundFont, ContentCap::SoundFont);
            if (file.Ok()) LoadSoundFont(made, madeSynth, soundFont, file.Bytes);
        }
        std::lock_guard guard(lock);
        settings = made;
        synth = madeSynth;
    }

    bool OpenMixer() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioSubsystem = true;
        if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, ChunkFrames, nullptr, 0) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioSubsystem = false;
        return false;
    }

    void ReleasePlayer() {
        if (!player) return;
        fluid_player_stop(player);
        delete_fluid_player(player);
        player = nullptr;
        fluid_synth_all_sounds_off(synth, -1);
        fluid_synth_system_reset(synth);
    }

    std::string Music(const MusicCommand& c) {
        using Verb = MusicCommand::Verb;
        if (c.What == Verb::Open) {
            if (mode != Mode::Closed) return {};
            const ContentFile file = ReadContentFile(c.FileName, ContentCap::Music);
            if (!file.Ok() || !ReadMidiFile(file.Bytes)) return {}; // the track plays silence
            MakeSynth();
            if (!synth) return {};
            const std::vector<uint8_t>& bytes = file.Bytes;
            std::lock_guard guard(lock);
            player = new_fluid_player(synth);
            if (!player) return {};
            if (fluid_player_add_mem(player, bytes.data(), bytes.size()) != FLUID_OK) { // copies the bytes
                delete_fluid_player(player);
                player = nullptr;
                return {};
            }
            mode = Mode::Stopped;
            atEnd = false;
            totalTicks = 0;
            return {};
        }
        std::lock_guard guard(lock);
        if (mode == Mode::Closed) return {};
        switch (c.What) {
        case Verb::Play:
            if (mode != Mode::Paused) fluid_player_play(player);
            mode = Mode::Playing;
            muteFrames = 0;
            break;
        case Verb::Pause:
            if (mode == Mode::Playing) mode = Mode::Paused;
            break;
        case Verb::Stop:
            if (mode == Mode::Paused) muteFrames = 3 * SampleRate;
            fluid_player_stop(player);
            fluid_synth_all_notes_off(synth, -1);
            mode = Mode::Stopped;
            break;
        case Verb::SeekToStart:
            fluid_player_stop(player);
            fluid_player_seek(player, 0);
            mode = Mode::Stopped;
            atEnd = false;
            break;
        case Verb::Close:
            ReleasePlayer();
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
    if (!a.OpenMixer()) {
        // No sound device: the dummy driver keeps the mixer, and so the music's timing, running.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        a.OpenMixer();
    }
    a.mixerOpen = a.audioSubsystem;
    if (a.mixerOpen) Mix_AllocateChannels(0); // the effect is mixed in the music hook

    a.soundFont = programDirectory;
    if (!a.soundFont.empty() && a.soundFont.back() != '/') a.soundFont += '/';
    a.soundFont += SoundFontName;
    if (a.mixerOpen) Mix_HookMusic(&Impl::MusicHook, &a);
}

void SdlAudio::Close() {
    WaitUntilOpen();
    Impl& a = *impl_;
    if (a.mixerOpen) {
        Mix_HookMusic(nullptr, nullptr);
        a.effect = nullptr;
        for (auto& [key, chunk] : a.chunks)
            if (chunk) Mix_FreeChunk(chunk);
        a.chunks.clear();
        Mix_CloseAudio();
        a.mixerOpen = false;
    }
    if (a.audioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        a.audioSubsystem = false;
    }
    // The hook is gone: nothing else touches the synthesiser now.
    if (a.synth) a.ReleasePlayer();
    a.mode = Impl::Mode::Closed;
    if (a.synth) delete_fluid_synth(a.synth);
    if (a.settings) delete_fluid_settings(a.settings);
    a.synth = nullptr;
    a.settings = nullptr;
    a.synthTried = false;
}

std::string SdlAudio::Command(std::string_view command) {
    WaitUntilOpen();
    return impl_->Music(ParseMusicCommand(command));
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
        Mix_Chunk* chunk = nullptr;
        if (ReadWaveFile(wav))
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        found = a.chunks.emplace(key, chunk).first;
    }
    if (!found->second) return;
    std::lock_guard guard(a.lock);
    a.effect = found->second;
    a.effectAt = 0;
}
