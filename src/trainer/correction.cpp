/*
 * Runs the screens in which a pupil corrects a wrong answer, placed from the middle row of the
 * text grid. trainer.model_word is the pattern and trainer.answer_text the typed word;
 * tr_wipe_answer needs the old answer still in place, while tr_correction_input replaces it with
 * the new one. tr_correction_input also empties judge.hint_list before it aligns the words, so
 * hints gathered earlier have to be shown by tr_show_hints first.
 */
#include "trainer/correction.h"

#include <cstdio>
#include <cstring>

#include "analysis/alignment.h"
#include "analysis/state.h"
#include "analysis/text.h"
#include "graphics/graf_bib.h"
#include "toolkit/input.h"
#include "trainer/exercise.h"
#include "trainer/judge.h"
#include "trainer/word_area.h"

namespace tr {

namespace {

constexpr uint16_t KEY_F2 = 0x3C00, KEY_F3 = 0x3D00;
constexpr int MAX_ALIGNED_SHOWN = 29;
constexpr int HINT_ROWS_FROM = 4;
constexpr int LOOKED_AT = MAX_HINTS - 1;

// The grid follows the current font, so the font must be chosen before this row is worked out.
int mid_row() { return gr::g_grid().rows / 2; }

void set_answer(const char* text) {
    std::snprintf(trainer.answer_text, sizeof trainer.answer_text, "%s", text);
}

// An input of width cells from column 2 that fits the current font's grid.
bool fits(int width) { return width >= 1 && 2 + width - 1 <= gr::g_grid().last_column; }

// Code 193 is held back when the model has at most 8 characters and mismatch_ratio is 0.5 or less;
// other codes pass.
bool hint_shown(int16_t code) {
    const bool short_word = strnlen(trainer.model_word, WORD_FIELD) <= 8;
    return !(short_word && an::state.mismatch_ratio <= 0.5f && code == 193);
}

}  // namespace

void tr_wipe_answer() {
    tr_choose_font_size();
    const int r = mid_row() + 4;
    gr::g_put_text(r, 2, trainer.answer_text);
    const int len = static_cast<int>(strnlen(trainer.answer_text, WORD_FIELD));
    // Short words go more slowly per letter. The loop clears one cell more than the word has, so 3
    // letters take 4 steps of 400 ms and 8 letters 9 steps of 100 ms.
    const int d = len < 4 ? 400 : len < 8 ? 200 : 100;
    for (int c = 2; c <= len + 2; ++c) {
        tk::m_delay(d);
        gr::g_put_glyph(r, c, ' ');
    }
}

void tr_show_correction_no(int n) {
    tr_choose_font_size();
    const int r = mid_row();
    tr_word_box(r, n);
    if (n > 1) tr_word_box(r, n);
    tr_word_frame(r);
    gr::g_put_text(r + 2, 2, trainer.model_word);
    gr::graf.current_font = 1;
    // Asked for after the switch to font 1, since the last row depends on that font's grid.
    const int row = gr::g_grid().rows - 1;
    gr::g_put_text(row, 1, "     Verbesserung       ");
    char number[8];
    std::snprintf(number, sizeof number, "%d", n);
    // Column 19 is in the blanks after the word, which begins at column 6 and ends at 17.
    gr::g_put_text(row, 19, number);
    tr_choose_font_size();
}

void tr_show_hints() {
    gr::g_rect(0, 0, mid_row(), tr_frame_width(), 14, 1, pc::gfx::SOLID);
    gr::g_rom_text(2, 6, " Dies mußt Du verbessern : ", 10);
    int row = HINT_ROWS_FROM;
    const hint_list_t& list = judge.hint_list;
    for (int i = 0; i < LOOKED_AT; ++i) {
        const int16_t code = list.entries[i].code;
        if (code <= 0 || !hint_shown(code)) continue;
        // The table is searched to its end, so a code found in several entries gets a row for
        // each. The first five characters of a text are not shown.
        for (const hint_text& h : judge.hint_table)
            if (h.code == code && h.text != nullptr) gr::g_rom_text(row++, 4, h.text + 5, 10);
    }
    tr_wait_space();
}

void tr_correction_input() {
    using namespace an;
    an_reset_pair();
    judge.hint_list = hint_list_t{};
    Text m = make_text(trainer.model_word);
    Text p = make_text(trainer.answer_text);
    // The copies are taken before an_match_runs gets m and p; the alignment shown to the pupil is
    // built from the copies alone.
    const Text c = m, d = p;
    an_match_runs(m, p);
    Text e = c, f = d;
    an_align_fillers(e, f);
    const int aligned = text_len(e);

    tr_choose_font_size();
    const int r = mid_row();
    // An aligned word too wide for the grid (a long answer to a short word) gets the plain
    // input under the model, which always fits: the marked input could never open.
    if (aligned > MAX_ALIGNED_SHOWN || !fits(aligned)) {
        tr_word_box(r, 1);
        gr::g_put_text(r + 2, 2, trainer.model_word);
        // An empty model word would give a width of 0, so at least one cell is offered.
        const int width = static_cast<int>(strnlen(trainer.model_word, WORD_FIELD));
        set_answer(gr::g_input(r + 4, 2, width < 1 ? 1 : width, "", {KEY_F3, KEY_F2}));
        return;
    }
    an_replace_char(e, FILLER_BYTE, '/');
    an_replace_char(f, FILLER_BYTE, '_');
    gr::g_put_text(r + 2, 2, e.data());
    // Text starts at column 2, hence i + 2. If "Hund" and "H_nd" stand aligned, i = 1 differs and
    // the mark goes to column 3.
    for (int i = 0; i < aligned; ++i)
        if (e[i] != f[i]) gr::g_put_glyph(r + 1, i + 2, '!');
    // An answer left empty after an_collapse_blanks is asked for again, starting each time from
    // the same prefilled text.
    do {
        set_answer(gr::g_input(r + 4, 2, aligned, f.data(), {KEY_F3, KEY_F2}));
        an_collapse_blanks(trainer.answer_text);
    } while (trainer.answer_text[0] == 0);
}

}  // namespace tr
