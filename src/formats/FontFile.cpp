/*
 * Checks the sfnt header and table directory of a TrueType or OpenType font, or of the first face
 * of a collection, using big-endian reads, and returns an empty string or a reason. Each directory
 * entry's table must lie inside the file. The face must have the character-map and metrics tables
 * and at least one kind of glyph outline.
 */
#include "formats/FontFile.h"

#include <set>

#include "formats/QuotedText.h"

namespace {

uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}
// Four raw bytes that may be unprintable, which is why messages pass them through QuoteFileBytes.
std::string Tag(std::span<const uint8_t> b, size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

constexpr uint32_t kTrueType = 0x00010000;
constexpr size_t kMaxTables = 1024;

} // namespace

std::string CheckFontFile(std::span<const uint8_t> bytes) {
    const std::string notAFont = "it is not a TrueType or OpenType font";
    // Twelve bytes hold the sfnt version and table count; a collection needs 16 to reach its first
    // offset.
    if (bytes.size() < 12) return bytes.empty() ? "it is empty" : notAFont;
    size_t face = 0;
    if (Tag(bytes, 0) == "ttcf") {
        // A collection: the first face is the one drawn.
        if (bytes.size() < 16 || U32(bytes, 8) == 0) return notAFont;
        // Offset of the first face's table directory. The field at 8 is the face count, which must
        // be nonzero.
        face = U32(bytes, 12);
        if (face > bytes.size() - 12) return "it is cut short (its first face lies past the end)";
    }
    const uint32_t version = U32(bytes, face);
    const std::string tag = Tag(bytes, face);
    if (version != kTrueType && tag != "true" && tag != "OTTO") return notAFont;
    const size_t tables = U16(bytes, face + 4);
    if (tables == 0 || tables > kMaxTables) return notAFont;
    // With at most 1024 tables the directory spans at most 16,396 bytes, so this sum stays small.
    if (face + 12 + 16 * tables > bytes.size()) return "it is cut short (inside its table directory)";

    std::set<std::string> present;
    for (size_t i = 0; i < tables; ++i) {
        const size_t entry = face + 12 + 16 * i;
        const std::string name = Tag(bytes, entry);
        // Held in 64 bits so that offset + length cannot wrap for any 32-bit values.
        const uint64_t offset = U32(bytes, entry + 8);
        const uint64_t length = U32(bytes, entry + 12);
        if (offset + length > bytes.size())
            return "it is cut short (its table " + QuoteFileBytes(name) + " ends past the end of the file)";
        present.insert(name);
    }
    for (const char* required : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!present.count(required)) return "it has no " + QuoteFileBytes(required) + " table";
    // TrueType outlines need both glyf and loca; CFF-based faces carry CFF or CFF2 instead.
    if (!(present.count("glyf") && present.count("loca")) && !present.count("CFF ") && !present.count("CFF2"))
        return "it has no glyph outlines";
    return {};
}
