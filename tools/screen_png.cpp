/*
 * Unpacks the frame's pixels into three bytes each and has libpng's simplified interface write
 * them.
 */
#include "screen_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace pc {

bool write_png(const std::string& host_path, const Frame& frame) {
    // The signs are tested first, as a negative size would turn huge in the cast.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != static_cast<std::size_t>(frame.width) * frame.height)
        return false;
    std::vector<uint8_t> rows(static_cast<std::size_t>(frame.width) * frame.height * 3);
    // 0x123456 becomes 0x12, 0x34, 0x56; higher bits are dropped.
    for (std::size_t i = 0; i < frame.rgb.size(); ++i) {
        rows[3 * i] = static_cast<uint8_t>(frame.rgb[i] >> 16);
        rows[3 * i + 1] = static_cast<uint8_t>(frame.rgb[i] >> 8);
        rows[3 * i + 2] = static_cast<uint8_t>(frame.rgb[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 means tightly packed rows.
    const bool written = png_image_write_to_file(&image, host_path.c_str(), 0, rows.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace pc
