/*
 * Opens libfluidsynth at run time and fills one static table of its function pointers with dlsym,
 * once per process through std::call_once; when any listed function is missing, Get yields null.
 */
#include "platform/sdl/FluidSynthLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace {

const FluidSynthLibrary* Load() {
    void* library = nullptr;
    // The versioned name is tried first; once one opens, the later name is not tried.
    for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"})
        if (!library) library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static FluidSynthLibrary loaded;
    bool complete = true;
#define KORVAXION_FLUID_FIND(name)                                                                           \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(dlsym(library, #name));                            \
    complete = complete && loaded.name != nullptr;
    KORVAXION_FLUID_FUNCTIONS(KORVAXION_FLUID_FIND)
#undef KORVAXION_FLUID_FIND
    // Kept loaded to the end: its threads and callbacks may outlive any one synthesiser.
    return complete ? &loaded : nullptr;
}

} // namespace

const FluidSynthLibrary* FluidSynthLibrary::Get() {
    static std::once_flag once;
    static const FluidSynthLibrary* library = nullptr;
    std::call_once(once, [] { library = Load(); });
    return library;
}
