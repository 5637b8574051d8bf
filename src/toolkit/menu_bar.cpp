/*
 * Runs the pull-down menu as a loop of two steps: menu_draw_bar() settles the current title,
 * menu_drop_down() lets the user pick below it, and menu_bar() turns both into one number. The
 * steps communicate through their result and input.key_word together, since the same result means
 * different things after a key and after a click (key_word 0). Titles occupy the first hot areas
 * and the open drop-down's entries those behind them, so a title stays clickable while a menu is
 * open. The texts come from menu, which has to be filled beforehand.
 */
#include "toolkit/menu_bar.h"

#include <cstring>

#include "toolkit/dialog_wait.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

MenuState menu;

void reset_menu_state() { menu = MenuState{}; }

namespace {

constexpr int HELP_ROW = 24;
constexpr const char* HELP_LINE = " < F1 = Hilfe >   < ESC = zurück >  < ENTER = Ok >";

int len(const char* text) { return static_cast<int>(std::strlen(text)); }

// All titles stand by the length of the first; each hot area by its own title's length.
int title_column(int i, int offset, int spacing) {
    // With spacing 12, offset 2 and a first title of 7 bytes the titles start at columns 7, 19,
    // 31.
    return spacing * (i + 1) + offset - len(menu.menu_titles[0]);
}

void set_title_areas(int row, int offset, int menus, int spacing) {
    for (int i = 0; i < menus; ++i) {
        const int title_len = len(menu.menu_titles[i]);
        mouse.hot_areas[i] = hot_area{static_cast<int16_t>(row),
                                      static_cast<int16_t>(spacing * (i + 1) + offset - title_len),
                                      1, static_cast<int16_t>(title_len + 1)};
    }
}

int next(int i, int n) { return i + 1 < n ? i + 1 : 0; }
int previous(int i, int n) { return i > 0 ? i - 1 : n - 1; }

bool is_left(uint16_t k) { return key_fold(k) == KEY_LEFT; }
bool is_right(uint16_t k) { return key_fold(k) == KEY_RIGHT; }
bool is_enter(uint16_t k) { return key_fold(k) == KEY_ENTER; }

// The first of the texts whose hot letter is the character c, or -1.
template <typename Texts>
int find_hot_letter(const Texts& texts, int n, int c) {
    const int wanted = txt_char_upper(c);
    for (int i = 0; i < n; ++i)
        if (hot_letter(texts[i]) == wanted) return i;
    return -1;
}

}  // namespace

int menu_draw_bar(int row, int offset, int menus, int spacing, int /*spare*/, int preselect) {
    cls3(row, 0, row, scr.screen_cols - 1, ' ', scr.attr_inverse);
    const auto draw = [&](int current) {
        for (int i = 0; i < menus; ++i)
            scr_put_coded(row, title_column(i, offset, spacing), menu.menu_titles[i],
                          i == current ? scr.attr_normal : scr.attr_inverse);
        return current;
    };
    int current = draw(preselect == -1 ? 0 : preselect);
    // A given preselect is drawn and returned without waiting, so key_word still holds what led
    // here.
    if (preselect != -1) return current;
    for (;;) {
        const int c = wait_with_pointer();
        const uint16_t k = input.key_word;
        if (k == 0) {
            const int hit = m_hit_test(menus);
            if (hit == 0) {
                // A click beside the titles is passed on as Esc, the sign by which menu_bar() sees
                // that the bar was left.
                input.key_word = KEY_ESC;
                return current;
            }
            return draw(hit - 1);  // the highlight stands over the drop-down that opens
        }
        if (k == KEY_ESC || is_enter(k)) return current;
        if (k == KEY_TAB || k == KEY_SPACE || is_right(k)) {
            current = draw(next(current, menus));
        } else if (k == KEY_SHIFT_TAB || is_left(k)) {
            current = draw(previous(current, menus));
        } else if (c != 0) {
            const int hit = find_hot_letter(menu.menu_titles, menus, c);
            if (hit >= 0) return draw(hit);
        }
    }
}

int menu_drop_down(int row, int left, int menus, int spacing, int /*spare*/, int m) {
    const menu_column& column = menu.menu_columns[m];
    const int n = column.count;
    // Entry 0 sets the window width for the whole column, so at least one entry is expected.
    const int width = len(column.entries[0]);
    // The right frame stands at column 79 at most.
    while (spacing * m + width + left > 78) --left;
    // left may be negative by now; only the sum counts. Spacing 12, menu 5 and width 30 take left
    // from 5 to -12, which gives x = 48.
    const int x = spacing * m + left;

    win_open(row + 1, x, n, width, scr.attr_normal, scr.attr_bright, 1);
    for (int j = 0; j < n; ++j)
        mouse.hot_areas[menus + j] = hot_area{static_cast<int16_t>(row + 2 + j),
                                              static_cast<int16_t>(x + 1), 1,
                                              static_cast<int16_t>(len(column.entries[j]) + 1)};
    int current = 0;
    int result;
    for (;;) {
        for (int j = 0; j < n; ++j)
            scr_put_coded(row + 2 + j, x + 1, column.entries[j],
                          j == current ? scr.attr_inverse : scr.attr_normal);

        const int c = wait_with_pointer();
        const uint16_t k = input.key_word;
        if (k == 0) {
            // A title yields 100 plus its number, an entry its raw area number: with 4 menus entry
            // 2 is 6, and the caller subtracts menus again. At most 6 + 15 areas keep raw numbers
            // below 100.
            const int hit = m_hit_test(menus + n) - 1;
            if (hit < 0) result = -1;
            else if (hit < menus) result = MENU_HOT_BASE + hit;
            else result = hit;
            break;
        }
        // Left and right close the drop-down too; the caller then ignores the result and opens the
        // neighbour.
        if (k == KEY_ESC || is_enter(k) || is_left(k) || is_right(k)) {
            result = current;
            break;
        }
        if (key_fold(k) == KEY_UP || k == KEY_SHIFT_TAB) {
            current = previous(current, n);
        } else if (key_fold(k) == KEY_DOWN || k == KEY_TAB || k == KEY_SPACE) {
            current = next(current, n);
        } else if (c != 0) {
            const int hit = find_hot_letter(column.entries, n, c);
            if (hit >= 0) {
                result = MENU_HOT_BASE + hit;
                break;
            }
        }
    }
    win_close();
    return result;
}

int menu_bar(int menus, int spacing) {
    m_push_areas();
    set_title_areas(0, 2, menus, spacing);
    win_open(21, 0, 1, 78, scr.attr_normal, NO_FRAME, 1);  // keeps rows 21 to 23
    scr_put_run(HELP_ROW, 0, ' ', scr.screen_cols, scr.attr_inverse);
    scr_put_text(HELP_ROW, 0, HELP_LINE, scr.attr_inverse);

    int preselect = -1;
    int m = 0;
    int entry = -1;
    // Left, right and a click on a title set preselect, so the next pass opens that drop-down
    // without stopping at the bar. A click elsewhere sets it to -1, and the bar waits again with
    // the first title highlighted.
    while (entry < 0) {
        m = menu_draw_bar(0, 2, menus, spacing, 0, preselect);
        if (input.key_word == KEY_ESC) break;
        const int r = menu_drop_down(0, 5, menus, spacing, 0, m);
        const uint16_t k = input.key_word;
        if (k == 0) {
            if (r == -1) preselect = -1;
            else if (r >= MENU_HOT_BASE) preselect = r - MENU_HOT_BASE;
            else entry = r - menus;
        } else if (k == KEY_ESC) {
            break;
        } else if (is_enter(k)) {
            entry = r;
        } else if (is_left(k)) {
            preselect = previous(m, menus);
        } else if (is_right(k)) {
            preselect = next(m, menus);
        } else {
            // Only a hot letter gets here, and its result carries MENU_HOT_BASE; after a click the
            // same range means a title and is handled above.
            entry = r - MENU_HOT_BASE;
        }
    }
    win_close();
    if (entry < 0) {
        m_pop_areas();
        return -1;
    }
    scr_set_attr_run(0, 0, scr.screen_cols - 1, scr.attr_inverse);
    m_pop_areas();
    // Menu 2 with entry 3 gives 770.
    return m + 256 * entry;
}

}  // namespace tk
