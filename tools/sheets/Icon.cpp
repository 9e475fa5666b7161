/*
 * Renders one SVG into a square premultiplied canvas and writes it either as a PNG through cairo
 * or as a C++ include of straight-alpha pixel words. Both writers go through Render, which checks
 * the size and fits the SVG to the whole canvas. Both give an empty string on success and an error
 * message otherwise.
 */
#include "Icon.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <fstream>

#include "SvgRender.h"

namespace kvx::sheets {

namespace {

std::string Render(const std::filesystem::path& svg, int size, Canvas& canvas) {
    // Sizes 1 to 1024 are accepted; anything else, such as 0 from an unparsable number, is
    // rejected before any canvas is allocated.
    if (size < 1 || size > 1024) return "icon size " + std::to_string(size) + " is out of range";
    canvas = Canvas(size, size);
    return RenderSvgFitted(svg.string(), canvas);
}

// Cairo keeps colours multiplied by alpha; SDL's window icon wants them straight.
uint32_t Straight(uint32_t premultiplied) {
    const uint32_t a = premultiplied >> 24;
    // A fully transparent pixel has no colour to recover, and returning early also avoids dividing
    // by zero.
    if (a == 0) return 0;
    auto channel = [&](int shift) {
        const uint32_t c = (premultiplied >> shift) & 255;
        // Rounds by adding a/2 before dividing, e.g. channel 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128; min keeps the result within 255.
        return std::min<uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

std::string WriteIconPng(const std::filesystem::path& svg, int size, const std::filesystem::path& png) {
    Canvas canvas;
    const std::string error = Render(svg, size, canvas);
    if (!error.empty()) return error;
    std::error_code ec;
    // Directory errors land in ec and are not reported here; a missing directory shows up as the
    // PNG write failing.
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(canvas.Argb.data()), CAIRO_FORMAT_ARGB32, size, size, size * 4);
    const cairo_status_t status = cairo_surface_write_to_png(s, png.string().c_str());
    cairo_surface_destroy(s);
    return status == CAIRO_STATUS_SUCCESS ? "" : "cannot write " + png.string();
}

std::string WriteIconPixels(const std::filesystem::path& svg, int size, const std::filesystem::path& inc) {
    Canvas canvas;
    const std::string error = Render(svg, size, canvas);
    if (!error.empty()) return error;
    std::ofstream out(inc, std::ios::trunc);
    out << "// Made from " << svg.filename().string() << " by tools/sheets when the game is built.\n"
        << "constexpr int kWindowIconSize = " << size << ";\n"
        << "constexpr uint32_t kWindowIconPixels[] = {\n";
    char word[16];
    for (size_t i = 0; i < canvas.Argb.size(); ++i) {
        std::snprintf(word, sizeof word, "0x%08X,", Straight(canvas.Argb[i]));
        // Breaks the array onto a new line after every eighth word.
        out << word << ((i + 1) % 8 == 0 ? "\n" : "");
    }
    out << "};\n";
    // The stream's state covers every write above, so any failed write gives the error message.
    return out ? "" : "cannot write " + inc.string();
}

} // namespace kvx::sheets
