// Writes the glyph font file: the glyph slots rendered from a TrueType font in three cell
// sizes, each glyph a picture of (W + 1) x (H + 1) pixels in the image-put form (u16 width,
// u16 height, one byte per pixel), background 0 and the ink in one palette index. The card
// box puts the digits of the last font over its red, yellow and green cards with exclusive-or,
// so those digits may take an ink of their own that shows on all three.
// Usage: make_font_file [--ink N] [--card-digit-ink N] OUT.FON FONT.ttf WxH WxH WxH
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "graphics/glyph_slots.h"

namespace {

struct CellSize { int w, h; };

struct Bitmap {
    int width = 0, rows = 0, top = 0;  // top: rows above the baseline
    std::vector<uint8_t> bits;         // one byte per pixel, 1 = ink
};

char32_t unicode_of(char ch) { return pc::cp437_glyph(static_cast<uint8_t>(ch)); }

Bitmap render(FT_Face face, char32_t cp, double x_scale) {
    FT_Matrix m{static_cast<FT_Fixed>(x_scale * 0x10000), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    Bitmap b;
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return b;
    const FT_Bitmap& bm = face->glyph->bitmap;
    b.width = static_cast<int>(bm.width);
    b.rows = static_cast<int>(bm.rows);
    b.top = face->glyph->bitmap_top;
    for (int y = 0; y < b.rows; ++y)
        for (int x = 0; x < b.width; ++x)
            b.bits.push_back((bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1);
    return b;
}

// Baseline row of a cell: letters stand on it and descenders use the rows below, matching
// the height classes of the word-shape outlines (bottom fifth for descenders).
int baseline_of(int h) { return h - static_cast<int>(0.2 * h); }

// The largest pixel size at which every glyph fits above and below the baseline.
int pixel_size_for(FT_Face face, CellSize cell) {
    int base = baseline_of(cell.h);
    for (int size = cell.h; size > 4; --size) {
        FT_Set_Pixel_Sizes(face, 0, size);
        bool fits = true;
        for (char ch : gr::glyph_slots) {
            Bitmap b = render(face, unicode_of(ch), 1.0);
            if (b.rows == 0) continue;
            if (b.top > base || b.rows - b.top > cell.h - base) { fits = false; break; }
        }
        if (fits) return size;
    }
    return 0;
}

// One glyph picture; ink only in columns 0 .. W - 2, so neighbouring glyphs never touch and
// clearing the next cell (which shares column W) never cuts a glyph.
std::vector<uint8_t> picture(FT_Face face, char ch, CellSize cell, uint8_t ink) {
    const int pw = cell.w + 1, ph = cell.h + 1, room = cell.w - 1;
    Bitmap b = render(face, unicode_of(ch), 1.0);
    if (b.width > room) b = render(face, unicode_of(ch), static_cast<double>(room) / b.width);
    std::vector<uint8_t> pic = {static_cast<uint8_t>(pw), static_cast<uint8_t>(pw >> 8),
                                static_cast<uint8_t>(ph), static_cast<uint8_t>(ph >> 8)};
    pic.resize(4 + pw * ph, 0);
    int left = std::max(0, (room - b.width) / 2), top = baseline_of(cell.h) - b.top;
    for (int y = 0; y < b.rows; ++y)
        for (int x = 0; x < b.width && left + x < room; ++x)
            if (b.bits[y * b.width + x] && top + y >= 0 && top + y < cell.h)
                pic[4 + (top + y) * pw + left + x] = ink;
    return pic;
}

// The loader keeps the image size in 16 signed bits.
bool parse_size(const std::string& text, CellSize& cell) {
    return std::sscanf(text.c_str(), "%dx%d", &cell.w, &cell.h) == 2 && cell.w >= 7 &&
           cell.h >= 6 && cell.w < 0x7FFF && cell.h < 0x7FFF &&
           4 + (cell.w + 1) * (cell.h + 1) <= 0x7FFF;
}

std::string hex4(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int ink = 1, card_digit_ink = -1;
    while (args.size() >= 2 && (args[0] == "--ink" || args[0] == "--card-digit-ink")) {
        (args[0] == "--ink" ? ink : card_digit_ink) = std::stoi(args[1]) & 15;
        args.erase(args.begin(), args.begin() + 2);
    }
    if (card_digit_ink < 0) card_digit_ink = ink;
    CellSize cells[3];
    if (args.size() != 5 || !parse_size(args[2], cells[0]) || !parse_size(args[3], cells[1]) ||
        !parse_size(args[4], cells[2])) {
        std::cerr << "usage: make_font_file [--ink N] [--card-digit-ink N] OUT.FON FONT.ttf WxH WxH WxH"
                     " (W >= 7, H >= 6)\n";
        return 2;
    }
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, args[1].c_str(), 0, &face)) {
        std::cerr << "make_font_file: cannot load " << args[1] << "\n";
        return 1;
    }
    std::string out = hex4(static_cast<int>(gr::glyph_slots.size()));
    for (int f = 0; f < 3; ++f) {
        const CellSize cell = cells[f];
        int size = pixel_size_for(face, cell);
        if (size == 0) {
            std::cerr << "make_font_file: no pixel size fits " << cell.w << "x" << cell.h << "\n";
            return 1;
        }
        FT_Set_Pixel_Sizes(face, 0, size);
        out += hex4(4 + (cell.w + 1) * (cell.h + 1)) + hex4(cell.h) + hex4(cell.w);
        for (char ch : gr::glyph_slots) {
            const bool card_digit = f == 2 && ch >= '0' && ch <= '9';
            std::vector<uint8_t> pic = picture(face, ch, cell, static_cast<uint8_t>(card_digit ? card_digit_ink : ink));
            out.append(pic.begin(), pic.end());
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    std::ofstream file(args[0], std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return file ? 0 : 1;
}
