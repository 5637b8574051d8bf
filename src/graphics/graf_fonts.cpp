// The font file, the cells of the current font and the glyph of a character.
#include <cctype>

#include "graphics/glyph_slots.h"
#include "graphics/graf_bib.h"
#include "graphics/graf_messages.h"
#include "platform/dos.h"
#include "platform/pc.h"

namespace gr {

namespace {

// The run time's "%4x": white space skipped, then at most four hex digits.
bool read_hex4(pc::File& file, int& value) {
    int ch = file.getc();
    while (ch >= 0 && std::isspace(ch)) ch = file.getc();
    int digits = 0;
    value = 0;
    while (ch >= 0 && std::isxdigit(ch)) {
        value = value * 16 + (std::isdigit(ch) ? ch - '0' : std::tolower(ch) - 'a' + 10);
        if (++digits == 4) return true;
        ch = file.getc();
    }
    if (ch >= 0) file.ungetc(ch);
    return digits > 0;
}

bool read_font(pc::File& file, int font) {
    FontGrid& grid = graf.font_grid[font];
    int size, height, width;
    if (!read_hex4(file, size) || !read_hex4(file, height) || !read_hex4(file, width))
        return false;
    grid.image_size = static_cast<int16_t>(size);
    grid.height = static_cast<int16_t>(height);
    grid.width = static_cast<int16_t>(width);
    for (int i = 0; i < graf.glyphs_per_font; ++i) {
        std::vector<uint8_t>& picture = graf.glyph_table[font][i];
        picture.assign(size, 0);
        // A short block is as bad as a read error: the file ends inside a picture.
        if (file.read(picture.data(), size) != static_cast<std::size_t>(size) || file.error())
            return false;
    }
    return true;
}

}  // namespace

int16_t g_load_fonts(const std::string& font_path) {
    std::unique_ptr<pc::File> file = pc::open_file(font_path, "rb");
    int glyphs = 0;
    bool ok = file && read_hex4(*file, glyphs) && glyphs >= MIN_GLYPHS && glyphs <= FONT_SLOTS;
    if (ok) {
        graf.glyphs_per_font = static_cast<int16_t>(glyphs);
        for (int f = 0; f < FONTS && ok; ++f) ok = read_font(*file, f);
    }
    if (file) file->close();
    if (!ok) {
        message_at_cursor("Fehler!");
        return 0;
    }
    return 1;
}

bool g_cell_corner(int row, int col, int& x, int& y) {
    const FontGrid& grid = g_grid();
    if (row < 0 || row >= MAX_GRID_ROWS || col < 0 || col >= MAX_GRID_COLUMNS) return false;
    x = grid.x[col];
    y = grid.y[row];
    return x != -1 && y != -1;
}

const uint8_t* g_glyph_of(int ch) {
    std::size_t slot = glyph_slots.find(static_cast<char>(ch));
    if (slot == std::string_view::npos) {
        pc::beep();
        slot = 0;
    }
    return graf.glyph_table[graf.current_font][slot].data();
}

}  // namespace gr
