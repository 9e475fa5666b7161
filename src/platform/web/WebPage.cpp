/*
 * Lets the game talk to the web page around it through EM_ASM calls on the page object
 * Module.korvaxionPage. When that object is absent, downloads and messages do nothing. A gamepad
 * event watch adds an SDL controller mapping for each pad that the browser reports in its standard
 * layout.
 */
#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

void OfferDownload(std::string_view name, std::span<const uint8_t> bytes, std::string_view mimeType) {
    // Null-terminated copies, since a string_view need not end in one and UTF8ToString reads up to
    // a zero byte.
    const std::string n(name), t(mimeType);
    // HEAPU8.slice copies the bytes out of the module's memory before the page uses them.
    EM_ASM(
        {
            const page = Module.korvaxionPage;
            if (page) page.download(UTF8ToString($0), HEAPU8.slice($1, $1 + $2), UTF8ToString($3));
        },
        n.c_str(), bytes.data(), bytes.size(), t.c_str());
}

void TellPage(std::string_view what, std::string_view text) {
    const std::string w(what), t(text);
    EM_ASM(
        {
            const page = Module.korvaxionPage;
            if (page) page.tell(UTF8ToString($0), UTF8ToString($1));
        },
        w.c_str(), t.c_str());
}

namespace {

// The browser's standard layout: A B X Y, shoulders, triggers, back, start, sticks, d-pad.
constexpr const char* kStandardLayout =
    "a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,lefttrigger:b6,righttrigger:b7,back:b8,"
    "start:b9,leftstick:b10,rightstick:b11,dpup:b12,dpdown:b13,dpleft:b14,dpright:b15,guide:b16,"
    "leftx:a0,lefty:a1,rightx:a2,righty:a3";

// Runs as the event is queued, before the platform opens the new device.
int OnPadAdded(void*, SDL_Event* e) {
    if (e->type != SDL_JOYDEVICEADDED) return 1;
    const int index = e->jdevice.which;
    // Counts only the non-null entries of getGamepads and takes the index-th of those as SDL's
    // device.
    const bool standard = EM_ASM_INT(
        {
            const pads = navigator.getGamepads ? navigator.getGamepads() : [];
            let n = 0;
            for (const p of pads)
                if (p && n++ == $0) return p.mapping == 'standard' ? 1 : 0;
            return 0;
        },
        index);
    // Pads that SDL already treats as controllers keep their own mapping.
    if (!standard || SDL_IsGameController(index)) return 1;
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    const char* given = SDL_JoystickNameForIndex(index);
    std::string name = given ? given : "Gamepad";
    for (char& c : name)
        if (c == ',') c = ' '; // the mapping's fields are separated by commas
    SDL_GameControllerAddMapping((std::string(guid) + "," + name + "," + kStandardLayout).c_str());
    // Returns 1 in every case: the watch only adds mappings and leaves the event to SDL.
    return 1;
}

} // namespace

void MapStandardGamepads() {
    // Only pads whose added event is queued after this call are seen by the watch.
    SDL_AddEventWatch(OnPadAdded, nullptr);
}
