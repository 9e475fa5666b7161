#pragma once
// Bytes taken from a file, made fit to quote in a message a person reads: printable ASCII stays,
// anything else (control bytes, broken or foreign text) shows as \xNN, and a long run is cut.
#include <cstdio>
#include <string>
#include <string_view>

inline std::string QuoteFileBytes(std::string_view bytes, size_t maxBytes = 24, bool cut = false) {
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == maxBytes) {
            cut = true;
            break;
        }
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    out += cut ? "...\"" : "\"";
    return out;
}
