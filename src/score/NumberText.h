#pragma once
// Numbers become text the way the game's BASIC heritage prints them: a blank where a plus sign
// would be, so " 3" for 3 and "-3" for -3.
#include <cstdio>
#include <string>

inline std::string NumberText(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, value < 0 ? "%lld" : " %lld", value);
    return text;
}
