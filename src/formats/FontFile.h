#pragma once
// A bounded look at a TrueType or OpenType file (or the first face of a collection): the header,
// the table directory, and the tables a face cannot draw without, each lying inside the file.
// Catches what a cut-short or foreign file looks like before the font engine opens it.
#include <cstdint>
#include <span>
#include <string>

// Empty when the file looks like a usable font; else why not, to follow "cannot be used: ".
std::string CheckFontFile(std::span<const uint8_t> bytes);
