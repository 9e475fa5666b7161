#pragma once
// Reads a PNG back through the library every viewer uses, as 0x00RRGGBB pixels.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

struct PngPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels; // empty when the bytes are not a readable PNG
};

inline PngPicture DecodePng(const std::vector<uint8_t>& bytes) {
    PngPicture out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.Width = static_cast<int>(image.width);
    out.Height = static_cast<int>(image.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        out.Pixels.push_back(uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2]);
    return out;
}
