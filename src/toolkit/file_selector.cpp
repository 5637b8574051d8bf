#include "toolkit/file_selector.h"

#include <algorithm>
#include <cstring>

#include "platform/dos.h"
#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/file_name_editor.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

FileSelectorState selector;

void reset_file_selector_state() { selector = FileSelectorState{}; }

namespace {

constexpr int NAME_ROW = 5, NAME_COL = 15, NAME_WIDTH = 50;
constexpr int DIR_LINE_ROW = 7, DIR_LINE_COL = 8;
constexpr int LIST_TOP = 11, LIST_BOTTOM = 20, LIST_ROWS = 10;
constexpr int FILE_COL = 10, FILE_COL_STEP = 15, FILES_PER_ROW = 3;
constexpr int FILES_SHOWN = LIST_ROWS * FILES_PER_ROW;
constexpr int DIR_COL = 58;
constexpr int FILE_SCROLL_COL = 53, DIR_SCROLL_COL = 72;
constexpr int ENTRY_LEN = 12;
constexpr int START_DIR_MAX = 38;

enum Focus { NAME = 0, FILES = 1, DIRS = 2, OK = 3, CANCEL = 4, HELP = 5, FOCUS_COUNT = 6 };
// These numbers follow those of Focus: the first six hot areas are the focus parts themselves, so
// a hit among them can be used as a focus directly.
enum Area { AREA_FILE_UP = 6, AREA_FILE_DOWN = 7, AREA_DIR_UP = 8, AREA_DIR_DOWN = 9, AREA_COUNT = 10 };

// f_focus_loop's results.
constexpr int CANCELLED = -1, CHOSEN = 0, NEW_DIR = 1;

constexpr uint16_t KEY_PLAIN_A = 0x1E61, KEY_PLAIN_N = 0x316E, KEY_PLAIN_D = 0x2064,
                   KEY_PLAIN_L = 0x266C, KEY_PLAIN_O = 0x186F, KEY_PLAIN_H = 0x2368;

FileSelectorState& st = selector;

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }
bool ends_with_backslash(const std::string& s) { return !s.empty() && s.back() == '\\'; }
bool is_bare_drive(const std::string& s) { return s.size() == 2 && s[1] == ':'; }

// Index behind the last backslash or colon: 3 for C:\X, 2 for C:X, 0 for a plain name. The
// directory part keeps its separator, so dir_part and name_part put together give the path back.
std::size_t name_start(const std::string& path) {
    const std::size_t sep = path.find_last_of("\\:");
    return sep == std::string::npos ? 0 : sep + 1;
}
std::string name_part(const std::string& path) { return path.substr(name_start(path)); }
std::string dir_part(const std::string& path) { return path.substr(0, name_start(path)); }

std::string join(const std::string& dir, const std::string& name) {
    return ends_with_backslash(dir) ? dir + name : dir + "\\" + name;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(txt_char_upper(static_cast<unsigned char>(c)));
    return text;
}

// Cuts off the padding that add_entry put on. A name of twelve characters has no blank; find then
// gives npos and substr takes the whole entry.
std::string entry_name(const std::string& entry) { return entry.substr(0, entry.find(' ')); }

bool is_directory(const std::string& path) {
    uint8_t attrib = 0;
    return pc::get_attributes(path, attrib) == 0 && (attrib & pc::ATTR_DIRECTORY) != 0;
}

// ---- boxes ----

void msg_path_not_found(const std::string& path) {
    const std::string shown = " \x9F<" + path + "\x9F>";
    std::string title = " Achtung:    Datei/Verzeichnis nicht gefunden!    ";
    // A long path widens the box instead of running over its frame.
    if (txt_display_len(shown.c_str()) > static_cast<int>(title.size()))
        title.resize(txt_display_len(shown.c_str()), ' ');
    msg.msg_lines[0] = title.c_str();
    msg.msg_lines[1] = " ";
    msg.msg_lines[2] = shown.c_str();
    msg.msg_lines[3] = " ";
    msg_box(8, 10, 4, scr.attr_bright, scr.attr_normal, scr.attr_normal, 1);
}

void msg_too_many() {
    msg.msg_lines[0] = " FEHLER:  Zu viele Dateien/Verzeichnisse! ";
    msg_box(10, 26, 1, scr.attr_bright, scr.attr_normal, scr.attr_normal, 1);
}

void msg_too_long() {
    msg.msg_lines[0] = " Achtung:    Der Name ist zu lang!                ";
    msg.msg_lines[1] = " ";
    msg.msg_lines[2] = " Pfad und Name haben höchstens 50 Zeichen.";
    msg.msg_lines[3] = " ";
    msg_box(8, 10, 4, scr.attr_bright, scr.attr_normal, scr.attr_normal, 1);
}

// ---- drawing ----

void show_name(const std::string& text) {
    scr_put_run(NAME_ROW, NAME_COL, ' ', NAME_WIDTH, scr.attr_inverse);
    scr_put_text(NAME_ROW, NAME_COL, text.substr(0, NAME_WIDTH).c_str(), scr.attr_inverse);
}

// A directory is shown with the list mask after it.
void f_show_name() {
    show_name(ends_with_backslash(st.result) ? st.result + st.mask : st.result);
}

// Both forms cover the same ten rows, one with separate end cells and one without, so either
// replaces the other completely when a new directory is drawn.
void draw_scroll_bar(int col, bool overflow) {
    if (overflow) {
        scr_put_run(LIST_TOP, col, 0x18, 1, scr.attr_normal);
        scr_put_column(LIST_TOP + 1, col, LIST_ROWS - 2, 0xB2, scr.attr_inverse);
        scr_put_run(LIST_BOTTOM, col, 0x19, 1, scr.attr_normal);
    } else {
        scr_put_column(LIST_TOP, col, LIST_ROWS, 0xB3, scr.attr_inverse);
    }
}

void draw_files() {
    cls3(LIST_TOP, 8, LIST_BOTTOM, 51, ' ', scr.attr_inverse);
    draw_scroll_bar(FILE_SCROLL_COL, st.files.size() > FILES_SHOWN);
    const int n = static_cast<int>(st.files.size());
    // Files run across first, then down: with file_top 3, entry 7 has k = 4 and goes to the second
    // row and second column, row 12, column 25.
    for (int i = st.file_top, k = 0; i < n && k < FILES_SHOWN; ++i, ++k)
        scr_put_text(LIST_TOP + k / FILES_PER_ROW, FILE_COL + FILE_COL_STEP * (k % FILES_PER_ROW),
                     st.files[i].c_str(), scr.attr_inverse);
}

void draw_dirs() {
    cls3(LIST_TOP, DIR_COL, LIST_BOTTOM, 70, ' ', scr.attr_inverse);
    draw_scroll_bar(DIR_SCROLL_COL, st.dirs.size() > LIST_ROWS);
    const int n = static_cast<int>(st.dirs.size());
    for (int i = st.dir_top, k = 0; i < n && k < LIST_ROWS; ++i, ++k)
        scr_put_text(LIST_TOP + k, DIR_COL, st.dirs[i].c_str(), scr.attr_inverse);
}

// Both lists in attr_inverse, then the bar of the list that holds it.
void paint_bars() {
    // Resetting all ten rows of both lists first means that nobody has to remember where the bar
    // stood before.
    for (int row = LIST_TOP; row <= LIST_BOTTOM; ++row) {
        scr_set_attr_run(row, 8, 44, scr.attr_inverse);
        scr_set_attr_run(row, DIR_COL, 13, scr.attr_inverse);
    }
    if (st.bar == BarList::files)
        scr_set_attr_run(st.file_bar_row, st.file_bar_col, ENTRY_LEN, scr.attr_normal);
    else if (st.bar == BarList::dirs)
        scr_set_attr_run(st.dir_bar_row, DIR_COL, ENTRY_LEN, scr.attr_normal);
}

void draw_frame() {
    win_open(3, 6, 20, 66, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_coded(NAME_ROW, 8, "ƒName: [", scr.attr_inverse);
    scr_put_run(NAME_ROW, 65, ']', 1, scr.attr_inverse);
    scr_put_coded(9, 8, "ƒDateien", scr.attr_inverse);
    scr_put_coded(9, 57, "ƒLaufw./Verz.", scr.attr_inverse);
    win_frame(10, 7, LIST_ROWS, 45, scr.attr_inverse, scr.attr_inverse, 1);
    win_frame(10, 56, LIST_ROWS, 15, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_run(22, 6, 0xC3, 1, scr.attr_inverse);
    scr_put_run(22, 7, 0xC4, 66, scr.attr_inverse);
    scr_put_run(22, 73, 0xB4, 1, scr.attr_inverse);
    scr_put_coded(23, 8, "  <ƒOk, weiter>   <ƒabbrechen>    <ƒHilfe>   ", scr.attr_inverse);
}

void layout_areas() {
    // Row, column, height and width of each area, in the order of Focus and then Area. Clicks are
    // told apart by the index alone, so the order must match those numbers.
    static constexpr hot_area areas[AREA_COUNT] = {
        {NAME_ROW, NAME_COL, 1, NAME_WIDTH}, {LIST_TOP, 8, LIST_ROWS, 43}, {LIST_TOP, 57, LIST_ROWS, 12},
        {23, 10, 1, 12}, {23, 25, 1, 11}, {23, 40, 1, 7},
        {LIST_TOP, 53, 1, 1}, {LIST_BOTTOM, 53, 1, 1}, {LIST_TOP, 71, 1, 1}, {LIST_BOTTOM, 71, 1, 1}};
    std::copy(std::begin(areas), std::end(areas), mouse.hot_areas.begin());
}

// ---- help ----

void help_page_one() {
    scr_put_text(3, 8, " Dateiauswahl - Hilfe           Seite 1 von 2 ", scr.attr_inverse_bright);
    const char* const* lines = sel_help_lines();
    for (int i = 0; i < SEL_HELP_LINES; ++i) scr_put_text(6 + i, 4, lines[i], scr.attr_normal);
}

void help_page_two() {
    static const char* const sketch[] = {
        "  hier ist das momentan aktive Verzeichnis angegeben",
        " │",
        " │       hier können Sie den Datei- oder Verzeichnisnamen eingeben",
        " │        │",
        "┌│────────│─────────────────────┐",
        "││ƒName: [ \x1F.................  ] │ ┌ hier wählen Sie den Namen der Datei",
        "│\x1F                              │ │ oder des Verzeichnisses mit dem Roll-",
        "│ C:DOS                         │ │ balken und bestätigen mit <ENTER>",
        "│                               │ │ oder klicken mit der Maus (einfach =",
        "│ ƒDatei              ƒLaufw/..   │ │ markieren, Doppelklick = wählen) an",
        "│ ▓▓▓▓ ▓▓▓▓ ▓▓▓▓       ▓▓▓▓ \x11─────┘",
        "│ ▓▓▓▓ ▓▓▓▓ ▓▓▓▓ \x11───────────┘  │",
        "│ ▓▓▓▓ ▓▓▓▓ ▓▓▓▓       ▓▓▓▓     │  ┌ hier wählen Sie mit der TAB-Taste",
        "├───────────────────────────────┤  │ und bestätigen mit <ENTER> oder",
        "│ <ƒOK>  <ƒabbrechen> <ƒHilfe>     │\x11─┘ klicken mit der Maus an",
        "└───────────────────────────────┘",
    };
    scr_put_text(3, 8, " Dateiauswahl - Hilfe           Seite 2 von 2 ", scr.attr_inverse_bright);
    for (int i = 0; i < 16; ++i) scr_put_coded(5 + i, 4, sketch[i], scr.attr_inverse);
}

void f_help() {
    win_open(3, 3, 19, 73, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_run(21, 3, 0xC3, 1, scr.attr_inverse);
    scr_put_run(21, 4, 0xC4, 73, scr.attr_inverse);
    scr_put_run(21, 77, 0xB4, 1, scr.attr_inverse);
    // 3 - page switches between 1 and 2. The button result 1 turns the page, any other closes the
    // help.
    for (int page = 1;; page = 3 - page) {
        cls3(4, 4, 20, 76, ' ', scr.attr_inverse);
        if (page == 1) help_page_one();
        else help_page_two();
        if (m_button_bar(22, {"<ƒzurück>", "<ƒblättern>"}, 40) != 1) break;
    }
    win_close();
}

// ---- the lists ----

void add_entry(std::vector<std::string>& list, const std::string& name) {
    std::string entry = name;
    // An 8.3 name has at most 8 + 1 + 3 = 12 characters. Padding gives each entry the width of the
    // bar and leaves a blank at which entry_name can cut a shorter name.
    entry.resize(ENTRY_LEN, ' ');
    list.push_back(std::move(entry));
}

int file_index(int row, int col) {
    // Turns the layout of draw_files round: with file_top 3, row 12 and column 25 give 3 + 1 * 3 +
    // 1 = 7.
    return st.file_top + (row - LIST_TOP) * FILES_PER_ROW + (col - FILE_COL) / FILE_COL_STEP;
}
int dir_index(int row) { return st.dir_top + row - LIST_TOP; }
bool file_at(int row, int col) { return file_index(row, col) < static_cast<int>(st.files.size()); }
bool dir_at(int row) { return dir_index(row) < static_cast<int>(st.dirs.size()); }

// The path of the entry under the bar of list, as the result and in the Name field. false
// when it would pass 50 characters: after the box the result and the Name field are empty,
// so that nothing is taken that the bar does not show.
bool f_entry_to_path(BarList list) {
    std::string text;
    if (list == BarList::files && file_at(st.file_bar_row, st.file_bar_col))
        text = entry_name(st.files[file_index(st.file_bar_row, st.file_bar_col)]);
    else if (list == BarList::dirs && dir_at(st.dir_bar_row))
        text = entry_name(st.dirs[dir_index(st.dir_bar_row)]);
    std::string path;
    if (text.empty()) {
        path = st.last_path;
    } else if (text.find("[-") != std::string::npos) {
        path = std::string(1, text[2]) + ":\\";
    } else if (text == ".") {
        path = st.shown_dir.substr(0, 2) + "\\";
    } else if (text == "..") {
        path = st.shown_dir.substr(0, st.shown_dir.find_last_of('\\') + 1);
    } else {
        path = join(st.shown_dir, text);
        if (list == BarList::dirs) path += '\\';
    }
    if (path.size() > SELECTOR_PATH_LEN) {
        msg_too_long();
        st.result.clear();
        show_name("");
        return false;
    }
    st.result = path;
    st.last_path = path;
    f_show_name();
    return true;
}

void move_up(BarList list) {
    if (list == BarList::files) {
        if (st.file_bar_row > LIST_TOP) {
            --st.file_bar_row;
        } else if (st.file_top >= FILES_PER_ROW) {
            // file_top moves by whole rows and so stays a multiple of three; the bar keeps its
            // screen row while the list slides under it.
            st.file_top -= FILES_PER_ROW;
            draw_files();
        }
    } else if (list == BarList::dirs) {
        if (st.dir_bar_row > LIST_TOP) {
            --st.dir_bar_row;
        } else if (st.dir_top > 0) {
            --st.dir_top;
            draw_dirs();
        }
    }
}

void move_down(BarList list) {
    if (list == BarList::files) {
        if (st.file_bar_row < LIST_BOTTOM) {
            if (file_at(st.file_bar_row + 1, st.file_bar_col)) ++st.file_bar_row;
        } else if (st.file_top + FILES_SHOWN < static_cast<int>(st.files.size())) {
            st.file_top += FILES_PER_ROW;
            draw_files();
            // The row that came into view may be short, so the bar steps left until it stands on a
            // file. With 31 files that row holds entry 30 alone, and a bar in column 25 goes to
            // column 10. The first column is filled, as the test above let the list scroll only
            // with an entry left for it.
            while (st.file_bar_col > FILE_COL && !file_at(st.file_bar_row, st.file_bar_col))
                st.file_bar_col -= FILE_COL_STEP;
        }
    } else if (list == BarList::dirs) {
        if (st.dir_bar_row < LIST_BOTTOM) {
            if (dir_at(st.dir_bar_row + 1)) ++st.dir_bar_row;
        } else if (st.dir_top + LIST_ROWS < static_cast<int>(st.dirs.size())) {
            ++st.dir_top;
            draw_dirs();
        }
    }
}

void move_sideways(int step) {
    const int col = st.file_bar_col + step;
    if (col >= FILE_COL && col <= FILE_COL + 2 * FILE_COL_STEP && file_at(st.file_bar_row, col))
        st.file_bar_col = col;
}

// 'd' a file chosen, 'v' a directory or drive, 0 nothing.
char activate_list() {
    if (st.result.empty()) return 0;
    if (st.bar == BarList::files) {
        // A result with a wildcard is a mask and not a file, so it is refused with a beep and the
        // list goes on.
        if (!has_wildcard(st.result)) return 'd';
        pc::console_write("\a");
        return 0;
    }
    return st.bar == BarList::dirs ? 'v' : 0;
}

// 'd', 'v', or 'e': the key or click that ended the list goes to the focus ring.
char f_list_move(int focus) {
    const BarList me = focus == FILES ? BarList::files : BarList::dirs;
    // The first list entered after a new directory was read puts both bars home and lets neither
    // list hold the bar. The result moves to last_path and is emptied, which makes the test below
    // take over this list's first entry.
    if (st.reread) {
        st.file_bar_row = st.dir_bar_row = LIST_TOP;
        st.file_bar_col = FILE_COL;
        st.bar = BarList::none;
        st.last_path = st.result;
        st.result.clear();
        st.reread = false;
    }
    if ((me == BarList::files ? st.files : st.dirs).empty()) return 'e';
    if (me == BarList::files) {
        st.file_bar_row = LIST_TOP;
        st.file_bar_col = FILE_COL;
    } else {
        st.dir_bar_row = LIST_TOP;
    }
    // If a result is there and the bar is not in this list, entering the list leaves that result
    // alone; only an empty one is filled from the first entry.
    if (st.bar == me || st.result.empty()) f_entry_to_path(me);

    for (;;) {
        // Each pass begins by bringing screen and result in line with the bar, so the moves below
        // need only change its position.
        paint_bars();
        if (st.bar == me) f_entry_to_path(me);
        wait_with_pointer();
        const uint16_t k = input.key_word;
        if (k == 0) {
            if (input.click_state != CLICK_LEFT && input.click_state != CLICK_LEFT_DOUBLE) continue;
            const bool twice = input.click_state == CLICK_LEFT_DOUBLE;
            const int row = input.click_row, col = input.click_col;
            switch (m_hit_test(AREA_COUNT) - 1) {
                // The click stays in input, where f_focus_loop looks at it again and moves the
                // focus or cancels.
                case NAME: case CANCEL: return 'e';
                case FILES: {
                    if (me != BarList::files) return 'e';
                    if (col <= FILE_COL) break;
                    // A click snaps to the start of one of the three file columns: up to column 22
                    // it gives 10, up to 37 it gives 25, further right 40.
                    const int entry_col = col <= 22 ? FILE_COL : col <= 37 ? FILE_COL + FILE_COL_STEP
                                                                           : FILE_COL + 2 * FILE_COL_STEP;
                    if (!file_at(row, entry_col)) break;
                    st.bar = BarList::files;
                    st.file_bar_row = row;
                    st.file_bar_col = entry_col;
                    if (twice && f_entry_to_path(me))
                        if (const char r = activate_list()) return r;
                    break;
                }
                case DIRS:
                    if (me != BarList::dirs) return 'e';
                    if (dir_at(row)) {
                        st.bar = BarList::dirs;
                        st.dir_bar_row = row;
                    }
                    if (twice && st.bar == BarList::dirs && f_entry_to_path(me))
                        if (const char r = activate_list()) return r;
                    break;
                case OK:
                    if (const char r = activate_list()) return r;
                    break;
                case HELP: f_help(); break;
                case AREA_FILE_UP: case AREA_FILE_DOWN:
                    if (st.files.size() > FILES_SHOWN) {
                        if (m_hit_test(AREA_COUNT) - 1 == AREA_FILE_UP) move_up(st.bar);
                        else move_down(st.bar);
                    }
                    break;
                case AREA_DIR_UP: case AREA_DIR_DOWN:
                    if (st.dirs.size() > LIST_ROWS) {
                        if (m_hit_test(AREA_COUNT) - 1 == AREA_DIR_UP) move_up(st.bar);
                        else move_down(st.bar);
                    }
                    break;
                default: break;
            }
            continue;
        }
        switch (key_fold(k)) {
            case KEY_TAB: case KEY_SHIFT_TAB: case KEY_ESC: case KEY_ALT_A: case KEY_PLAIN_A:
            case KEY_ALT_N: case KEY_PLAIN_N:
                return 'e';
            case KEY_ALT_D: case KEY_PLAIN_D:
                // The command for the list that already has the focus does nothing; from the other
                // list it goes to the focus ring.
                if (me != BarList::files) return 'e';
                continue;
            case KEY_ALT_L: case KEY_PLAIN_L:
                if (me != BarList::dirs) return 'e';
                continue;
            case KEY_ALT_H: case KEY_PLAIN_H: f_help(); continue;
            default: break;
        }
        // Any other key makes this list hold the bar; the first one only shows it.
        if (st.bar != me) {
            st.bar = me;
            // Enter and Alt-O activate in the same step, so the entry under the bar must become
            // the result first. Other keys have done their work by showing the bar and move it
            // only when pressed again.
            if (key_fold(k) != KEY_ENTER && k != KEY_ALT_O) continue;
            f_entry_to_path(me);
        }
        switch (key_fold(k)) {
            case KEY_UP: move_up(me); break;
            case KEY_DOWN: move_down(me); break;
            case KEY_LEFT: if (me == BarList::files) move_sideways(-FILE_COL_STEP); break;
            case KEY_RIGHT: if (me == BarList::files) move_sideways(FILE_COL_STEP); break;
            case KEY_ENTER: case KEY_ALT_O:
                if (const char r = activate_list()) return r;
                break;
            default: break;
        }
    }
}

// ---- the Name field ----

// The typed text as a path: with a drive it stands on that drive, from the root on the
// shown drive, otherwise inside the shown directory.
std::string typed_path(const std::string& text) {
    if (text.size() >= 2 && text[1] == ':') return text;
    // With C:\DOS shown, \X gives C:\X and X gives C:\DOS\X. The text is not empty here, as
    // f_edit_name turns empty input away before the call.
    if (text[0] == '\\') return st.shown_dir.substr(0, 2) + text;
    return join(st.shown_dir, text);
}

// The full form of a typed path, with "." and ".." resolved and a wildcard name kept, so
// that callers get a path they can store and open again. "" when it names no valid path
// (".." above the root, not an 8.3 name).
std::string resolved_path(const std::string& path) {
    if (is_bare_drive(path)) return path;  // its root is shown
    const std::string name = name_part(path);
    if (has_wildcard(name)) {
        // The mask is set aside while the directory is resolved, then joined again unchanged:
        // C:\A\..\*.TXT becomes C:\*.TXT.
        const std::string dir = pc::full_path(dir_part(path));
        return dir.empty() ? "" : join(dir, name);
    }
    std::string full = pc::full_path(path);
    // A closing backslash says that a directory was meant, so it is put back when full_path has
    // dropped it.
    if (!full.empty() && ends_with_backslash(path) && !ends_with_backslash(full)) full += '\\';
    return full;
}

// 'v' a directory (or a mask) to show, 'd' a file, 'm' left by a command.
char f_edit_name() {
    static const std::vector<uint16_t> exit_keys = {KEY_ALT_A, KEY_ALT_L, KEY_ALT_O,
                                                    KEY_ALT_N, KEY_ALT_D, KEY_ALT_H};
    for (;;) {
        // Input refused before st.result is assigned below is lost: the next pass starts again
        // from the old result.
        const NameEdit edit = f_name_editor(NAME_ROW, NAME_COL, NAME_WIDTH, st.result,
                                            scr.attr_inverse, exit_keys, AREA_COUNT);
        std::string text = upper(edit.text);
        std::replace(text.begin(), text.end(), '/', '\\');
        const uint16_t k = input.key_word;
        // A command leaves the field for another part of the dialog, while Enter asks for the name
        // itself. Esc comes with an empty text and so ends in 'm' below, with st.result unchanged.
        const bool command = k == KEY_TAB || k == KEY_ESC || edit.clicked ||
                             std::find(exit_keys.begin(), exit_keys.end(), k) != exit_keys.end();
        // files.drive_letters must be filled before the dialog runs; a typed drive that it does
        // not hold is refused before its path is resolved.
        if (text.size() >= 2 && text[1] == ':' && std::strchr(files.drive_letters, text[0]) == nullptr) {
            msg_path_not_found(text);
            continue;
        }
        if (text.empty()) {
            if (command) return 'm';
            continue;
        }
        const std::string typed = typed_path(text);
        std::string path = resolved_path(typed);
        if (path.empty()) {
            // Left by a command it stands as typed; Ok refuses it later.
            if (!command) {
                msg_path_not_found(text);
                continue;
            }
            path = typed;
        }
        if (path.size() > SELECTOR_PATH_LEN) {
            msg_too_long();
            continue;
        }
        st.result = path;
        // Left by a command, the path is stored without asking whether it exists, since
        // activate_ok tests it when Ok is used.
        if (command) return 'm';
        if (has_wildcard(text) || ends_with_backslash(path) || is_bare_drive(path)) return 'v';
        if (is_directory(path)) {
            if (path.size() < SELECTOR_PATH_LEN) st.result += '\\';
            return 'v';
        }
        if (st.must_exist == 0 || pc::exists(path)) return 'd';
        msg_path_not_found(path);
    }
}

// ---- the focus ring ----

// Ok: -1 / 0 / 1 as the focus loop ends, or 2 to go on with the focus given back.
constexpr int GO_ON = 2;
int activate_ok(int& focus) {
    if (st.result.empty() || has_wildcard(st.result)) {
        focus = NAME;
        return GO_ON;
    }
    // These forms mean a directory by themselves, so they are not looked up here; f_choose_file
    // reports one that does not exist.
    if (ends_with_backslash(st.result) || is_bare_drive(st.result)) return NEW_DIR;
    if (is_directory(st.result)) {
        if (st.result.size() < SELECTOR_PATH_LEN) st.result += '\\';
        return NEW_DIR;
    }
    if (st.must_exist != 0 && !pc::exists(st.result)) {
        msg_path_not_found(st.result);
        focus = NAME;
        return GO_ON;
    }
    return CHOSEN;
}

int activate(int& focus) {
    switch (focus) {
        case OK: return activate_ok(focus);
        case CANCEL: return CANCELLED;
        case HELP: f_help(); return GO_ON;
        default: return GO_ON;
    }
}

void colour_button(int focus, int attr) {
    // From OK on, a focus number is also the index of the button's hot area, whose rectangle gives
    // the cells to colour. Name and the lists have no button.
    if (focus < OK) return;
    const hot_area& a = mouse.hot_areas[focus];
    scr_recolour(a.row, a.col, a.width, attr);
}

// Each pass lets the focused part run until it ends, then either returns CANCELLED, CHOSEN or
// NEW_DIR or moves the focus. Results of activate end the loop unless they are GO_ON.
int f_focus_loop() {
    int focus = NAME;
    for (;;) {
        show_name(st.result);
        // An empty list cannot hold the focus and passes it on: with both lists empty it goes from
        // FILES through DIRS to OK.
        if (focus == FILES && st.files.empty()) focus = DIRS;
        if (focus == DIRS && st.dirs.empty()) focus = OK;
        if (focus == NAME) {
            const char r = f_edit_name();
            if (r == 'v') return NEW_DIR;
            if (r == 'd') return CHOSEN;
        } else if (focus == FILES || focus == DIRS) {
            const char r = f_list_move(focus);
            if (r == 'v') return NEW_DIR;
            if (r == 'd') return CHOSEN;
        } else {
            colour_button(focus, scr.attr_normal);
            wait_with_pointer();
            colour_button(focus, scr.attr_inverse);
        }

        // input still holds the key or click that ended the part above, since 'm' and 'e' are
        // returned without reading another one.
        const uint16_t k = input.key_word;
        int result = GO_ON;
        if (k == 0) {
            if (input.click_state != CLICK_LEFT && input.click_state != CLICK_LEFT_DOUBLE) continue;
            // Only the six focus areas are asked for here, so a click on a scroll arrow finds none
            // and is dropped.
            const int hit = m_hit_test(FOCUS_COUNT) - 1;
            if (hit < 0) continue;
            focus = hit;
            if (hit >= OK) result = activate(focus);
        } else {
            switch (key_fold(k)) {
                case KEY_TAB: focus = (focus + 1) % FOCUS_COUNT; break;
                // Adding FOCUS_COUNT - 1 steps back without a negative number: 0 becomes 5.
                case KEY_SHIFT_TAB: focus = (focus + FOCUS_COUNT - 1) % FOCUS_COUNT; break;
                case KEY_ESC: case KEY_ALT_A: case KEY_PLAIN_A: return CANCELLED;
                case KEY_ALT_N: case KEY_PLAIN_N: focus = NAME; break;
                case KEY_ALT_D: case KEY_PLAIN_D: focus = FILES; break;
                case KEY_ALT_L: case KEY_PLAIN_L: focus = DIRS; break;
                case KEY_ALT_O: case KEY_PLAIN_O:
                    focus = OK;
                    result = activate(focus);
                    break;
                case KEY_ALT_H: case KEY_PLAIN_H:
                    f_help();
                    focus = HELP;
                    break;
                case KEY_ENTER: result = activate(focus); break;
                default: break;
            }
        }
        if (result != GO_ON) return result;
    }
}

// A new path to show: drive and directory, canonical; "" when it is not valid.
std::string canonical_dir(const std::string& path) {
    // What stands behind the last separator is dropped: C:\DOS\*.TXT gives C:\DOS\. The mask is
    // not lost, as f_choose_file takes it from st.result on its next pass.
    std::string dir = dir_part(path);
    if (dir.empty()) dir = path;
    // A drive alone would mean its current directory in DOS; with the backslash C: shows the root.
    if (is_bare_drive(dir)) dir += '\\';
    return pc::full_path(dir);
}

}  // namespace

// Fills both lists from one search: directories are taken whatever the mask, files only when they
// match it, and the other drives join the directories. pattern must begin with its drive letter,
// since that is how the shown drive is kept out of the list.
void f_read_dir(const std::string& pattern) {
    st.files.clear();
    st.dirs.clear();
    const std::string dir = dir_part(pattern);
    const std::string mask = name_part(pattern);
    pc::FindData found;
    constexpr uint8_t ALL = pc::ATTR_READONLY | pc::ATTR_HIDDEN | pc::ATTR_SYSTEM | pc::ATTR_DIRECTORY |
                            pc::ATTR_ARCHIVE;
    // A search for the mask itself would miss the directories whose names do not match it.
    int rc = pc::find_first(dir + "*.*", ALL, found);
    if (rc != 0) {
        // When the search finds nothing at all, both lists stay empty, the drives included.
        msg_not_found();
    } else {
        constexpr uint8_t HIDDEN = pc::ATTR_HIDDEN | pc::ATTR_SYSTEM | pc::ATTR_VOLUME;
        for (; rc == 0; rc = pc::find_next(found)) {
            if ((found.attrib & HIDDEN) != 0) continue;
            const bool is_dir = (found.attrib & pc::ATTR_DIRECTORY) != 0;
            if (!is_dir && !pc::name_matches(found.name, mask)) continue;
            std::vector<std::string>& list = is_dir ? st.dirs : st.files;
            // A full list ends the search but not the function: what was read so far is still
            // sorted and shown.
            if (list.size() >= MAX_SELECTOR_ENTRIES) {
                msg_too_many();
                break;
            }
            add_entry(list, found.name);
        }
        pc::find_close(found);
        for (const char* d = files.drive_letters; *d != '\0'; ++d) {
            if (*d == pattern[0] || !txt_is_letter(static_cast<unsigned char>(*d))) continue;
            if (st.dirs.size() >= MAX_SELECTOR_ENTRIES) break;
            add_entry(st.dirs, std::string("[-") + *d + "-]");
        }
    }
    std::sort(st.files.begin(), st.files.end());
    // In ASCII '[' comes right behind 'Z', so the drives stand after directories in capital
    // letters, and "." and ".." come before the letters.
    std::sort(st.dirs.begin(), st.dirs.end());
    scr_put_run(DIR_LINE_ROW, DIR_LINE_COL, ' ', SELECTOR_PATH_LEN, scr.attr_inverse);
    scr_put_text(DIR_LINE_ROW, DIR_LINE_COL, st.shown_dir.c_str(), scr.attr_inverse);
}

std::string f_choose_file(const std::string& start_dir, const std::string& name,
                          const std::string& mask, int must_exist, bool new_name) {
    st = FileSelectorState{};
    st.must_exist = must_exist;
    const char entry_drive = pc::current_drive();
    const auto current = [] {
        const char d = pc::current_drive();
        return std::string(1, d) + ":" + pc::current_dir(d);
    };

    draw_frame();
    m_push_areas();
    layout_areas();

    std::string path = start_dir.empty() || start_dir.size() > START_DIR_MAX ? current() : upper(start_dir);
    if (path.size() > 3 && ends_with_backslash(path)) path.pop_back();
    const std::string first_name = name.empty() || name.size() > SELECTOR_MASK_LEN ? "*.*" : upper(name);
    st.mask = mask.empty() || mask.size() > SELECTOR_MASK_LEN ? "*.*" : upper(mask);

    bool first_pass = true;
    for (;;) {
        if (is_bare_drive(path)) path += '\\';
        const std::string full = pc::full_path(path);
        if (full.empty() || !pc::exists(full)) {
            msg_path_not_found(path);
            path = current();
            st.reread = true;
        } else {
            path = full;
            if (first_pass) {
                const std::string trial = join(path, first_name);
                if (has_wildcard(first_name) || new_name || pc::exists(trial)) {
                    if (trial.size() <= SELECTOR_PATH_LEN) st.result = trial;
                } else {
                    msg_path_not_found(trial);
                }
            } else if (has_wildcard(name_part(st.result)) &&
                       name_part(st.result).size() <= SELECTOR_MASK_LEN) {
                st.mask = name_part(st.result);
            }
        }
        first_pass = false;
        st.shown_dir = path;
        st.file_top = st.dir_top = 0;
        f_read_dir(join(path, st.mask));
        draw_files();
        draw_dirs();

        const int r = f_focus_loop();
        if (r == CANCELLED) st.result.clear();
        if (r != NEW_DIR) break;
        const std::string next = canonical_dir(st.result);
        path = next.empty() ? st.result : next;
        st.reread = true;
    }
    pc::set_current_drive(entry_drive);
    m_pop_areas();
    win_close();
    std::string result = st.result;
    st.files.clear();
    st.dirs.clear();
    return result;
}

}  // namespace tk
