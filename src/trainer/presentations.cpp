/*
 * Shows the current exercise word on the graphics screen in several ways: whole, reversed,
 * briefly, with a gap, strip by strip, in parts or among other words. The word comes from
 * trainer.current_word, either plain or with its '_' marks where the parts matter. Rows are
 * counted from the middle of the font grid, so a function that changes the font does so before it
 * asks for the row. Waiting times come from trainer.present_param, whose unit depends on the
 * presentation.
 */
#include "trainer/presentations.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "toolkit/input.h"
#include "trainer/exercise.h"
#include "trainer/word_area.h"

namespace tr {

namespace gfx = pc::gfx;

namespace {

constexpr int32_t FLASH_LEAD_MS = 1000;
constexpr int32_t SLOW_AFTER_MS = 500;
constexpr int SLOW_COLOUR = 9;
constexpr int MANY_SLOTS = 6;
constexpr int MANY_COVER = 27;
constexpr std::array<std::array<int, 2>, MANY_SLOTS> many_places{
    {{18, 13}, {18, 48}, {21, 13}, {21, 48}, {24, 13}, {24, 48}}};

int mid() { return gr::g_grid().rows / 2; }

struct PlainWord {
    char text[WORD_FIELD] = {};
    int len = 0;
};

PlainWord current_plain() {
    PlainWord w;
    tr_word_plain(w.text, sizeof w.text, 1);
    w.len = static_cast<int>(std::strlen(w.text));
    return w;
}

// A bad index gives an empty word, and a word_count outside the array's range is clamped first.
const char* word_at(int index) {
    const int n = std::clamp<int>(trainer.header.word_count, 0, MAXWORTZAHL);
    return index >= 0 && index < n ? trainer.exercise_words[index].word : "";
}

std::string without_marks(const char* word) {
    std::string s = word;
    std::erase(s, '_');
    return s;
}

void show_until_space(const char* text) {
    const int r = mid();
    gr::g_put_text(r + 2, 2, text);
    tr_wait_space();
    tr_word_frame(mid());
}

void flash(const PlainWord& w) {
    const int r = mid();
    // The frame leaves one cell around the word: five letters fill columns 2 to 6, the rectangle
    // spans 1 to 7.
    gr::g_rect(r + 1, 1, r + 3, w.len + 2, 6, 1, gfx::SOLID);
    tk::m_delay(FLASH_LEAD_MS);
    gr::g_put_text(r + 2, 2, w.text);
    // present_param counts hundredths of a second here: 25 at 1000 loops a second makes 250 loops.
    // The 64-bit product cannot overflow.
    tr_wait_loops(int64_t{trainer.present_param} * trainer.loops_per_second / 100);
    tr_word_frame(r);
}

void missing_letter(const PlainWord& w) {
    if (w.len == 0) return;  // nothing to blank in an empty word
    int k = pc::random_next() % w.len;
    // A blank would make no visible gap, so the next character is taken.
    if (w.text[k] == ' ') ++k;
    const int r = mid();
    gr::g_put_text(r + 2, 2, w.text);
    gr::g_put_glyph(r + 2, k + 2, ' ');
}

bool is_separator(char c) { return c == '_' || c == ' '; }

// The parts between '_' and blanks; a word of more parts keeps the rest in the last one.
std::vector<std::string> mix_parts(const char* word) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = word; *p != 0; ++p) {
        // Once only one part is left to fill, separators no longer split: '_' is dropped and a
        // blank stays in the text. Neighbouring separators produce no empty part.
        if (is_separator(*p) && parts.size() + 1 < MAX_MIX_PARTS) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else if (*p != '_') {
            part += *p;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Returns the numbers 0 to p - 1 in random order, drawing again whenever a number is already used.
std::vector<int> mixed_order(int p) {
    std::vector<int> order;
    for (int i = 0; i < p; ++i) {
        int k;
        do k = pc::random_next() % p;
        while (std::find(order.begin(), order.end(), k) != order.end());
        order.push_back(k);
    }
    // Two parts are always exchanged, as the right order would give the answer away. With three or
    // more parts the right order can still come up.
    if (p == 2 && order[0] == 0) std::swap(order[0], order[1]);
    return order;
}

}  // namespace

void tr_wait_loops(int64_t loops) {
    if (loops < 0) return;
    const int64_t per_second = trainer.loops_per_second > 0 ? trainer.loops_per_second : 1000;
    // Turns loops into milliseconds: 250 loops at 1000 a second wait 251 ms. The added loop makes
    // 0 a short wait too, and a rate of 0 or less counts as 1000.
    tk::m_delay(static_cast<int32_t>((loops + 1) * 1000 / per_second));
}

void tr_title_box(const char* text, int colour) {
    const int16_t font = gr::graf.current_font;
    // The box is laid out on the grid of font 2, so the font is switched before g_grid is asked
    // and restored at the end. With 80 columns a text of 22 characters starts at column 27.
    gr::graf.current_font = 2;
    const gr::FontGrid& grid = gr::g_grid();
    const int len = static_cast<int>(std::strlen(text));
    gr::gmsg_lines[0] = text;
    gr::r_GMLDG(1, grid.rows - 1, std::max(0, grid.columns / 2 - len / 2 - 2), colour, 1);
    gr::graf.current_font = font;
}

// Works on a copy, so reversing leaves the exercise word alone. Kinds without a case here show
// nothing.
void tr_present_word(int kind) {
    PlainWord w = current_plain();
    switch (kind) {
        case 1:
            std::reverse(w.text, w.text + w.len);
            show_until_space(w.text);
            break;
        case 2: flash(w); break;
        case 4: show_until_space(w.text); break;
        case 7: missing_letter(w); break;
        default: break;
    }
}

// Draws the word, saves and covers it in strips two pixels apart, then puts the strips back from
// left to right. tenths is the time for one character, not for the word.
void slow_motion(const char* word, int row, int col, int64_t tenths) {
    const gr::FontGrid& grid = gr::g_grid();
    int x = 0, y = 0;
    if (!gr::g_cell_corner(row, col, x, y)) return;
    const int w = grid.width, h = grid.height;
    int pixels = w * static_cast<int>(std::strlen(word));
    // An odd width is rounded up so that the last column gets a strip: 27 pixels make 14 strips.
    if (pixels % 2 != 0) ++pixels;
    // The font chosen by length keeps every word far below the limit.
    const int strips = std::min(pixels / 2, MAX_SLOW_STRIPS);

    gr::g_put_text(row, col, word);
    gfx::set_bk_color(gr::graf.palette_colours[SLOW_COLOUR]);
    gfx::set_color(SLOW_COLOUR);
    std::vector<std::vector<uint8_t>> saved(static_cast<std::size_t>(strips));
    for (int k = 0; k < strips; ++k) {
        const int sx = x + 2 * k;
        saved[k].resize(static_cast<std::size_t>(gfx::image_size(sx, y, sx + 3, y + h)));
        // Saving must come before covering. The rectangle ends at sx + 1 and the next strip starts
        // at sx + 2, so each strip is still read uncovered.
        gfx::get_image(sx, y, sx + 3, y + h, saved[k].data());
        gfx::rectangle(true, sx - 1, y, sx + 1, y + h);
    }
    // A character has w / 2 strips: at width 16, 8 tenths and 1000 loops a second, each strip
    // waits 100 loops.
    const int64_t per_strip = tenths * trainer.loops_per_second / 10 / std::max(1, w / 2);
    for (int k = 0; k < strips; ++k) {
        gfx::put_image(x + 2 * k, y, saved[k].data(), gfx::PutMode::pset);
        tr_wait_loops(per_strip);
        saved[k] = {};
    }
}

void tr_present_slow() {
    const PlainWord w = current_plain();
    tr_choose_font_size();
    slow_motion(w.text, mid() + 2, 2, trainer.present_param);
    tk::m_delay(SLOW_AFTER_MS);
    tr_word_frame(mid());
}

void tr_present_parts() {
    tr_choose_font_size();
    const int r = mid();
    tr_word_frame(r);
    const std::string word = word_at(trainer.current_word);
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = start;
        while (end < word.size() && !is_separator(word[end])) ++end;
        if (end > start) {
            // Leading blanks keep the part at its place in the marked word: in "Haus_tür" the
            // second part starts at index 5 and so appears in column 7.
            const std::string line = std::string(start, ' ') + word.substr(start, end - start);
            gr::g_put_text(r + 2, 2, line.c_str());
            // Here present_param counts tenths of a second, so 8 waits 800 ms.
            tk::m_delay(trainer.present_param * 100);
        }
        start = end + 1;
    }
    if (!word.empty()) tr_word_frame(r);
}

void tr_present_many(int count) {
    const int n = std::clamp<int>(trainer.header.word_count, 1, MAXWORTZAHL);
    count = std::clamp(count, 1, std::min(MANY_SLOTS, n));  // a short list has fewer words
    const int current = std::clamp<int>(trainer.current_word, 0, n - 1);
    // Takes the current word and those after it, then goes backwards from it at the end of the
    // list: with 5 words, current 3 and count 4 the indices are 3, 4, 2, 1. As count is at most n,
    // the way back stays above -1.
    std::vector<std::string> words;
    for (int k = 0, back = 1; k < count; ++k)
        words.push_back(without_marks(word_at(current + k < n ? current + k : current - back++)));
    const int r = pc::random_next() % count;
    // The current word moves to slot r, the one covered below, so it is the word asked for.
    std::swap(words[0], words[r]);
    for (int j = 0; j < count; ++j) gr::g_rom_text(many_places[j][0], many_places[j][1], words[j].c_str(), 14);
    tr_title_box(" Merke Dir die Wörter ", 2);
    gr::g_rom_text(many_places[r][0], many_places[r][1], std::string(MANY_COVER, ' ').c_str(), r < 4 ? 15 : 14);
    tr_title_box(" Nenne das verdeckte Wort ", 2);
    tr_choose_font_size();
}

void tr_present_mix() {
    const char* word = word_at(trainer.current_word);
    // A word without '_' has nothing to reorder and is shown whole until the space key.
    if (std::strchr(word, '_') == nullptr) {
        tr_present_word(4);
        return;
    }
    gr::graf.current_font = 1;
    const int m = gr::g_grid().rows / 2;
    const std::vector<std::string> parts = mix_parts(word);
    const int p = static_cast<int>(parts.size());
    const std::vector<int> order = mixed_order(p);
    // More parts start higher up. Four stand in a row, eight columns apart, so with six parts the
    // last one lands at row m + 3, column 11.
    const int first_row = p <= 3 ? m + 3 : p <= 5 ? m + 2 : m + 1;
    for (int i = 0; i < p; ++i)
        gr::g_put_text(first_row + 2 * (i / 4), 3 + 8 * (i % 4), parts[order[i]].c_str());
    tr_title_box(" Ordne die Wortteile ", 2);
    tr_choose_font_size();
}

}  // namespace tr
