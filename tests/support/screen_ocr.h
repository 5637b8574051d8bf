// The graphics screen read back as text: glyph cells of the trainer's fonts and the 8 x 16
// ROM-font cells, each matched against its pictures.
#pragma once

#include <string>

namespace th {

// Glyph OCR: each cell of the current font matched against its glyph pictures (unknown for
// none).
std::string glyph_text(int row, int col, int count, char unknown = '?');
// ROM-font OCR of one text row of the graphics screen (80 characters, CP437).
std::string rom_text_row(int row, char unknown = '?');
// The graphics screen as replay prints it (UTF-8): the glyph grid of the current font and the
// 30 ROM text rows, cells that match nothing as blanks, rows without trailing blanks.
std::string graphics_for_print();
// The word that a trainer's word step shows: the glyph cells from column 2 of row rows / 2 + 2,
// read in each font; the longest word that reads wins. "" when none reads.
std::string shown_word();

}  // namespace th
