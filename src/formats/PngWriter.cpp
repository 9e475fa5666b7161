/*
 * Packs 0x00RRGGBB pixels into 8-bit RGB bytes and passes them to libpng's simplified write API,
 * which builds the PNG in memory. WritePng only stores those bytes in a file.
 */
#include "formats/PngWriter.h"

#include <png.h>

#include <cstring>
#include <fstream>

std::vector<uint8_t> EncodePng(std::span<const uint32_t> pixels, int width, int height) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
        // The top byte is dropped: 0xFF123456 gives the bytes 12 34 56.
        rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
    }
    png_image image;
    // The simplified API wants a zeroed png_image with only version, size and format set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The bound the library gives for any picture of this size, so one pass writes it.
    std::vector<uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = out.size();
    // A row stride of 0 means rows are packed at width times 3 bytes. On success, size holds the
    // bytes really written, and the resize below keeps just those.
    const bool ok = png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!ok) return {};
    out.resize(size);
    return out;
}

bool WritePng(std::span<const uint32_t> pixels, int width, int height, const std::string& path) {
    const auto bytes = EncodePng(pixels, width, height);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write is the result, so a file that cannot be opened also gives
    // false.
    return static_cast<bool>(out);
}
