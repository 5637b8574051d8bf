#include "diagnosis/entry_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/counters.h"
#include "diagnosis/entry_marks.h"
#include "diagnosis/text_context.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/notes.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"
#include "platform/pc.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/edit_field.h"
#include "toolkit/input.h"
#include "toolkit/input_field.h"
#include "toolkit/key_fold.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace dg {

namespace {

constexpr int VISIBLE = 15;
constexpr int LAST_ROW = ENTRY_FIRST_ROW + VISIBLE - 1;  // 21
constexpr int BAR_COL = 70;
// The 15 rows of the bar less the two arrows at its ends.
constexpr int TRACK_CELLS = 13;
constexpr int REFERENCE_COL = 15;

constexpr uint16_t KEY_ALT_E = 0x1200, KEY_ALT_S = 0x1F00, KEY_ALT_N = 0x3100,
                   KEY_ALT_A = 0x1E00, KEY_ALT_H = 0x2300;
constexpr uint16_t KEY_F2 = 0x3C00, KEY_F4 = 0x3E00;
constexpr uint16_t KEY_CTRL_HOME = 0x7700, KEY_CTRL_END = 0x7500;

// Keys that end the field edit so that handle_input can act on them. The two Ctrl keys stand here
// with low byte 0 and 0xE0, since an extended keyboard can deliver either.
const std::vector<uint16_t> exit_keys = {
    tk::KEY_TAB,  tk::KEY_SHIFT_TAB, KEY_ALT_E,        KEY_ALT_S,      KEY_ALT_N,
    KEY_ALT_A,    KEY_ALT_H,         KEY_F2,           KEY_F4,         tk::KEY_UP,
    tk::KEY_UP_GREY, tk::KEY_DOWN,   tk::KEY_DOWN_GREY, tk::KEY_PGUP,  tk::KEY_PGUP_GREY,
    tk::KEY_PGDN, tk::KEY_PGDN_GREY, KEY_CTRL_HOME,    KEY_CTRL_HOME | 0xE0, KEY_CTRL_END,
    KEY_CTRL_END | 0xE0};

// The buttons' actions carry their focus number; Esc takes the cancel path without a focus.
enum Action { NONE, SAVE, NOTES, CANCEL, HELP, CANCEL_PATH };
constexpr int FOCUS_ENTRY = 0, FOCUS_LAST = 4;

// Buttons in the order of the focus; their hot areas are 1 to 4.
const tk::hot_area areas[] = {{7, 6, 15, 63}, {23, 4, 1, 22}, {23, 30, 1, 9}, {23, 43, 1, 11},
                              {23, 58, 1, 7}, {7, 70, 1, 3},  {21, 70, 1, 3}, {8, 70, 14, 1}};
// Hit numbers count from 1, so they are one above the index in areas: the list is 1, the buttons 2
// to 5. The last three areas belong to the scroll bar and must stay at the end, where click_action
// can leave them out.
enum Area { LIST = 1, UP_ARROW = 6, DOWN_ARROW = 7, TRACK = 8 };

const char* reference_text(const word_item& w, int mode) { return mode == 0 ? w.model : w.pupil; }
char* entry_text(word_item& w, int mode) { return mode == 0 ? w.pupil : w.model; }
const char* entry_text(const word_item& w, int mode) { return mode == 0 ? w.pupil : w.model; }

std::string shown_word_file() {
    const std::string name = header.word_file;
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot <= 3) return name;
    // WORTXY.#WN is shown as WOR.#WN; a name with at most three characters before the point, or
    // with no point, is shown whole.
    return name.substr(0, 3) + name.substr(dot);
}

void draw_fixed_parts(int mode, int n) {
    const int inv = tk::scr.attr_inverse, inv_bright = tk::scr.attr_inverse_bright;
    const int normal = tk::scr.attr_normal;
    tk::scr_put_text(0, 2,
                     " Übung:           Name:                    Schüler_Nr.:     Übungs_Nr.:    ",
                     inv);
    tk::scr_put_text(0, 10, shown_word_file().c_str(), inv_bright);
    tk::scr_put_text(0, 26, header.surname, inv_bright);
    tk::scr_put_text(0, 58, header.pupil_number, inv_bright);
    tk::scr_put_text(0, 74, header.exercise_number, inv_bright);
    tk::scr_put_text(3, 14, mode == 0 ? " Eingabe der Schülerfehlerworte " : " Korrektur der Schülerfehlerworte ",
                     normal);
    // The correction's text context covers rows 1 to 4 up to column 67: there the count
    // stands beside the column heads, whole.
    const int count_row = mode == 0 ? 3 : 5;
    tk::scr_put_text(count_row, 62, " Itemzahl: ", inv);
    tk::scr_put_text(count_row, 73, std::to_string(n).c_str(), inv);
    tk::scr_put_text(5, 8, " Nr.", normal);
    tk::scr_put_coded(5, 14, mode == 0 ? " Original  " : " Schülerwort ", normal);
    tk::scr_put_coded(5, 42, mode == 0 ? " ƒEingabe  " : " ƒKorrektur ", normal);
    tk::win_frame(6, 6, VISIBLE, 63, inv, inv, 1);
    if (words.item_count > VISIBLE) {
        tk::scr_set_cell_char(ENTRY_FIRST_ROW, BAR_COL, 0x18);
        tk::scr_set_cell_attr(ENTRY_FIRST_ROW, BAR_COL, normal);
        tk::scr_set_cell_char(LAST_ROW, BAR_COL, 0x19);
        tk::scr_set_cell_attr(LAST_ROW, BAR_COL, normal);
    }
    tk::scr_put_coded(23, 4, "<ƒspeichern und zurück>    <ƒNotizen>    <ƒabbrechen>    <ƒHilfe>", inv);
}

class EntryScreen {
public:
    explicit EntryScreen(int mode) : mode_(mode), n_(header.item_count) {}

    int run() {
        for (;;) {
            // The field's Alt exit counts only for the key that ended that edit.
            tk::input.alt_flag = 'n';
            alt_exit_ = 0;
            // The button lit in the last pass is put back before a new one is lit, so at most one
            // is highlighted.
            unhighlight();
            if (focus_ != FOCUS_ENTRY) {
                highlight();
                tk::wait_with_pointer();
            } else {
                edit_current();
            }
            const int action = handle_input();
            if (const int result = act(action); result >= 0) return result;
        }
    }

private:
    // Index of the item under the cursor: with top_ 10 and the cursor in the third row it is 12.
    int current() const { return top_ + row_ - ENTRY_FIRST_ROW; }
    int last_visible() const { return std::min(top_ + VISIBLE - 1, n_ - 1); }
    bool scroll_bar() const { return words.item_count > VISIBLE; }

    void highlight() {
        const tk::hot_area& a = areas[focus_];
        tk::scr_recolour(a.row, a.col, a.width, tk::scr.attr_normal);
        highlighted_ = focus_;
    }
    void unhighlight() {
        if (highlighted_ == FOCUS_ENTRY) return;
        const tk::hot_area& a = areas[highlighted_];
        tk::scr_recolour(a.row, a.col, a.width, tk::scr.attr_inverse);
        highlighted_ = FOCUS_ENTRY;
    }

    int thumb() const {
        if (n_ <= 1) return 0;
        // With 31 items, item index 15 gives 15 * 13 / 30 = 6. The last index 30 would give 13,
        // one cell beyond the track, hence the limit of 12. A single item would divide by zero and
        // is handled above.
        return std::min(current() * TRACK_CELLS / (n_ - 1), TRACK_CELLS - 1);
    }
    void draw_track() {
        const int normal = tk::scr.attr_normal;
        tk::scr_put_column(ENTRY_FIRST_ROW + 1, BAR_COL, TRACK_CELLS, 0xB2, normal);
        tk::scr_set_cell_char(ENTRY_FIRST_ROW + 1 + thumb(), BAR_COL, 0xB0);
    }

    void edit_current() {
        if (current() > n_ - 1) row_ = ENTRY_FIRST_ROW;
        if (scroll_bar()) draw_track();
        if (redraw_) {
            dg_draw_entry_rows(top_, ENTRY_COLUMN, ENTRY_FIRST_ROW, last_visible(), mode_);
            redraw_ = false;
        }
        if (mode_ == 1) such(static_cast<int16_t>(current()), 1, 0);
        word_item& item = words.word_table[current()];
        char* entry = entry_text(item, mode_);
        for (;;) {
            const std::string got = tk::inp_edit_field(row_, ENTRY_COLUMN, tk::INPUT_LETTERS, MAX_ITEM_LEN,
                                                       entry, tk::scr.attr_inverse, 0, &alt_exit_, exit_keys);
            if (mode_ == 1 && got.empty()) continue;
            if (got != entry) {
                dg_set_item_text(entry, got);
                changed_ = redraw_ = true;
            }
            const uint16_t k = tk::input.key_word;
            if (k == KEY_F4) {
                mark_join(item, entry);
                continue;
            }
            if (k == KEY_F2) {
                if (mode_ == 0) dg_append_item_char(item.pupil, an::OVER_SIGN_MARK);
                continue;
            }
            return;
        }
    }

    void mark_join(const word_item& item, char* entry) {
        if (item.flag != 0) return;
        if (!std::strchr(entry, '+') && dg_append_item_char(entry, '+')) {
            redraw_ = true;
        } else {
            pc::console_write("\a");
        }
    }

    void up() {
        // The cursor moves inside the window first; the list scrolls, and needs a redraw, only at
        // the edge.
        if (row_ > ENTRY_FIRST_ROW) {
            --row_;
        } else if (top_ > 0) {
            --top_;
            redraw_ = true;
        }
    }
    void down() {
        if (current() >= n_ - 1) return;
        if (row_ == LAST_ROW) {
            ++top_;
            redraw_ = true;
        } else {
            ++row_;
        }
    }
    void page_down() {
        if (!scroll_bar() || last_visible() >= n_ - 1) return;
        // Never a part page: the last page ends with the last item, the cursor on it.
        if (top_ + VISIBLE - 1 <= n_ - VISIBLE) {
            top_ += VISIBLE - 1;
        } else {
            top_ = n_ - VISIBLE;
            row_ = LAST_ROW;
        }
        redraw_ = true;
    }
    void page_up() {
        // The counterpart: from top_ 25 to 11, then to 0 with the cursor on the first item. In a
        // list without a scroll bar it just moves the cursor there.
        if (top_ - (VISIBLE - 1) >= 0) {
            top_ -= VISIBLE - 1;
        } else {
            top_ = 0;
            row_ = ENTRY_FIRST_ROW;
        }
        redraw_ = true;
    }
    void to_end() {
        // Also protects short lists, for which n_ - VISIBLE would be negative. When the last item
        // is already in view the cursor stays where it is.
        if (last_visible() >= n_ - 1) return;
        top_ = n_ - VISIBLE;
        row_ = LAST_ROW;
        redraw_ = true;
    }
    void to_start() {
        if (current() == 0) return;
        top_ = 0;
        row_ = ENTRY_FIRST_ROW;
        redraw_ = true;
    }

    int alt_action(uint16_t k) {
        switch (k) {
            case KEY_ALT_E: focus_ = FOCUS_ENTRY; return NONE;
            case KEY_ALT_S: return SAVE;
            case KEY_ALT_N: return NOTES;
            case KEY_ALT_A: return CANCEL;
            case KEY_ALT_H: return HELP;
            default: return NONE;
        }
    }

    int click_action() {
        if (tk::input.click_state != tk::CLICK_LEFT && tk::input.click_state != tk::CLICK_LEFT_DOUBLE)
            return NONE;
        // The hot areas are a shared table, so they are filled in again before the test.
        std::copy(std::begin(areas), std::end(areas), tk::mouse.hot_areas.begin());
        // Without a scroll bar only the list and the four buttons are tested, so the arrow and
        // track areas cannot be hit.
        const int hit = tk::m_hit_test(scroll_bar() ? 8 : 5);
        switch (hit) {
            case LIST: {
                focus_ = FOCUS_ENTRY;
                const int row = std::clamp(tk::input.click_row, ENTRY_FIRST_ROW, LAST_ROW);
                // A click on an empty row below the last item still moves the focus to the list
                // but leaves the cursor in place.
                if (top_ + row - ENTRY_FIRST_ROW <= n_ - 1) row_ = row;
                return NONE;
            }
            case UP_ARROW: up(); return NONE;
            case DOWN_ARROW: down(); return NONE;
            case TRACK:
                // Above the thumb pages up; on it or below pages down.
                if (tk::input.click_row < ENTRY_FIRST_ROW + 1 + thumb()) {
                    page_up();
                } else {
                    page_down();
                }
                return NONE;
            // Buttons 2 to 5 become the actions SAVE to HELP, 1 to 4.
            default: return hit >= 2 && hit <= 5 ? hit - 1 : NONE;
        }
    }

    int handle_input() {
        // Folding maps key variants to one code, so the switch needs a single case for each. A
        // zero means no key ended the wait, which leaves the mouse.
        const uint16_t k = tk::key_fold(tk::input.key_word);
        if (k == 0) return click_action();
        if (tk::input.alt_flag == 'j' || alt_exit_) return alt_action(k);
        switch (k) {
            case tk::KEY_TAB: focus_ = focus_ == FOCUS_LAST ? FOCUS_ENTRY : focus_ + 1; break;
            case tk::KEY_SHIFT_TAB: focus_ = focus_ == FOCUS_ENTRY ? FOCUS_LAST : focus_ - 1; break;
            case tk::KEY_ENTER:
                // On a button the focus number is itself the action to carry out.
                if (focus_ != FOCUS_ENTRY) return focus_;
                down();
                break;
            case tk::KEY_UP: up(); break;
            case tk::KEY_DOWN: down(); break;
            case tk::KEY_PGDN: page_down(); break;
            case tk::KEY_PGUP: page_up(); break;
            case KEY_CTRL_END: to_end(); break;
            case KEY_CTRL_HOME: to_start(); break;
            case tk::KEY_ESC: return CANCEL_PATH;
            default: break;
        }
        return NONE;
    }

    // The result to return, or -1 to go on.
    int act(int action) {
        switch (action) {
            case SAVE: return 0;
            case NOTES: {
                focus_ = NOTES;
                const tk::HelpContextScope help(help_keys::NOTIZEN);
                dg_open_notes();
                return -1;
            }
            case CANCEL:
                focus_ = CANCEL;
                [[fallthrough]];
            case CANCEL_PATH: {
                if (!changed_) return 1;
                const int answer = dg_ask_abandon_entry();
                return answer == 0 || answer == 1 ? answer : -1;
            }
            case HELP:
                dg_entry_key_help();
                focus_ = HELP;
                return -1;
            default: return -1;
        }
    }

    const int mode_;
    // Fixed for the whole run: items are merged only afterwards in dg_finish_entry_marks, so
    // indices stay valid while the teacher works.
    const int n_;
    int top_ = 0;
    int row_ = ENTRY_FIRST_ROW;
    int focus_ = FOCUS_ENTRY;
    int highlighted_ = FOCUS_ENTRY;
    int alt_exit_ = 0;
    bool changed_ = false;
    // Starts true so that the first pass draws the list.
    bool redraw_ = true;
};

}  // namespace

void dg_draw_entry_rows(int top, int entry_col, int first_row, int last, int mode) {
    const int inv = tk::scr.attr_inverse;
    // Clears all 15 rows, so a list shorter than the window leaves nothing old below its last
    // item.
    tk::cls3(first_row, 7, first_row + VISIBLE - 1, 68, ' ', inv);
    for (int i = top, row = first_row; i <= last && i < MAXWORTZAHL; ++i, ++row) {
        const word_item& w = words.word_table[i];
        char number[12];
        std::snprintf(number, sizeof number, "%3d", i + 1);
        tk::scr_put_text(row, 8, number, inv);
        std::string reference = reference_text(w, mode);
        // INNER_BLANK is turned into a blank in a copy just for display; the item keeps it.
        std::replace(reference.begin(), reference.end(), static_cast<char>(INNER_BLANK), ' ');
        tk::scr_put_text(row, REFERENCE_COL, reference.c_str(), inv);
        tk::scr_put_text(row, entry_col, entry_text(w, mode), inv);
    }
}

int dg_item_entry_screen(int mode) {
    if (header.item_count <= 0) {
        dg_message_box(2, 25, {" FEHLER:  Die Wortdatei ist leer! "}, tk::scr.attr_bright_blink,
                       tk::scr.attr_normal, tk::scr.attr_bright);
        return 1;
    }
    // The entry keys are explained on one page, whichever workflow opened the screen.
    const tk::HelpContextScope help(help_keys::DATENEINGABE);
    const int inv = tk::scr.attr_inverse;
    tk::win_open(0, 0, 23, 78, inv, inv, 1);
    tk::m_push_areas();
    draw_fixed_parts(mode, header.item_count);
    std::copy(std::begin(areas), std::end(areas), tk::mouse.hot_areas.begin());

    const int result = EntryScreen(mode).run();

    if (mode == 1) such(0, 0, 1);
    dg_finish_entry_marks(mode);
    tk::m_pop_areas();
    tk::win_close();
    return result;
}

}  // namespace dg
