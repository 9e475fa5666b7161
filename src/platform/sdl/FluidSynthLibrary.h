#pragma once
// libfluidsynth, loaded when the first track needs a synthesiser rather than at start: some forty
// libraries come with it, and linked to the program they would all be loaded and mapped before
// the first picture, and held all the time, also where nobody hears the music.
#include <fluidsynth.h>

#define KORVAXION_FLUID_FUNCTIONS(X)                                                                         \
    X(new_fluid_settings)                                                                                    \
    X(delete_fluid_settings)                                                                                 \
    X(fluid_settings_setint)                                                                                 \
    X(fluid_settings_setnum)                                                                                 \
    X(fluid_set_log_function)                                                                                \
    X(new_fluid_synth)                                                                                       \
    X(delete_fluid_synth)                                                                                    \
    X(fluid_synth_sfload)                                                                                    \
    X(fluid_synth_add_sfloader)                                                                              \
    X(new_fluid_defsfloader)                                                                                 \
    X(fluid_sfloader_set_callbacks)                                                                          \
    X(fluid_synth_write_float)                                                                               \
    X(fluid_synth_get_active_voice_count)                                                                    \
    X(fluid_synth_set_gain)                                                                                  \
    X(fluid_synth_set_interp_method)                                                                         \
    X(fluid_synth_all_notes_off)                                                                             \
    X(fluid_synth_all_sounds_off)                                                                            \
    X(fluid_synth_system_reset)                                                                              \
    X(new_fluid_player)                                                                                      \
    X(delete_fluid_player)                                                                                   \
    X(fluid_player_add_mem)                                                                                  \
    X(fluid_player_play)                                                                                     \
    X(fluid_player_stop)                                                                                     \
    X(fluid_player_seek)                                                                                     \
    X(fluid_player_get_current_tick)                                                                         \
    X(fluid_player_get_total_ticks)

struct FluidSynthLibrary {
#define KORVAXION_FLUID_MEMBER(name) decltype(&::name) name = nullptr;
    KORVAXION_FLUID_FUNCTIONS(KORVAXION_FLUID_MEMBER)
#undef KORVAXION_FLUID_MEMBER

    // The library with every function the game uses, loaded on the first call; null where it
    // cannot be had (the music then plays silently).
    static const FluidSynthLibrary* Get();
};
