/*
 * Passes a surface's pixels, width and height to the buffer-based PNG encoder and file writer.
 */
#pragma once
// A surface as a PNG file.
#include "formats/PngWriter.h"
#include "platform/Surface.h"

inline std::vector<uint8_t> EncodePng(const Surface& picture) {
    return EncodePng(picture.Pixels(), picture.Width(), picture.Height());
}
inline bool WritePng(const Surface& picture, const std::string& path) {
    return WritePng(picture.Pixels(), picture.Width(), picture.Height(), path);
}
