/*
 * Runs a modal dialog box of choices, edit fields and buttons and returns 1 or 0 for Ok and -1 for
 * cancel. The caller first fills its items through the sel_set functions; SELECT_BOX then lets
 * sel_layout add the three standard buttons and the mouse areas, draws the box and loops over keys
 * and clicks until activate or Esc gives a result. Items and focus live in the shared sel, and
 * item i always belongs to hot area i. The count passed in includes the three standard buttons,
 * which take the last three places.
 */
#include "toolkit/select_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "toolkit/buttons.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/edit_field.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

SelectBoxState sel;

void reset_select_box_state() { sel = SelectBoxState{}; }

namespace {

constexpr unsigned char CHOICE_MARK = 0xF9;
constexpr int RANGE_STOP_ROW = 14;
constexpr int TOO_MANY_ROW = 24;

// Counts bytes, so a hot-letter mark in the label is included though it takes no cell; the widths
// below subtract 1 for it.
int label_len(const select_item& item) { return static_cast<int>(std::strlen(item.label)); }

// Clears the whole item first, so that group, state and buffer from an earlier box do not linger.
// A label too long for its array is cut.
void set_common(int index, int row, int col, char kind, const char* label, uint16_t hot_key) {
    select_item& item = sel.select_items[index];
    item = select_item{};
    item.row = static_cast<int16_t>(row);
    item.col = static_cast<int16_t>(col);
    item.kind = kind;
    std::snprintf(item.label, sizeof item.label, "%s", label);
    item.hot_key = hot_key;
}

bool is_enter(uint16_t k) { return key_fold(k) == KEY_ENTER; }

// The mark goes between the brackets that sel_draw puts at col - 4 and col - 2; an unchosen item
// gets a space, which wipes an old mark.
void draw_choice_mark(const select_item& item) {
    scr_put_run(item.row, item.col - 3, item.state != 0 ? CHOICE_MARK : ' ', 1, scr.attr_inverse);
}

// Gives the last focused item its colour back and shows the focus on item f.
void show_focus(int f) {
    // The hot letter keeps its colour in both steps, because scr_recolour passes over cells in
    // attr_bright. A length of 0 means that nothing in this box has had the focus yet.
    if (sel.focus_len > 0) scr_recolour(sel.focus_row, sel.focus_col, sel.focus_len, scr.attr_inverse);
    const select_item& item = sel.select_items[f];
    sel.focus_row = item.row;
    sel.focus_col = item.col;
    sel.focus_len = label_len(item) - 1;
    if (item.kind != ITEM_EDIT) scr_recolour(item.row, item.col, sel.focus_len, scr.attr_normal);
}

enum class Activation { by_key, by_space };

// Returns the box's result, or 2 when the box goes on.
constexpr int GO_ON = 2;
// Space does nothing but choose within a group, so it cannot press a button. The standard buttons
// are known by their place from the end: with count 8, item 7 is help, 6 cancels with -1 and 5
// confirms. An edit field reached by hot key goes on too, and is opened on the next pass.
int activate(int i, int count, Activation how) {
    select_item& item = sel.select_items[i];
    if (item.group != 0) sel_choose_in_group(i, item.group, count);
    else if (how == Activation::by_space) return GO_ON;
    if (i == count - 1) {
        sel_help();
        return GO_ON;
    }
    if (i == count - 2) return -1;
    if (i == count - 3) return sel_all_confirmed(count);
    return GO_ON;
}

int find_hot_key(uint16_t k, int count) {
    // Items without a hot key hold 0, so a click, which comes with key 0, would otherwise match
    // the first of them.
    if (k == 0) return -1;
    for (int i = 0; i < count; ++i)
        if (sel.select_items[i].hot_key == k) return i;
    return -1;
}

}  // namespace

// An item of group 0 keeps the state given here, since the choosing code skips that group.
void sel_set_choice(int index, int row, int col, char group, int chosen, const char* label,
                    uint16_t hot_key) {
    set_common(index, row, col, ITEM_CHOICE, label, hot_key);
    sel.select_items[index].group = group;
    sel.select_items[index].state = static_cast<int16_t>(chosen);
}

// Keeps the pointer, not a copy: the buffer has to outlive the box and hold max_len + 1 bytes,
// because an accepted edit is written straight into it. The state starts at 0, unconfirmed.
void sel_set_edit(int index, int row, int col, const char* label, uint16_t hot_key, char* buffer,
                  char input_kind, int max_len) {
    set_common(index, row, col, ITEM_EDIT, label, hot_key);
    select_item& item = sel.select_items[index];
    item.buffer = buffer;
    item.input_kind = input_kind;
    item.max_len = static_cast<int16_t>(max_len);
}

void sel_set_button(int index, int row, int col, const char* label, uint16_t hot_key) {
    set_common(index, row, col, ITEM_BUTTON, label, hot_key);
}

// Takes the lowest row and the leftmost column of the caller's items to place the buttons: with 10
// and 8 they stand in row 13 at columns 8, 25 and 40. It has to run before sel_draw, which reads
// the areas set here.
int sel_layout(int count) {
    if (count > MAX_SELECT_ITEMS || count < SELECT_STANDARD_BUTTONS) return -1;
    int bottom = 0, left = 79;
    for (int i = 0; i < count - SELECT_STANDARD_BUTTONS; ++i) {
        bottom = std::max<int>(bottom, sel.select_items[i].row);
        left = std::min<int>(left, sel.select_items[i].col);
    }
    // The hot keys carry the scan codes of Alt-O, Alt-A and Alt-H in the high byte.
    sel_set_button(count - 3, bottom + 3, left, "<ƒOk, weiter>", 0x1800);
    sel_set_button(count - 2, bottom + 3, left + 17, "<ƒAbbruch>", 0x1E00);
    sel_set_button(count - 1, bottom + 3, left + 32, "<ƒHilfe>", 0x2300);

    for (int i = 0; i < count; ++i) {
        const select_item& item = sel.select_items[i];
        const int n = label_len(item);
        hot_area& area = mouse.hot_areas[i];
        area = hot_area{item.row, item.col, 1, 0};
        if (item.kind == ITEM_EDIT) {
            // Covers the label and the field up to its last cell: at column 10 with 6 bytes of
            // label and max_len 8, the area is columns 10 to 26 and the closing bracket stands in
            // 27.
            area.width = static_cast<int16_t>(n + item.max_len + 3);
        } else if (item.kind == ITEM_BUTTON) {
            area.width = static_cast<int16_t>(n - 1);
        } else {
            // Starts at the opening bracket, so that a click on the mark counts as well as one on
            // the label.
            area.col = static_cast<int16_t>(item.col - 4);
            area.width = static_cast<int16_t>(n + 3);
        }
    }
    return 0;
}

// Frames the items with a margin: items from row 5 and buttons in row 13 give a window with top 2,
// the title in row 3 and the separator in row 12, just above the buttons.
void sel_draw(int count) {
    int top = 99, left = 99, bottom = 0, right = 0;
    for (int i = 0; i < count; ++i) {
        const select_item& item = sel.select_items[i];
        const hot_area& area = mouse.hot_areas[i];
        top = std::min<int>(top, item.row);
        left = std::min<int>(left, item.kind == ITEM_CHOICE ? item.col - 5 : item.col);
        bottom = std::max<int>(bottom, item.row);
        right = std::max(right, area.col + area.width);
    }
    top -= 3;
    left -= 2;
    right += 2;
    const int inner_width = right - left;
    // Since top is 3 above the first item, items must start in row 4 or lower. The title is
    // measured with its display codes.
    if (inner_width < static_cast<int>(std::strlen(sel.select_title)) || bottom > 24 || right > 77 ||
        top < 1 || left < 1) {
        std::snprintf(txt.scratch_text, sizeof txt.scratch_text,
                      "Bereichsfehler in Modul SELECT_BOX: uz=%d * rsp=%d * oz=%d * lisp=%d", bottom,
                      right, top, left);
        stop_on_row(RANGE_STOP_ROW, txt.scratch_text, scr.attr_bright_blink, StopKey::any_key,
                    -1);
    }
    win_open(top, left, bottom - top, inner_width, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_coded(top + 1, left + 2, sel.select_title, scr.attr_normal);
    scr_put_run(bottom - 1, left, 0xC3, 1, scr.attr_inverse);
    scr_put_run(bottom - 1, left + 1, 0xC4, inner_width + 1, scr.attr_inverse);
    scr_put_run(bottom - 1, right + 1, 0xB4, 1, scr.attr_inverse);

    for (int i = 0; i < count; ++i) {
        const select_item& item = sel.select_items[i];
        const int n = label_len(item);
        if (item.kind == ITEM_EDIT) {
            scr_put_coded(item.row, item.col, item.label, scr.attr_inverse);
            scr_put_run(item.row, item.col + n + 2, '[', 1, scr.attr_inverse);
            char text[81];
            // Cut to max_len, so that a longer text cannot run over the closing bracket; a null
            // buffer shows as an empty field.
            std::snprintf(text, sizeof text, "%.*s", static_cast<int>(item.max_len),
                          item.buffer != nullptr ? item.buffer : "");
            scr_put_text(item.row, item.col + n + 3, text, scr.attr_inverse);
            scr_put_run(item.row, item.col + n + 3 + item.max_len, ']', 1, scr.attr_inverse);
        } else if (item.kind == ITEM_CHOICE) {
            scr_put_text(item.row, item.col - 4, "< >", scr.attr_inverse);
            draw_choice_mark(item);
            scr_put_coded(item.row, item.col, item.label, scr.attr_inverse);
        } else if (item.kind == ITEM_BUTTON) {
            scr_put_coded(item.row, item.col, item.label, scr.attr_inverse);
        }
    }
}

// Also 1 for a box without edit fields. Ok ends the box either way, and the caller learns from 0
// that some field was never accepted.
int sel_all_confirmed(int count) {
    for (int i = 0; i < count; ++i)
        if (sel.select_items[i].kind == ITEM_EDIT && sel.select_items[i].state == 0) return 0;
    return 1;
}

// Works like radio buttons: choosing the chosen item again changes nothing, so a group that has a
// choice never loses it.
void sel_choose_in_group(int index, char group, int count) {
    if (sel.select_items[index].state != 0) return;
    sel.select_items[index].state = 1;
    for (int i = 0; i < count; ++i) {
        select_item& item = sel.select_items[i];
        if (item.group != group) continue;
        if (i != index) item.state = 0;
        draw_choice_mark(item);
    }
}

// Edits the field of one item and returns 1 when the text was taken, 0 on Esc, which leaves buffer
// and state alone. The key that ended the edit stays in input.key_word for SELECT_BOX to act on.
// sel.count has to be set before, as the exit keys are gathered from it.
int sel_edit_item(int index, int* alt_exit) {
    select_item& item = sel.select_items[index];
    const int field_col = item.col + label_len(item) + 3;
    // Every hot key of the box ends the edit (a zero key would end the list early).
    std::vector<uint16_t> exit_keys;
    for (int i = 0; i < sel.count; ++i)
        if (sel.select_items[i].hot_key != 0) exit_keys.push_back(sel.select_items[i].hot_key);

    for (;;) {
        const std::string text = inp_edit_field(item.row, field_col, item.input_kind, item.max_len,
                                                item.buffer, scr.attr_inverse, 0, alt_exit,
                                                exit_keys);
        std::snprintf(txt.scratch_text, sizeof txt.scratch_text, "%.*s",
                      static_cast<int>(item.max_len), text.c_str());
        const uint16_t k = input.key_word;
        if (k == KEY_ESC) return 0;
        // Keys that leave the field accept even an empty text. With any other ending key an empty
        // text is refused, and editing starts again from the old buffer.
        const bool taken = is_enter(k) || k == KEY_TAB || k == KEY_SHIFT_TAB || *alt_exit != 0 ||
                           k == 0 || txt.scratch_text[0] != '\0';
        if (taken) {
            std::strcpy(item.buffer, txt.scratch_text);
            item.state = 1;
            return 1;
        }
    }
}

const char* const* sel_help_lines() {
    static const char* const lines[SEL_HELP_LINES] = {
        "┌─ Tastatur-Auswahl ────────────┐   ┌─  Mausauswahl ──────────────────┐",
        "│                               │   │                                 │",
        "│ TAB = zum nächsten Schaltfeld │   │  Mauscursor auf Schaltfeld      │",
        "│ Shift_TAB = Feld zurück       │   │  mit fettem Anfangsbuchstaben   │",
        "│ ENTER = bestätigen/aktivieren │   │  bewegen und linke Maustaste    │",
        "│                               │   │  einmal drücken, um Funktion    │",
        "│ ALT_O = Ok und weiter         │   │  zu aktivieren                  │",
        "│ ALT_A = Abbruch und schließen │   │  oder                           │",
        "│ ALT_H = Hilfefunktion         │   │  Mauscursor auf Feld bewegen    │",
        "│                               │   │  und mit linker Maustaste       │",
        "│ ALT_Fettbuchstabe = Sprung    │   │  doppelklicken, um Funktion zu  │",
        "│  zum entsprechenden Feld      │   │  aktivieren!                    │",
        "└───────────────────────────────┘   └─────────────────────────────────┘",
    };
    return lines;
}

// Opens its window over the box and closes it again, so the box below goes on where it was.
void sel_help() {
    const char* const* lines = sel_help_lines();
    win_open(3, 3, 17, 72, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_text(3, 8, " Dialogbox - Hilfe ", scr.attr_inverse_bright);
    // The 13 lines fill rows 6 to 18; one more would run into the separator in row 19.
    for (int i = 0; i < SEL_HELP_LINES; ++i) scr_put_text(6 + i, 4, lines[i], scr.attr_normal);
    scr_put_run(19, 3, 0xC3, 1, scr.attr_inverse);
    scr_put_run(19, 4, 0xC4, 72, scr.attr_inverse);
    scr_put_run(19, 76, 0xB4, 1, scr.attr_inverse);
    // The hook runs while the help window is still open, and result 1 without a hook simply closes
    // it.
    if (m_button_bar(20, {"<ƒzurück>", "<ƒweitere Hilfe>"}, 40) == 1 && input.help_hook != nullptr) input.help_hook();
    win_close();
}

int SELECT_BOX(int count) {
    if (count > MAX_SELECT_ITEMS || count < SELECT_STANDARD_BUTTONS)
        stop_on_row(TOO_MANY_ROW, "zu viele select_Items", scr.attr_bright_blink, StopKey::none, -1);
    // Comes before the layout, which overwrites the mouse areas of whatever lies below; they are
    // popped again at the end.
    m_push_areas();
    sel_layout(count);
    sel_draw(count);
    // A help page may open a box of its own: this box's count and focus come back after it.
    const SelectBoxState outer = sel;
    sel.count = count;
    sel.focus_len = 0;  // the last box's focus lies outside this one

    int f = 0;
    int result = GO_ON;
    while (result == GO_ON) {
        show_focus(f);
        select_item& item = sel.select_items[f];
        int alt_exit = 0;
        if (item.kind == ITEM_EDIT) {
            sel_edit_item(f, &alt_exit);
            // Enter in a field moves on to the next item, and the continue keeps the same key from
            // activating that item below. Tab, hot keys and Esc do fall through to the dispatch.
            if (is_enter(input.key_word)) {
                f = f + 1 < count ? f + 1 : 0;
                continue;
            }
        } else {
            wait_with_pointer();
        }

        const uint16_t k = input.key_word;
        // An edit ended by a hot key reports it through alt_exit, so either sign is enough to
        // search.
        const int hot = input.alt_flag == 'j' || alt_exit != 0 ? find_hot_key(k, count) : -1;
        if (hot >= 0) {
            f = hot;
            result = activate(f, count, Activation::by_key);
        } else if (k == KEY_ESC) {
            result = -1;
        } else if (k == KEY_TAB) {
            f = f + 1 < count ? f + 1 : 0;
        } else if (k == KEY_SHIFT_TAB) {
            f = f > 0 ? f - 1 : count - 1;
        } else if (is_enter(k)) {
            result = activate(f, count, Activation::by_key);
        } else if (k == KEY_SPACE) {
            result = activate(f, count, Activation::by_space);
        } else if (k == 0 && (input.click_state == CLICK_LEFT ||
                              input.click_state == CLICK_LEFT_DOUBLE)) {
            // The hit number counts from 1, so 0, no area hit, becomes -1 and the click is
            // ignored.
            const int hit = m_hit_test(count) - 1;
            if (hit < 0) continue;
            f = hit;
            const select_item& target = sel.select_items[f];
            if (target.kind == ITEM_EDIT) continue;  // edited on the next pass
            if (target.group != 0) sel_choose_in_group(f, target.group, count);
            // A single click moves the focus and sets a choice; a button needs the double click to
            // act.
            if (input.click_state == CLICK_LEFT_DOUBLE) result = activate(f, count, Activation::by_key);
        }
    }
    win_close();
    m_pop_areas();
    // sel_edit_item of the outer box reads the count, and show_focus uses the old focus to take
    // its colour back.
    sel.count = outer.count;
    sel.focus_row = outer.focus_row;
    sel.focus_col = outer.focus_col;
    sel.focus_len = outer.focus_len;
    return result;
}

}  // namespace tk
