/*
 * Shows an array of text lines in a window with scroll bars and three buttons until the user
 * closes it. show_arr builds a View, fit settles its geometry, and run then repeats drawing,
 * waiting and acting. Keys and clicks meet in act_on_key, since a click on a bar is turned into
 * the matching key. The hot areas in the shared mouse state are used for hit tests and for
 * colouring the focused button, so view_layout_areas must run before the first draw. Their order
 * is a contract between view_layout_areas and act_on_click.
 */
#include "toolkit/text_viewer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/buttons.h"
#include "toolkit/help_keys.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

ViewerState viewer;

void reset_viewer_state() { viewer = ViewerState{}; }

namespace {

// The scan code is in the high byte and the low byte is 0, so these keys never match the letter
// tests on the low byte in act_on_key.
constexpr uint16_t KEY_ALT_O = 0x1800, KEY_ALT_D = 0x2000, KEY_ALT_H = 0x2300;
constexpr uint16_t KEY_CTRL_PGUP = 0x8400, KEY_CTRL_PGDN = 0x7600;
constexpr int BRIGHT_BIT = 8;
constexpr int RANGE_STOP_ATTR = 0 + 16 * 7 + 8;  // black on white, bright
constexpr int MIN_WIDTH = 35;
constexpr int MIN_ROWS = 3;
// The values index BUTTON_OFFSET, BUTTON_WIDTH and the first three hot areas, so this order, the
// order in Area and the label row in draw_frame must agree.
enum Button { OK, PRINT, HELP, BUTTONS };
// Columns from the window's left edge, counted on the label row of draw_frame without its
// hot-letter marks: the first label starts at 2 and has 15 cells, then 3 blanks lead to 20, and 7
// cells and 2 blanks lead to 29.
constexpr int BUTTON_OFFSET[BUTTONS] = {2, 20, 29};
constexpr int BUTTON_WIDTH[BUTTONS] = {15, 7, 7};
enum Area { AREA_OK, AREA_PRINT, AREA_HELP, AREA_FIRST_BAR };

// A null text counts as empty, which lets fit and view_draw accept null lines and a null header.
int len_of(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

[[noreturn]] void range_stop(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, " Bereichsfehler in Modul %s: %s", viewer.module_name, what);
    stop_on_row(24, text, RANGE_STOP_ATTR, StopKey::any_key, -1);
}

// One call of the viewer: its geometry and where the user stands.
struct View {
    const char* const* lines;
    int count;
    const char* title;
    const char* header;
    int top, left, rows, width, attr, print_kind;
    int longest = 0;
    bool sideways = false, vertical = false;
    int top_index = 0, offset = 0;
    int focus = OK, previous_focus = -1;
    int thumb = 0;
    bool done = false;
    std::string shown_header{};

    int bottom() const { return top + rows; }  // T
    int first_text_row() const { return shown_header.empty() ? top + 1 : top + 2; }
    int bar_col() const { return left + width + 3; }

    // Must run before anything is drawn. It returns early when there is nothing to show, leaving
    // longest at 0 as the sign for show_arr.
    void fit() {
        for (int i = 0; i < count; ++i) longest = std::max(longest, len_of(lines[i]));
        // Kept apart because the header may be shortened below; its full length must not make the
        // window scroll sideways.
        const int lines_longest = longest;
        longest = std::max(longest, len_of(header));
        if (longest == 0) return;
        top = std::max(top, 1);
        left = std::max(left, 1);
        if (width < 30) width = MIN_WIDTH;
        else if (width > MIN_WIDTH) width = std::max(MIN_WIDTH, std::min(width, longest));
        rows = std::max(std::min(rows, count), MIN_ROWS);
        // A header wider than the window is shortened; it never scrolls.
        shown_header = txt_left(header ? header : "", width);
        longest = std::max(lines_longest, static_cast<int>(shown_header.size()));
        sideways = longest > width;
        // The text area has rows + 1 lines below a header and rows + 2 without one, so up to rows
        // + 1 lines need no bar.
        vertical = count - 1 > rows;
        // The last row allowed for the buttons is 23: top 1 with 16 rows just fits, while 17 rows
        // end the program.
        if (bottom() + 6 > 23 || left + width + 4 > 77) {
            char where[40];
            std::snprintf(where, sizeof where, "x:%d  y:%d ", bottom() + 6, left + width + 4);
            range_stop(where);
        }
    }

    void draw_frame() const {
        win_open(top - 1, left, rows + 7, width + 2, attr, attr, 1);
        if (title && *title) scr_put_text(top - 1, left + 2, txt_left(title, width - 2).c_str(), attr);
        if (!shown_header.empty()) scr_put_text(top, left + 2, shown_header.c_str(), attr);
        const int sep = bottom() + 4;
        scr_put_run(sep, left, 0xC3, 1, attr);
        scr_put_run(sep, left + 1, 0xC4, width + 2, attr);
        scr_put_run(sep, left + width + 3, 0xB4, 1, attr);
        scr_put_coded(bottom() + 6, left + 2, "<ƒOk, schließen>   <ƒDruck>  <ƒHilfe>", attr);
        if (vertical) {
            // The bar is painted over the right border: arrows at both ends and rows + 1 track
            // cells between them.
            scr_put_run(top + 1, bar_col(), 0x18, 1, attr | BRIGHT_BIT);
            scr_put_run(bottom() + 3, bar_col(), 0x19, 1, attr | BRIGHT_BIT);
            scr_put_column(top + 2, bar_col(), rows + 1, 0xB2, attr);
        }
        if (sideways) {
            scr_put_run(sep, left + 3, 0x1B, 1, attr | BRIGHT_BIT);
            scr_put_run(sep, left + width, 0x1A, 1, attr | BRIGHT_BIT);
            scr_put_run(sep, left + 4, 0xB2, width - 4, attr);
        }
    }

    // The button that lost the focus goes back to the inverse colour. previous_focus is -1 on the
    // first call, when there is none to restore.
    void draw_focus() {
        const auto recolour = [this](int b, int a) {
            const hot_area& h = mouse.hot_areas[b];
            scr_recolour(h.row, h.col, h.width, a);
        };
        if (previous_focus >= 0 && previous_focus != focus) recolour(previous_focus, scr.attr_inverse);
        recolour(focus, scr.attr_normal);
        previous_focus = focus;
    }

    void draw_track() {
        // With 101 lines and 10 rows, top_index 50 gives 50 * 10 / 100 = 5. The division alone
        // would give 9 at the last position, 91, so that case is set to rows, the bottom cell. The
        // divisor cannot be 0, since a vertical bar needs more than rows + 1 lines.
        thumb = count - rows > top_index ? top_index * rows / (count - 1) : rows;
        scr_put_column(top + 2, bar_col(), rows + 1, 0xB2, attr);
        scr_put_run(top + 2 + thumb, bar_col(), 0xB0, 1, attr);
    }

    // Callers may pass an index out of range, as PGUP near the start does; it is clamped here.
    // Without a vertical bar the request is dropped, which also keeps the upper bound from falling
    // below 0.
    void scroll_to(int index) {
        if (vertical) top_index = std::clamp(index, 0, count - rows);
    }
    void shift_to(int column, int limit) {
        if (sideways) offset = std::clamp(column, 0, limit);
    }

    void press(int button) {
        if (button == OK) done = true;
        else if (button == PRINT) print();
        else view_help();
    }
    // The hook gets the full header, not the shortened one. Without a hook the button does
    // nothing.
    void print() const {
        if (viewer.print) viewer.print(lines, count, title, header, print_kind, longest);
    }

    void act_on_key(uint16_t key) {
        const int ch = key & 0xFF;
        // Closing and help are decided on the raw key word, before key_fold is applied for the
        // switch.
        if (key == KEY_ESC || key == KEY_ALT_O || ch == 'o' || ch == 'O') {
            done = true;
            return;
        }
        if (key == KEY_ALT_H || ch == 'h' || ch == 'H') {
            view_help();
            return;
        }
        switch (key_fold(key)) {
            case KEY_ALT_D: print(); break;
            case KEY_ENTER: press(focus); break;
            case KEY_TAB: focus = (focus + 1) % BUTTONS; break;
            // Adding BUTTONS - 1 steps back without going negative: from 0 it gives 2 % 3 = 2, the
            // last button.
            case KEY_SHIFT_TAB: focus = (focus + BUTTONS - 1) % BUTTONS; break;
            case KEY_UP: scroll_to(top_index - 1); break;
            case KEY_DOWN: scroll_to(top_index + 1); break;
            case KEY_PGUP: scroll_to(top_index - rows); break;
            case KEY_PGDN: scroll_to(top_index + rows); break;
            case KEY_CTRL_PGUP: scroll_to(0); break;
            case KEY_CTRL_PGDN: scroll_to(count - rows); break;
            case KEY_HOME: shift_to(0, longest - width); break;
            case KEY_END: shift_to(longest - width, longest - width); break;
            // The step is a quarter of the window. The limit here is one column more than for END:
            // with longest 100 and width 40, END stops at offset 60 and RIGHT at 61.
            case KEY_LEFT: shift_to(offset - width / 4, longest - width + 1); break;
            case KEY_RIGHT: shift_to(offset + width / 4, longest - width + 1); break;
            default: break;
        }
    }

    void act_on_click() {
        const int areas = AREA_FIRST_BAR + (sideways ? 3 : 0) + (vertical ? 3 : 0);
        // The hit test counts from 1 and gives 0 for a miss, so a miss becomes -1 here. A hit on a
        // button then equals its Button value.
        const int hit = m_hit_test(areas) - 1;
        if (hit < 0) return;
        if (hit < AREA_FIRST_BAR) {
            press(hit);
            return;
        }
        // The bar areas: the vertical bar first when there is one.
        int bar = hit - AREA_FIRST_BAR;
        if (vertical && bar < 3) {
            if (bar == 0) act_on_key(KEY_UP);
            else if (bar == 1) act_on_key(KEY_DOWN);
            else act_on_key(top + 2 + thumb >= input.click_row ? KEY_PGUP : KEY_PGDN);
            return;
        }
        // Skips the vertical bar's three areas, so that 0 and 1 mean the left and right arrows
        // whether or not that bar exists.
        if (vertical) bar -= 3;
        if (bar == 0) act_on_key(KEY_LEFT);
        else if (bar == 1) act_on_key(KEY_RIGHT);
    }

    void run() {
        // The hot areas are shared with whatever called the viewer, so they are saved before the
        // layout overwrites them and given back at the end.
        m_push_areas();
        view_layout_areas(top, left, rows, width, sideways, vertical);
        draw_frame();
        while (!done) {
            draw_focus();
            view_draw(lines, first_text_row(), bottom() + 2, left + 2, left + width + 1, top_index,
                      offset, count, attr);
            if (vertical) draw_track();
            // The mouse pointer is shown only while waiting, so drawing does not run underneath
            // it.
            m_show();
            m_wait_input(1);
            m_hide();
            // A key takes precedence over a click. An input with neither reaches act_on_key as 0.
            if (input.key_word == 0 && input.click_state != CLICK_NONE) act_on_click();
            else act_on_key(input.key_word);
        }
        win_close();
        m_pop_areas();
    }
};

hot_area area(int row, int col, int height, int width) {
    return {static_cast<int16_t>(row), static_cast<int16_t>(col), static_cast<int16_t>(height),
            static_cast<int16_t>(width)};
}

}  // namespace

// Returns 1 for a horizontal bar, 2 for a vertical one, 3 for both and 0 for none. With both, the
// buttons take slots 0 to 2, the vertical bar 3 to 5 and the horizontal bar 6 to 8; a horizontal
// bar alone moves up to 3 to 5.
int view_layout_areas(int top, int left, int rows, int width, bool sideways, bool vertical) {
    const int bottom = top + rows;
    for (int b = 0; b < BUTTONS; ++b)
        mouse.hot_areas[b] = area(bottom + 6, left + BUTTON_OFFSET[b], 1, BUTTON_WIDTH[b]);
    int next = AREA_FIRST_BAR;
    if (vertical) {
        mouse.hot_areas[next++] = area(top + 1, left + width + 3, 1, 1);
        mouse.hot_areas[next++] = area(bottom + 3, left + width + 3, 1, 1);
        mouse.hot_areas[next++] = area(top + 2, left + width + 3, rows, 1);
    }
    if (sideways) {
        mouse.hot_areas[next++] = area(bottom + 4, left + 3, 1, 4);
        mouse.hot_areas[next++] = area(bottom + 4, left + width - 4, 1, 4);
        mouse.hot_areas[next++] = area(bottom + 4, left + 4, 1, width - 2);
    }
    return (sideways ? 1 : 0) + (vertical ? 2 : 0);
}

void view_draw(const char* const* lines, int first_row, int last_row, int left_col, int right_col,
               int top_index, int offset, int count, int attr) {
    const int width = right_col - left_col + 1;
    for (int r = first_row; r <= last_row; ++r) {
        // The row is blanked first, so a shorter line leaves nothing of the one shown before, and
        // rows past the last line stay empty.
        scr_put_run(r, left_col, ' ', width, attr);
        const int i = top_index + (r - first_row);
        // Lines that end before the offset are skipped, and so are null lines, as their length
        // counts as 0. Without this test lines[i] + offset could point past the end.
        if (i >= count || len_of(lines[i]) <= offset) continue;
        const char* text = lines[i] + offset;
        for (int c = 0; c < width && text[c]; ++c) scr_put_run(r, left_col + c, text[c], 1, attr);
    }
}

void view_help() {
    static constexpr const char* page[] = {
        "┌─ Tastatur ──── ^=CTRL ────────┐   ┌─  Maus ─────────────────────────────┐",
        "│                               │   │                                     │",
        "│ TAB = zum nächsten Schaltfeld │   │  Mauscursor auf Schaltfeld  mit     │",
        "│ Shift_TAB = Feld zurück       │   │  fettem Anfangsbuchstaben  bewegen  │",
        "│ ENTER = bestätigen/aktivieren │   │  und linke Maustaste  drücken, um   │",
        "│ ALT_O = Fenster schließen     │   │  Funktion zu starten.               │",
        "│ ALT_H = Hilfefunktion         │   │  Mauscursor auf Scrollbalken bewegen│",
        "├───────────────────────────────┤   │  und linke Maustaste  drücken, um   │",
        "│ <-/-> = Bildlauf horizontal   │   │  Bildlauf zu starten. Die Pfeile    │",
        "│ PGUP/PGDN = Bildlauf vertikal │   │  markieren die Scrollrichtung. Beim │",
        "│ HOME/END = Zeilenanfang/ende  │   │  Anklicken des vertikalen Scroll-   │",
        "│ ^PGUP/^PGDN = Textanfang/ende │   │  balkens wird im Text geblättert!   │",
        "└───────────────────────────────┘   └─────────────────────────────────────┘",
    };
    // The hook reads the shared help context, so the caller's value is kept here and put back on
    // leaving.
    const char* const saved_context = input.help_context;
    win_open(2, 2, 16, 76, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_text_parts(2, 8, " Text zeigen   - Hilfe ", 1, 7, 0, 1);
    // The bound must equal the number of entries in page; they fill rows 4 to 16, just above the
    // separator in row 17.
    for (int i = 0; i < 13; ++i) scr_put_text(4 + i, 3, page[i], scr.attr_normal);
    scr_put_run(17, 2, 0xC3, 1, scr.attr_inverse);
    scr_put_run(17, 3, 0xC4, 76, scr.attr_inverse);
    scr_put_run(17, 79, 0xB4, 1, scr.attr_inverse);
    for (;;) {
        // The labels are written anew on each pass, as the help hook may have used the shared
        // button slots in between.
        std::snprintf(button_box.box_buttons[0], BOX_SLOT_LEN, "<ƒzurück>");
        std::snprintf(button_box.box_buttons[1], BOX_SLOT_LEN, "<ƒweitere Hilfe>");
        // Only the second button, result 1, goes on to further help; Esc leaves whatever the
        // result is.
        if (m_button(118, 2, 40) != 1 || input.key_word == KEY_ESC) break;
        input.help_context = help_keys::ZEIGETEXT;
        if (input.help_hook) input.help_hook();
    }
    win_close();
    input.help_context = saved_context;
}

int show_arr(const char* const* lines, int count, const char* title, const char* header, int top,
             int left, int rows, int width, int attr, int print_kind) {
    // A negative count is treated as no lines. A header alone is still enough to open the window,
    // whereas lines that are all empty and no header lead to the message and -1.
    View view{lines, std::max(count, 0), title, header, top, left, rows, width, attr, print_kind};
    view.fit();
    if (view.longest == 0) {
        msg.msg_lines[0] = " Kein Ausgabetext vorhanden!";
        msg_box(10, 25, 1, scr.attr_normal, scr.attr_normal, scr.attr_normal, 1);
        return -1;
    }
    view.run();
    return 0;
}

}  // namespace tk
