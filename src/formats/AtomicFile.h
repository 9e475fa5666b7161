#pragma once
// Saving a file whole or not at all: a crash or a full disk mid-save leaves the old file intact.
#include <cstdint>
#include <string>
#include <vector>

// Where a save writes before it renames: a file left there is an interrupted save.
std::string AtomicTempPath(const std::string& path);
// Writes a new file beside the old one, flushes it to disk and renames it over the old one.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
