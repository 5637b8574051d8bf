// The help viewer's context chooser: the index keys, sorted, three to a row, with a bar;
// above 45 keys a letter box narrows them first.
#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/help_file.h"
#include "toolkit/help_viewer.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

namespace {

constexpr int MAX_SHOWN = 45;
constexpr int PER_ROW = 3;
constexpr int FIRST_ROW = 5, LAST_ROW = 19;
constexpr int FIRST_COL = 9, COL_STEP = 20, CELL = 15;
constexpr int AREA_ESC = 0, AREA_CONFIRM = 1, FIRST_KEY_AREA = 2;
static_assert(FIRST_KEY_AREA + MAX_SHOWN <= MAX_HOT_AREAS, "one hot area per key shown");
constexpr int ESC_CHAR = 0x1B;

int row_of(int k) { return FIRST_ROW + k / PER_ROW; }
int col_of(int k) { return FIRST_COL + COL_STEP * (k % PER_ROW); }

void open_window() {
    win_open(2, 5, 20, 70, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_text(3, 10, " Hilfe-Kontext auswählen: ", scr.attr_normal);
    scr_put_run(21, 5, 0xC3, 1, scr.attr_inverse);
    scr_put_run(21, 6, 0xC4, 70, scr.attr_inverse);
    scr_put_run(21, 76, 0xB4, 1, scr.attr_inverse);
    scr_put_coded(22, 10, " ƒ< ESC=schließen ƒ>  < <─┘=bestätigen>  < Crsr r/l/\x18/\x19> = wählen>",
                  scr.attr_inverse);
}

// Puts back the point that hlp_index_keys took off, so the result can be looked up in the index as
// it is. The point also means there is a non-blank to find, so the erase cuts only trailing
// blanks.
std::string key_result(const char* key) {
    std::string result = std::string(".") + key;
    result.erase(result.find_last_not_of(' ') + 1);
    return result;
}

}  // namespace

int hlp_choose_letter() {
    static constexpr const char* lines[] = {
        " Hilfe-Index auswählen:                                ",
        "",
        " ┌─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┐ ",
        " │A│B│C│D│E│F│G│H│I│J│K│L│M│N│O│P│Q│R│S│T│U│V│W│X│Y│Z│ ",
        " └─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┘ ",
        "",
        "───────────────────────────────────────────────────────",
        "   < ESC = abbrechen >        < A...Z = auswählen >    ",
    };
    for (int i = 0; i < 8; ++i) msg.msg_lines[i] = lines[i];
    const int a = scr.attr_inverse;
    const int ch = msg_box(8, 14, 8, a, a, a, 1);
    // 0 is kept for Esc; other characters come back in upper case, also those that are no letters,
    // and then simply match no key.
    return ch == ESC_CHAR ? 0 : txt_char_upper(ch);
}

int hlp_layout_keys(const char* const* keys, int first, int last) {
    // first and last are both included, hence the + 1; of a longer range only the first 45 keys
    // are written.
    const int n = std::min(last - first + 1, MAX_SHOWN);
    mouse.hot_areas[AREA_ESC] = {22, 11, 1, 17};
    mouse.hot_areas[AREA_CONFIRM] = {22, 32, 1, 19};
    // All 45 cells are blanked, not just the n that get a key, so nothing older stays visible
    // behind a short list.
    for (int k = 0; k < MAX_SHOWN; ++k) scr_put_run(row_of(k), col_of(k), ' ', CELL, scr.attr_inverse);
    for (int k = 0; k < n; ++k) {
        scr_put_text(row_of(k), col_of(k), txt_left(keys[first + k], CELL).c_str(), scr.attr_inverse);
        mouse.hot_areas[FIRST_KEY_AREA + k] = {static_cast<int16_t>(row_of(k)),
                                               static_cast<int16_t>(col_of(k)), 1, CELL};
    }
    return n;
}

// bar counts from the first key written, not from the start of the index. The keys must have been
// laid out by hlp_layout_keys before, because the clicks are tested against the hot areas it set.
std::string hlp_choose_key(const char* const* keys, int count) {
    int bar = 0, previous = -1;
    for (;;) {
        // The old cell gets its colour back before the new one is marked, so a bar that did not
        // move is still marked afterwards.
        if (previous >= 0) scr_set_attr_run(row_of(previous), col_of(previous), CELL, scr.attr_inverse);
        scr_set_attr_run(row_of(bar), col_of(bar), CELL, scr.attr_normal);
        previous = bar;
        m_show();
        m_wait_input(1);
        m_hide();
        const uint16_t key = input.key_word;
        // A click leaves key_word at 0, while Ctrl-Break arrives as KEY_BREAK, so 0 cannot be a
        // key here.
        if (input.click_state != CLICK_NONE && key == 0) {
            // Less one, the result is a place in hot_areas; a negative value fits none of the
            // cases below and the wait starts again.
            const int hit = m_hit_test(FIRST_KEY_AREA + count) - 1;
            if (hit == AREA_ESC) return "";
            if (hit == AREA_CONFIRM) return key_result(keys[bar]);
            if (hit >= FIRST_KEY_AREA) {
                bar = hit - FIRST_KEY_AREA;
                // A single click only moves the bar; a double click with either button also takes
                // the key.
                if (input.click_state == CLICK_LEFT_DOUBLE || input.click_state == CLICK_RIGHT_DOUBLE)
                    return key_result(keys[bar]);
            }
            continue;
        }
        switch (key_fold(key)) {
            case KEY_ESC: return "";
            case KEY_ENTER: return key_result(keys[bar]);
            case KEY_UP:
                if (bar >= PER_ROW) bar -= PER_ROW;
                break;
            case KEY_DOWN:
                // With 5 keys and the bar on 2, Down would lead to 5, which does not exist, so the
                // bar stays where it is.
                if (bar + PER_ROW < count && row_of(bar) < LAST_ROW) bar += PER_ROW;
                break;
            case KEY_LEFT:
                if (bar % PER_ROW > 0) --bar;
                break;
            case KEY_RIGHT:
                if (bar % PER_ROW < PER_ROW - 1 && bar + 1 < count) ++bar;
                break;
            default: break;
        }
    }
}

std::string hlp_choose_context(int count, const HelpFile& file) {
    std::vector<std::string> keys = hlp_index_keys(file);
    if (static_cast<int>(keys.size()) > count) keys.resize(count);
    // Sorting also brings the keys of one letter together, so that a single range first .. last
    // can describe them below.
    std::sort(keys.begin(), keys.end());
    std::vector<const char*> texts;
    // The pointers lead into keys, which must not be sorted, resized or otherwise changed from
    // here on.
    for (const std::string& k : keys) texts.push_back(k.c_str());
    if (texts.empty()) {
        hlp_error(HLP_NOT_FOUND);
        return "";
    }

    int first = 0, last = static_cast<int>(texts.size()) - 1;
    if (texts.size() > static_cast<std::size_t>(MAX_SHOWN)) {
        const int letter = hlp_choose_letter();
        if (letter == 0) return "";
        // -1 stands for no match yet; last moves on with each match. If the letter has the keys 10
        // to 14, the range ends as 10 .. 14.
        first = -1;
        for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
            if (static_cast<unsigned char>(texts[i][0]) != letter) continue;
            if (first < 0) first = i;
            last = i;
        }
        if (first < 0) {
            hlp_error(HLP_NOT_FOUND);
            return "";
        }
    }
    open_window();
    const int shown = hlp_layout_keys(texts.data(), first, last);
    // The pointer is moved on by first, so that index 0 in hlp_choose_key is the first key on the
    // screen.
    std::string chosen = hlp_choose_key(texts.data() + first, shown);
    win_close();
    return chosen;
}

}  // namespace tk
