#pragma once
// Saving a file whole or not at all: a crash or a full disk mid-save leaves the old file intact,
// a save never writes through a link someone put in the folder, and two programs saving the same
// file at once each save whole (the last one wins).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Writes a new file of a name of its own beside path (created exclusively, never through a link),
// flushes it to disk, renames it over path and flushes the folder. A link or a pipe at path is
// replaced, never written through. False, with path untouched, when any step fails.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Removes what interrupted saves left in folder ("NAME.Xy12Ab.new", or the older "NAME.new") for
// the files whose NAME `mine` accepts. The file of a save running now (another copy of the
// program) is left alone, and so is a folder.
void RemoveAtomicLeftovers(const std::string& folder, const std::function<bool(std::string_view)>& mine);
