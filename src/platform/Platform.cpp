/*
 * Reads a font file and passes its bytes to UseFont.
 */
#include "platform/Platform.h"

#include "formats/ContentFile.h"

bool Platform::UseFontFile(const std::string& path) {
    const ContentFile font = ReadContentFile(path, ContentCap::Font);
    return font.Ok() && UseFont(font.Bytes);
}
