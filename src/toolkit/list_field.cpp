/*
 * Runs a modal list dialog: list_field() measures the texts, lays out the clickable areas, draws a
 * window and loops over keys and clicks until an index or -1 comes out. fit() writes column and
 * width into list_state, which Field copies when it is built and the row and marker drawing read
 * directly, so fit() has to come first. The handlers move top, bar_row or focus, and the next pass
 * of run() repaints thumb, bar and marker from them. While the list has the focus its position
 * goes into list_state.list_memory and so outlives the call.
 */
#include "toolkit/list_field.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/help_keys.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

ListFieldState list_state;

void reset_list_field_state() { list_state = ListFieldState{}; }

namespace {

constexpr int ROWS = LIST_LAST_ROW - LIST_FIRST_ROW + 1;  // 14
constexpr int PAGE = ROWS - 1;  // a page's last row becomes the next page's first
constexpr int MIN_WIDTH = 35;
constexpr int START_LEFT = 13;
constexpr int RIGHT_LIMIT = 76;
constexpr int TRACK_FIRST = 7, TRACK_ROWS = 12;
constexpr int RANGE_STOP_ATTR = 0 + 16 * 4 + 128 + 8;  // black on red, blinking, bright
constexpr uint16_t KEY_CTRL_HOME = 0x7700, KEY_CTRL_END = 0x7500;
constexpr uint16_t KEY_CTRL_PGUP = 0x8400, KEY_CTRL_PGDN = 0x7600;

// FOCUS_OK, FOCUS_CANCEL and FOCUS_HELP have the same values as AREA_OK, AREA_CANCEL and
// AREA_HELP, because show_focus() indexes the hot areas with the focus. Reordering one enum means
// reordering the other.
enum Focus { FOCUS_LIST, FOCUS_OK, FOCUS_CANCEL, FOCUS_HELP, FOCUSES };
enum Area { AREA_ROWS, AREA_OK, AREA_CANCEL, AREA_HELP, AREA_UP, AREA_DOWN, AREA_TRACK, AREAS };

// Result of a handler that keeps the loop running; -2 collides neither with an index nor with
// CANCELLED.
constexpr int GO_ON = -2;
constexpr int CANCELLED = -1;

const char* text_of(const char* item) { return item != nullptr ? item : ""; }

hot_area area(int row, int col, int height, int width) {
    return {static_cast<int16_t>(row), static_cast<int16_t>(col), static_cast<int16_t>(height),
            static_cast<int16_t>(width)};
}

// Compares no more characters than remember_text() keeps, so a longer text still matches its
// shortened copy; a null item equals an empty one.
bool same_text(const char* remembered, const char* item) {
    return std::strncmp(remembered, text_of(item), LIST_MEMORY_TEXT) == 0;
}

void remember_text(char (&slot)[LIST_MEMORY_TEXT + 1], const char* item) {
    std::snprintf(slot, sizeof slot, "%.*s", LIST_MEMORY_TEXT, text_of(item));
}

// W and L for these texts; a list too wide for the screen is a fatal stop.
void fit(const char* const* items, int count) {
    int w = MIN_WIDTH;
    for (int i = 0; i < count; ++i) {
        const int len = static_cast<int>(std::strlen(text_of(items[i])));
        if (len > MIN_WIDTH && len > w) w = len + 2;
    }
    int left = START_LEFT;
    // The frame moves left one column at a time until it fits: one text of 60 characters among
    // short ones gives w = 62 and left = 12. The limit is w = 72 at left = 2, where the outer
    // window, two columns further left, starts at column 0.
    while (left + w + 2 > RIGHT_LIMIT) {
        --left;
        if (left < 2) {
            char text[48];
            std::snprintf(text, sizeof text, " Bereichsfehler in Modul m-feld: %d ", left);
            stop_on_row(24, text, RANGE_STOP_ATTR, StopKey::any_key, pc::EXIT_RANGE);
        }
    }
    list_state.text_width = w;
    list_state.left = left;
}

// One call of the field: where the user stands and what is highlighted.
struct Field {
    const char* const* items;
    int count;
    int text_attr, frame_attr;
    // Copied from list_state at construction, so a Field built before fit() would keep the
    // previous list's geometry. F is declared after W because its initializer reads it.
    int L = list_state.left, W = list_state.text_width, F = W + 2;
    // top is the index of the item on the first row, bar_row a screen row. With top 13 and bar_row
    // 8 the current item is 8 - 6 + 13 = 15.
    int top = 0, bar_row = LIST_FIRST_ROW;
    int focus = FOCUS_LIST;
    hot_area highlighted{};
    int thumb = 0;

    int current() const { return bar_row - LIST_FIRST_ROW + top; }
    int track_col() const { return L + F + 1; }

    void layout_areas() const {
        mouse.hot_areas[AREA_ROWS] = area(LIST_FIRST_ROW, L + 2, ROWS, W);
        mouse.hot_areas[AREA_OK] = area(22, L + 1, 1, 12);
        mouse.hot_areas[AREA_CANCEL] = area(22, L + 16, 1, 9);
        mouse.hot_areas[AREA_HELP] = area(22, L + 29, 1, 6);
        mouse.hot_areas[AREA_UP] = area(LIST_FIRST_ROW, track_col(), 1, 2);
        mouse.hot_areas[AREA_DOWN] = area(LIST_LAST_ROW, track_col(), 1, 2);
        mouse.hot_areas[AREA_TRACK] = area(LIST_FIRST_ROW, track_col(), 13, 2);
    }

    // The same list as last time continues where it stopped; any other list is remembered.
    void restore_or_remember() {
        ListMemory& m = list_state.list_memory;
        // The count and the first two texts alone decide, so a list that differs only further down
        // resumes at the old position too.
        const bool same = count == m.count && same_text(m.first, items[0]) &&
                          (count < 2 || same_text(m.second, items[1]));
        if (same) {
            top = m.top;
            bar_row = m.bar_row;
            highlighted = m.bar_area;
            return;
        }
        // Reads an area set by layout_areas(), which therefore has to run first.
        highlighted = mouse.hot_areas[AREA_ROWS];
        m = ListMemory{};
        m.count = count;
        remember_text(m.first, items[0]);
        if (count >= 2) remember_text(m.second, items[1]);
        m.bar_area = highlighted;
    }

    void draw() const {
        win_open(3, L - 2, 19, F + 4, text_attr, frame_attr, 1);
        win_frame(5, L, ROWS, F, text_attr, frame_attr, 1);
        scr_put_run(21, L - 2, 0xC3, 1, frame_attr);
        scr_put_run(21, L - 1, 0xC4, F + 5, frame_attr);
        // The run before it ends on this very column, so the right junction has to be written
        // last.
        scr_put_run(21, L + F + 3, 0xB4, 1, frame_attr);
        scr_put_coded(4, L + 2, "ƒListe", text_attr);
        scr_put_run(LIST_FIRST_ROW, track_col(), 0x18, 1, frame_attr);
        scr_put_run(LIST_LAST_ROW, track_col(), 0x19, 1, frame_attr);
        scr_put_coded(22, L + 1, "<ƒOk, weiter>   <ƒAbbruch>   <ƒHilfe>", text_attr);
        list_draw_rows(items, top, text_attr, count);
    }

    void draw_track() {
        // Scales the index to the 12 track rows: index 12 of 25 items gives 12 * 12 / 24 = 6. The
        // last item would give 12, one row past the track, hence the limit of 11; a single item
        // avoids the division by zero.
        thumb = count > 1 ? std::min(TRACK_ROWS - 1, TRACK_ROWS * current() / (count - 1)) : 0;
        scr_put_column(TRACK_FIRST, track_col(), TRACK_ROWS, 0xB2, frame_attr);
        scr_put_run(TRACK_FIRST + thumb, track_col(), 0xB0, 1, text_attr);
    }

    // A button takes its area by focus number and leaves the remembered position and the marker as
    // they are.
    void show_focus() {
        if (focus == FOCUS_LIST) {
            highlighted = area(bar_row, L + 2, 1, W);
            ListMemory& m = list_state.list_memory;
            m.top = top;
            m.bar_row = bar_row;
            m.bar_area = highlighted;
            list_draw_marker(bar_row);
        } else {
            highlighted = mouse.hot_areas[focus];
        }
        scr_recolour(highlighted.row, highlighted.col, highlighted.width, scr.attr_normal);
    }

    // The row that scrolling uncovers shows item index.
    // The bar's colour must not move with the rows.
    void scroll(char dir, int row, int index) const {
        scr_recolour(highlighted.row, highlighted.col, highlighted.width, scr.attr_inverse);
        scr_scroll(LIST_FIRST_ROW, L + 1, LIST_LAST_ROW, L + F - 1, dir, text_attr);
        scr_put_run(row, L + 2, ' ', F - 1, text_attr);
        scr_put_text(row, L + 2, text_of(items[index]), text_attr);
    }
    void redraw() const { list_draw_rows(items, top, text_attr, count); }

    void up() {
        if (current() > top) {
            --bar_row;
        } else if (top > 0) {
            // Drawn before top changes, because current() depends on it: at top 5 with the bar on
            // row 6 the uncovered item is 4. The check for top > 0 keeps that index from going
            // below 0.
            scroll('d', LIST_FIRST_ROW, current() - 1);
            --top;
        }
    }
    void down() {
        if (current() >= count - 1) return;
        if (bar_row < LIST_LAST_ROW) {
            ++bar_row;
        } else {
            scroll('u', LIST_LAST_ROW, current() + 1);
            ++top;
        }
    }
    void page_up() {
        top = std::max(0, top - PAGE);
        redraw();
    }
    void page_down() {
        // Refuses to turn when the next page would start past the end, so top stays below count:
        // 20 items allow top 13 and no more. bar_row is left alone and may then point past the
        // last item, which run() corrects.
        if (top + PAGE >= count) return;
        top += PAGE;
        redraw();
    }
    // Puts the bar on the last filled row of the page without scrolling: with 20 items and top 13
    // that is row 20 - 13 + 5 = 12, item 19.
    void to_last() {
        if (count <= ROWS) bar_row = count + LIST_FIRST_ROW - 1;
        else if (count - ROWS < top) bar_row = count - top + LIST_FIRST_ROW - 1;
        else bar_row = LIST_LAST_ROW;
    }
    // Goes to the last item of the whole list. If it stands within the first 13 rows only the bar
    // moves; otherwise it becomes the sole item of a new page, so 30 items from top 0 give top 29.
    void to_end() {
        if (top + PAGE >= count) {
            bar_row = count - top + LIST_FIRST_ROW - 1;
            return;
        }
        top = count - 1;
        bar_row = LIST_FIRST_ROW;
        redraw();
    }

    int help() {
        list_help();
        focus = FOCUS_LIST;
        return GO_ON;
    }

    // Alt-letter or plain letter of a button, or of the list.
    int on_letter(int upper) {
        switch (upper) {
            case 'O': return current();
            case 'A': return CANCELLED;
            case 'H': return help();
            case 'L': focus = FOCUS_LIST; return GO_ON;
            default: return GO_ON;
        }
    }

    int on_enter() {
        switch (focus) {
            case FOCUS_LIST:
            case FOCUS_OK: return current();
            case FOCUS_CANCEL: return CANCELLED;
            default: return help();
        }
    }

    int on_key(uint16_t key) {
        // With alt_flag at 'j' a key without a button letter ends here and does not reach the
        // movement keys.
        if (input.alt_flag == 'j') {
            switch (key) {
                case KEY_ALT_O: return on_letter('O');
                case KEY_ALT_A: return on_letter('A');
                case KEY_ALT_H: return on_letter('H');
                case KEY_ALT_L: return on_letter('L');
                default: return GO_ON;
            }
        }
        const int ch = key & 0xFF;
        // strchr() also finds the terminating zero, so a key without a character has to be
        // excluded. Clearing bit 0x20 turns 'o' (0x6F) into 'O' (0x4F).
        if (std::strchr("oOaAhHlL", ch) != nullptr && ch != 0)
            return on_letter(ch & ~0x20);
        switch (key_fold(key)) {
            case KEY_ESC: return CANCELLED;
            case KEY_TAB: focus = (focus + 1) % FOCUSES; break;
            case KEY_SHIFT_TAB: focus = (focus + FOCUSES - 1) % FOCUSES; break;
            case KEY_ENTER: return on_enter();
            case KEY_UP: up(); break;
            case KEY_DOWN: down(); break;
            case KEY_PGUP: page_up(); break;
            case KEY_PGDN: page_down(); break;
            // Ctrl+Home and Ctrl+End stay on the page shown; Ctrl+PgUp and Ctrl+PgDn go to the
            // ends of the whole list.
            case KEY_CTRL_HOME: bar_row = LIST_FIRST_ROW; break;
            case KEY_CTRL_END: to_last(); break;
            case KEY_CTRL_PGUP:
                bar_row = LIST_FIRST_ROW;
                top = 0;
                redraw();
                break;
            case KEY_CTRL_PGDN: to_end(); break;
            default: break;
        }
        return GO_ON;
    }

    int on_click() {
        // The hit test counts from 1, so a click outside the areas becomes -1 and ends in default.
        switch (m_hit_test(AREAS) - 1) {
            case AREA_ROWS: {
                focus = FOCUS_LIST;
                const int row = input.click_row;
                // An empty row below the last item gives the list the focus but does not take the
                // bar.
                if (row - LIST_FIRST_ROW + top >= count) return GO_ON;
                bar_row = row;
                if (input.click_state == CLICK_LEFT_DOUBLE) return current();
                return GO_ON;
            }
            case AREA_OK: return current();
            case AREA_CANCEL: return CANCELLED;
            case AREA_HELP: return help();
            case AREA_UP: up(); return GO_ON;
            case AREA_DOWN: down(); return GO_ON;
            case AREA_TRACK:
                // A click on the thumb itself counts as below it and pages down.
                if (input.click_row >= TRACK_FIRST + thumb) page_down();
                else page_up();
                return GO_ON;
            default: return GO_ON;
        }
    }

    int run() {
        int result = GO_ON;
        while (result == GO_ON) {
            // The old highlight goes before show_focus() overwrites highlighted, otherwise the
            // previous bar would stay coloured.
            scr_recolour(highlighted.row, highlighted.col, highlighted.width, scr.attr_inverse);
            // Paging can leave the bar past the end: with 20 items, bar_row 19 and top 13 the
            // index is 26, so the bar goes to row 6, item 13. draw_track() and show_focus() scale
            // and remember the position, so the correction comes before them.
            if (current() >= count) bar_row = LIST_FIRST_ROW;
            draw_track();
            show_focus();
            wait_with_pointer();
            result = input.key_word == 0 ? on_click() : on_key(input.key_word);
        }
        return result;
    }
};

// Both boxes of the help page, each text the exact inside of its box.
constexpr int HELP_INNER_LINES = 10;
constexpr const char* HELP_KEYS[HELP_INNER_LINES] = {
    " TAB = zum nächsten Schaltfeld ",
    " Shift_TAB = Feld zurück       ",
    " ENTER = bestätigen/aktivieren ",
    " \x18/\x19 = Element auf/ab          ",
    " ^HOME/END = Anfang/Ende Liste ",
    " PGUP/PGDN = blättern          ",
    " ALT_H = Hilfefunktion         ",
    " ALT_L = Sprung zur Liste      ",
    " ALT_O = Ok und weiter         ",
    " ALT_A = Abbruch und schließen ",
};
constexpr const char* HELP_MOUSE[HELP_INNER_LINES] = {
    "  Mauscursor auf Schaltfeld      ",
    "  mit fettem Anfangsbuchstaben   ",
    "  bewegen und linke Maustaste    ",
    "  einmal drücken, um Funktion    ",
    "  zu aktivieren                  ",
    "  oder                           ",
    "  Mauscursor auf Feld bewegen    ",
    "  und mit linker Maustaste       ",
    "  doppelklicken, um Funktion zu  ",
    "  aktivieren / Element zu wählen ",
};

std::string boxed(const char* left, const char* right) {
    return std::string("│") + left + "│   │" + right + "│";
}

}  // namespace

// Takes left edge and width from list_state as fit() last set them. Blanking each row first
// removes the remains of longer texts and leaves null items and rows past the end empty.
void list_draw_rows(const char* const* items, int first, int text_attr, int count) {
    const int L = list_state.left, F = list_state.text_width + 2;
    for (int k = 0; k < ROWS; ++k) {
        const int row = LIST_FIRST_ROW + k;
        scr_put_run(row, L + 2, ' ', F - 1, text_attr);
        const int i = first + k;
        if (i >= 0 && i < count && items[i] != nullptr) scr_put_text(row, L + 2, items[i], text_attr);
    }
}

// Redrawing the whole column wipes the old arrow, so its row need not be remembered.
void list_draw_marker(int row) {
    const int L = list_state.left;
    scr_put_column(LIST_FIRST_ROW, L, ROWS, 0xB3, scr.attr_inverse);
    scr_put_run(row, L, 0x1A, 1, scr.attr_bright);
}

void list_help() {
    static const std::string blank_left(31, ' '), blank_right(33, ' ');
    const std::string lines[] = {
        "┌─ Tastatur ──── ^=CTRL ────────┐   ┌─  Maus ─────────────────────────┐",
        boxed(blank_left.c_str(), blank_right.c_str()),
        "└───────────────────────────────┘   └─────────────────────────────────┘",
    };
    win_open(3, 3, 17, 72, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_text(3, 8, " Listenauswahl - Hilfe ", scr.attr_inverse_bright);
    scr_put_text(6, 4, lines[0].c_str(), scr.attr_normal);
    scr_put_text(7, 4, lines[1].c_str(), scr.attr_normal);
    for (int i = 0; i < HELP_INNER_LINES; ++i)
        scr_put_text(8 + i, 4, boxed(HELP_KEYS[i], HELP_MOUSE[i]).c_str(), scr.attr_normal);
    scr_put_text(18, 4, lines[2].c_str(), scr.attr_normal);
    scr_put_run(19, 3, 0xC3, 1, scr.attr_inverse);
    scr_put_run(19, 4, 0xC4, 72, scr.attr_inverse);
    scr_put_run(19, 76, 0xB4, 1, scr.attr_inverse);
    // The first button or Esc closes the page; the second runs the hook, if one is set, and the
    // buttons are offered again.
    for (;;) {
        if (m_button_bar(20, {"<ƒzurück>", "<ƒweitere Hilfe>"}, 40) == 0 || input.key_word == KEY_ESC) break;
        // The help page of the field stays the context afterwards.
        input.help_context = help_keys::MARKIERFELD;
        if (input.help_hook != nullptr) input.help_hook();
    }
    win_close();
}

int list_field(const char* const* items, int count, int text_attr, int frame_attr) {
    // Tested before anything is pushed or opened, so the early return has nothing to undo.
    if (count < 1 || items == nullptr) return CANCELLED;
    m_push_areas();
    // The order is fixed: Field copies what fit() stored, restoring reads the hot areas, and
    // drawing needs the restored top.
    fit(items, count);
    Field field{items, count, text_attr, frame_attr};
    field.layout_areas();
    field.restore_or_remember();
    field.draw();
    const int result = field.run();
    win_close();
    m_pop_areas();
    return result;
}

}  // namespace tk
