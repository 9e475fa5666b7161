/*
 * Turns input-script text into a map from loop frame to the exact set of virtual-key codes held
 * from that frame on, stopping at the first bad line with an error that names it. KeyCodeByName
 * resolves each key word case-insensitively from a fixed table, or accepts a plain decimal code
 * from 1 to 255. Parse works line by line, cutting each line at '#' and skipping lines left blank.
 */
#include "sim/InputScript.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/VirtualKeys.h"

int KeyCodeByName(const std::string& name) {
    static const std::map<std::string, int> names = {
        {"Z", Key::Z},         {"X", Key::X},          {"SHIFT", Key::Shift}, {"ESC", Key::Escape},
        {"LEFT", Key::Left},   {"RIGHT", Key::Right},  {"UP", Key::Up},       {"DOWN", Key::Down},
        {"U", Key::U},         {"KP2", Key::Numpad2},  {"KP4", Key::Numpad4}, {"KP6", Key::Numpad6},
        {"KP8", Key::Numpad8}, {"ENTER", Key::Return},
    };
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = names.find(upper);
    if (it != names.end()) return it->second;
    // At most three digits, so stoi cannot overflow: "65" gives 65, while "0", "300" and "+5" all
    // give -1.
    if (!upper.empty() && upper.size() <= 3 && std::all_of(upper.begin(), upper.end(), ::isdigit)) {
        const int code = std::stoi(upper);
        if (code >= 1 && code <= 255) return code;
    }
    return -1;
}

InputScript InputScript::Parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameText;
        if (!(words >> frameText)) continue;
        long long frame = -1;
        try {
            size_t used = 0;
            // stoll throws on text that does not start with a number, and the used check rejects
            // trailing text such as "12a". Negative frames are caught by the test below.
            frame = std::stoll(frameText, &used);
            if (used != frameText.size()) frame = -1;
        } catch (...) {
            frame = -1;
        }
        if (frame < 0) {
            script.Error =
                "line " + std::to_string(lineNumber) + ": \"" + frameText + "\" is not a frame number";
            return script;
        }
        std::set<int> keys;
        std::string key;
        while (words >> key) {
            // "-" adds nothing, so "0 -" stores an empty set, meaning no key is held from frame 0.
            if (key == "-") continue;
            const int code = KeyCodeByName(key);
            if (code < 0) {
                script.Error = "line " + std::to_string(lineNumber) + ": unknown key \"" + key + "\"";
                return script;
            }
            keys.insert(code);
        }
        // Plain assignment, so when a frame appears twice its later line wins.
        script.Changes[frame] = std::move(keys);
    }
    return script;
}
