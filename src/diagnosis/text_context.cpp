/*
 * Keeps two neighbouring lines of the free text in view and picks out the current word in bright.
 * Each such call opens the window if needed, looks up another pair of lines only when the word has
 * left the range remembered in text_context, then redraws both lines. A line's words field is a
 * running total up to its end, so word numbers turn into lines by comparison alone.
 */
#include "diagnosis/text_context.h"

#include "diagnosis/free_text.h"
#include "platform/pc.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"
#include "toolkit/windows.h"

namespace dg {

TextContextState text_context;

void reset_text_context_state() { text_context = TextContextState{}; }

namespace {

constexpr int TEXT_COL = 5;

int words_before(int k) { return k > 0 ? free_text.free_text_lines[k - 1].words : 0; }
bool has_line(int k) { return k < free_text.free_text_line_count; }

void find_lines(int a) {
    int k = 0;
    while (k + 1 < free_text.free_text_line_count && free_text.free_text_lines[k].words < a) ++k;
    text_context.line = k;
    text_context.first = words_before(k) + 1;
    text_context.last = has_line(k + 1) ? free_text.free_text_lines[k + 1].words : free_text.free_text_lines[k].words;
}

// The run of letters that is word a of line k, recoloured.
void mark_word(int k, int row, int a) {
    const std::string text = free_text.free_text_lines[k].buffer;
    int number = words_before(k);
    for (const TextWord& w : dg_text_words(text)) {
        if (number++ == a) {
            tk::scr_recolour(row, TEXT_COL + static_cast<int>(w.offset), static_cast<int>(w.length), tk::scr.attr_bright);
            return;
        }
    }
}

}  // namespace

void such(int16_t a, int16_t r, int16_t close) {
    if (close == 1) {
        if (!text_context.open)
            tk::stop_on_row(24, "FEHLER bei such:2412", tk::scr.attr_bright, tk::StopKey::any_key, -1);
        tk::win_close();
        text_context.open = false;
        return;
    }
    const int normal = tk::scr.attr_normal;
    if (!text_context.open) {
        tk::win_open(r, 3, 2, 63, normal, normal, 1);
        text_context.open = true;
    }
    if (free_text.free_text_line_count == 0) return;
    if (a < text_context.first || a >= text_context.last) find_lines(a);
    const int k = text_context.line;
    for (int d = 0; d < 2; ++d) {
        // Without the blanks a shorter line would leave the tail of the previous one standing.
        tk::scr_put_run(r + 1 + d, TEXT_COL, ' ', FREE_TEXT_LINE_LEN, normal);
        if (has_line(k + d)) tk::scr_put_text(r + 1 + d, TEXT_COL, free_text.free_text_lines[k + d].buffer, normal);
    }
    if (a < free_text.free_text_lines[k].words) {
        mark_word(k, r + 1, a);
    } else if (has_line(k + 1)) {
        mark_word(k + 1, r + 2, a);
    }
}

}  // namespace dg
