/*
 * Fits the word display to the current word: its length without part marks selects the font, and
 * the font selects the width of the frame. The link between the steps is gr::graf.current_font, so
 * the font has to be chosen after the current word changes and before the word box is drawn.
 */
#include "trainer/word_area.h"

#include <algorithm>
#include <cstring>

#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"
#include "toolkit/input.h"
#include "trainer/exercise.h"

namespace tr {

namespace {

constexpr uint16_t SPACE_KEY = 0x3920;

// An index outside the word table gives "". At the first word, offset -1 therefore yields an empty
// previous word.
const char* current_word_text(int offset) {
    const int i = trainer.current_word + offset;
    if (i < 0 || i >= MAXWORTZAHL) return "";
    return trainer.exercise_words[i].word;
}

}  // namespace

int tr_font_for_length(int letters) { return letters <= 12 ? 0 : letters <= 20 ? 1 : 2; }

int tr_plain_length(const char* word) {
    int n = 0;
    for (const char* p = word; *p != 0; ++p)
        if (*p != '_') ++n;
    return n;
}

void tr_choose_font_size() {
    gr::graf.current_font = static_cast<int16_t>(tr_font_for_length(tr_plain_length(current_word_text(0))));
}

void tr_word_plain(char* buf, std::size_t size, int mode) {
    if (size == 0) return;
    if (mode == 1 || mode == 2) {
        const char* word = current_word_text(mode == 1 ? 0 : -1);
        std::size_t n = 0;
        // One place is kept for the end zero; a word too long for buf is cut.
        for (const char* p = word; *p != 0 && n + 1 < size; ++p)
            if (*p != '_') buf[n++] = *p;
        buf[n] = 0;
    } else if (mode == 0) {
        char* end = std::remove(buf, buf + strnlen(buf, size), '_');
        *end = 0;
    }
}

int tr_frame_width() {
    static constexpr int widths[gr::FONTS] = {11, 14, 16};
    return widths[std::clamp<int>(gr::graf.current_font, 0, gr::FONTS - 1)];
}

void tr_word_frame(int row) {
    const gr::FontGrid& grid = gr::g_grid();
    gr::g_rect(row, 0, grid.rows - 2, grid.columns - 1, 7, 1, pc::gfx::SOLID);
}

void tr_word_box(int row, int kind) {
    gr::g_rect(0, 0, row, tr_frame_width(), kind == 2 ? 4 : 14, 1, pc::gfx::SOLID);
}

void tr_wait_space() {
    gr::graf.current_font = 2;
    // Any other key or a click brings the prompt up again.
    do {
        gr::gmsg_lines[0] = " Weiter mit Leertaste ";
        gr::r_GMLDG(1, gr::g_grid().rows - 1, 4, 6, 0);
    } while (tk::input.key_word != SPACE_KEY);
    tr_choose_font_size();
}

}  // namespace tr
