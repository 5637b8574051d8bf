/*
 * Writes a small frame as PNG, reads it back with libpng's simplified API and compares each pixel,
 * then checks that an unreachable path and an inconsistent frame are refused.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "platform/screen_image.h"
#include "screen_png.h"
#include "support/host_files.h"

namespace {

TEST(ScreenPng, ReadsBackAsTheFrameWasAndRefusesWhatCannotBeWritten) {
    const th::TempDir dir{"tm_png"};
    const pc::Frame frame{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xAAAAAA, 0x5555FF}};
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(pc::write_png(path, frame));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    // Three bytes per pixel and no row padding: 3 * 2 * 3 = 18 bytes.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    for (std::size_t i = 0; i < frame.rgb.size(); ++i)
        EXPECT_EQ(uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2], frame.rgb[i]) << i;

    EXPECT_FALSE(pc::write_png((dir / "no" / "such" / "dir.png").string(), frame));
    // A 2 x 2 frame needs four pixels and has three, so writing it would read past the end.
    EXPECT_FALSE(pc::write_png(path, pc::Frame{2, 2, {0, 0, 0}})) << "fewer pixels than the size says";
}

}  // namespace
