/*
 * Lists the files of a search pattern by the name stored inside each one and lets the user pick
 * one by key or mouse. f_manage drives it: f_scan_named_files fills chooser.names, draw_names
 * paints a page, and selection_loop returns a list index or a negative code that f_manage turns
 * into a page turn, a new scan or an end. The mode must be in chooser before the scan, which reads
 * it from there. Focus numbers and hot-area indexes are the same numbers, so drawing, keys and
 * clicks share one table.
 */
#include "toolkit/name_chooser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/key_table.h"
#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/stops.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

NameChooserState chooser;

void reset_name_chooser_state() { chooser = NameChooserState{}; }

namespace {

constexpr int PATH_ROW = 6, PATH_COL = 27;
constexpr int PATH_LINE_ROOM = 41;  // path characters that fit between "Pfad: <" and the frame
constexpr int NAME_ROW = 8, NAME_COL_LEFT = 10, NAME_COL_STEP = 30;
constexpr int BUTTON_ROW = 20, BUTTON_COL = 7;
// Focus numbers and at the same time indexes into mouse.hot_areas: 0 to 3 are the buttons, 4 to 23
// the name slots. layout_areas must fill the table in this order.
constexpr int FIRST_BUTTON = 0, CHANGE_PATH = 1, BACK = 2, PAGING = 3, FIRST_SLOT = 4;

// All negative, so that selection_loop can return them beside list indexes, which start at 0.
constexpr int RESULT_PAGING = -99, RESULT_CHANGE = -3, RESULT_OTHER = -2, RESULT_CANCEL = -1;

// Drive and directory of a path ("C:\DATEN\TAV_D\") and its name part ("*.FD").
std::size_t name_start(const std::string& path) {
    const std::size_t sep = path.find_last_of("\\/:");
    return sep == std::string::npos ? 0 : sep + 1;
}
std::string dir_part(const std::string& path) { return path.substr(0, name_start(path)); }
std::string name_part(const std::string& path) { return path.substr(name_start(path)); }

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(txt_char_upper(static_cast<unsigned char>(c)));
    return text;
}

// Cuts at 50 characters and always ends with a zero byte, so buffer needs 51 bytes.
void copy_to_caller(char* buffer, const std::string& text) {
    std::snprintf(buffer, NAMED_PATH_LEN + 1, "%s", text.c_str());
}

void box3(int row, int col, const char* l0, const char* l1, const char* l2) {
    msg.msg_lines[0] = l0;
    msg.msg_lines[1] = l1;
    msg.msg_lines[2] = l2;
    msg_box(row, col, 3, scr.attr_bright, scr.attr_normal, scr.attr_normal, 1);
}

// "Pfad: <C:\DATEN\TAV_D\..>": a directory too long for the frame keeps its drive and tail.
void show_path_line() {
    scr_put_run(PATH_ROW, PATH_COL, ' ', 50, scr.attr_inverse);
    std::string dir = dir_part(chooser.pattern);
    if (static_cast<int>(dir.size()) > PATH_LINE_ROOM) {
        const std::size_t drive = dir.size() > 1 && dir[1] == ':' ? 2 : 0;
        // With a drive, the last 41 - 2 - 3 = 36 characters stay; without one, 38. The tail then
        // loses its partial first directory name, up to the next backslash, unless that backslash
        // is the last character and nothing else would remain.
        std::string tail = dir.substr(dir.size() - (PATH_LINE_ROOM - drive - 3));
        const std::size_t cut = tail.find('\\');
        if (cut != std::string::npos && cut + 1 < tail.size()) tail.erase(0, cut);
        dir = dir.substr(0, drive) + "..." + tail;
    }
    scr_put_chars(PATH_ROW, PATH_COL, ("Pfad: <" + dir + "..>").c_str());
}

bool skipped_extension(const char* file_name) {
    const char* dot = std::strchr(file_name, '.');
    if (dot == nullptr) return false;
    for (const char* bad : {"EXE", "COM", "SYS"})
        if (std::strstr(dot, bad) != nullptr) return true;
    return false;
}

// Rows 8-17 cleared, the names from first on; the index after the last name written.
int draw_names(int first) {
    cls3(NAME_ROW, 10, NAME_ROW + 9, 65, ' ', scr.attr_inverse);
    const int count = static_cast<int>(chooser.names.size());
    int i = first;
    // Names run left, right, then down: slot 5 goes to row 8 + 2 = 10, column 10 + 30 = 40. i
    // stops at the end of the page or of the list, so it is also the start of the next page.
    for (int slot = 0; slot < NAMES_PER_PAGE && i < count; ++slot, ++i)
        scr_put_text(NAME_ROW + slot / 2, NAME_COL_LEFT + NAME_COL_STEP * (slot % 2),
                     chooser.names[i].name.c_str(), scr.attr_inverse);
    return i;
}

bool paging_shown() { return chooser.names.size() > NAMES_PER_PAGE; }

void layout_areas() {
    // The columns follow the text that draw_buttons writes, counted without the ƒ marks: 14 cells
    // from 7, three blanks, 21 cells from 24, and so on. A changed label needs its area changed
    // too.
    static constexpr hot_area buttons[] = {
        {BUTTON_ROW, 7, 1, 14}, {BUTTON_ROW, 24, 1, 21}, {BUTTON_ROW, 48, 1, 8}, {BUTTON_ROW, 59, 1, 10}};
    std::copy(std::begin(buttons), std::end(buttons), mouse.hot_areas.begin());
    for (int k = 0; k < NAMES_PER_PAGE; ++k)
        mouse.hot_areas[FIRST_SLOT + k] = {static_cast<int16_t>(NAME_ROW + k / 2),
                                           static_cast<int16_t>(NAME_COL_LEFT + NAME_COL_STEP * (k % 2)),
                                           1, STORED_NAME_LEN};
}

void draw_buttons() {
    // Both labels fill 14 cells, so the buttons after them start at the same columns in either
    // case.
    const char* first = chooser.other_name != 0 ? "<ƒanderer Name>" : "<ƒOk, weiter  >";
    std::string line = std::string(first) + "   <ƒLaufw./Verz. ändern>   <ƒzurück>";
    if (paging_shown()) line += "   <ƒblättern>";
    scr_put_run(BUTTON_ROW, BUTTON_COL, ' ', 66, scr.attr_inverse);
    scr_put_coded(BUTTON_ROW, BUTTON_COL, line.c_str(), scr.attr_inverse);
}

// The cells a focus index highlights.
void colour_focus(int focus, int attr) {
    const hot_area& a = mouse.hot_areas[focus];
    if (focus >= FIRST_SLOT)
        scr_set_attr_run(a.row, a.col, STORED_NAME_LEN, attr);
    else
        scr_set_attr_run(a.row, a.col + 2, a.width - 3, attr);
}

void help_box() {
    static const char* const lines[] = {
        " Hilfe:  Namenauswahl                      <ƒEƒSƒC=schließen>              ",
        " ",
        " ┌─ mit Tastatur ────────────────┐   ┌─  mit Maus ─────────────────────┐",
        " │                               │   │                                 │",
        " │ TAB = zum nächsten Schaltfeld │   │  Mauscursor auf Schaltfeld      │",
        " │ Shift_TAB = Feld zurück       │   │  mit fettem Anfangsbuchstaben   │",
        " │ ENTER = bestätigen/aktivieren │   │  bewegen und linke Maustaste    │",
        " │                               │   │  einmal drücken, um Funktion    │",
        " │ ALT_L = Laufwerk/Verz. ändern │   │  zu aktivieren                  │",
        " │ ALT_Z = Abbruch und schließen │   │  oder                           │",
        " │ ALT_B = in Dateiliste blättern│   │  Mauscursor auf Dateiname be-   │",
        " │ ALT_A = anderer Name          │   │  wegen und mit linker Maustaste │",
        " │ ALT_N = zum Namenfeld         │   │  doppelklicken, um Datei auszu- │",
        " │ Cursortast. = beweg. im N.feld│   │  wählen.                        │",
        " └───────────────────────────────┘   └─────────────────────────────────┘",
        " ",
        "  Hinweis: Die Option <ƒblättern> steht nur dann zur Verfügung, wenn das",
        "           ausgewählte Laufwerk/Verzeichnis mehr als 20 Dateien enthält!",
        " ",
    };
    for (int i = 0; i < 19; ++i) msg.msg_lines[i] = lines[i];
    msg_box(4, 3, 19, scr.attr_bright, scr.attr_normal, scr.attr_normal, 1);
}

// One page: an index of the whole list, or one of the RESULT_ codes.
int selection_loop(int first) {
    const int count = static_cast<int>(chooser.names.size());
    // A short last page has fewer slots: with 45 names and first 40, on_page is 5 and last_focus
    // 8. The list must not be empty, or last_focus would fall below FIRST_SLOT.
    const int on_page = std::min(NAMES_PER_PAGE, count - first);
    const int last_button = paging_shown() ? PAGING : BACK;
    const int last_focus = FIRST_SLOT + on_page - 1;
    int focus = FIRST_SLOT;
    int name_focus = FIRST_SLOT;  // "Ok, weiter" takes the name the focus last stood on
    int shown = -1;

    auto activate = [&](int f) {
        switch (f) {
            case FIRST_BUTTON:
                return chooser.other_name != 0 ? RESULT_OTHER : first + name_focus - FIRST_SLOT;
            // The path button must lose its highlight here: after a cancelled or unchanged path
            // f_manage draws the names again, but not the buttons.
            case CHANGE_PATH: colour_focus(f, scr.attr_inverse); return RESULT_CHANGE;
            case BACK: return RESULT_CANCEL;
            case PAGING: return RESULT_PAGING;
            default: return first + f - FIRST_SLOT;
        }
    };

    for (;;) {
        if (shown >= 0) colour_focus(shown, scr.attr_inverse);
        colour_focus(focus, scr.attr_normal);
        shown = focus;
        if (focus >= FIRST_SLOT) name_focus = focus;
        wait_with_pointer();
        const uint16_t k = input.key_word;

        if (k == 0) {
            if (input.click_state == CLICK_NONE) continue;
            // Tests only the slots in use on this page; the remaining slots of the table still
            // have areas, but no name behind them. The paging area is there even without its
            // button, hence the check below.
            const int hit = m_hit_test(last_focus + 1) - 1;
            if (hit < 0 || (hit == PAGING && !paging_shown())) continue;
            if (hit < FIRST_SLOT) return activate(hit);
            focus = hit;
            if (input.click_state == CLICK_LEFT_DOUBLE) return activate(hit);
            continue;
        }
        const bool on_name = focus >= FIRST_SLOT;
        const int slot = focus - FIRST_SLOT;
        switch (key_fold(k)) {
            case KEY_TAB:
                if (on_name) focus = FIRST_BUTTON;
                else focus = focus == last_button ? FIRST_SLOT : focus + 1;
                break;
            case KEY_SHIFT_TAB:
                if (focus == FIRST_BUTTON) focus = FIRST_SLOT;
                else if (focus == FIRST_SLOT) focus = last_button;
                else --focus;
                break;
            // Two names share a row, so up and down move by two, and left and right stay within
            // the pair.
            case KEY_UP:
                if (on_name && slot >= 2) focus -= 2;
                break;
            case KEY_DOWN:
                if (on_name && focus + 2 <= last_focus) focus += 2;
                break;
            case KEY_LEFT:
                if (on_name && slot % 2 == 1) --focus;
                break;
            case KEY_RIGHT:
                if (on_name && slot % 2 == 0 && focus + 1 <= last_focus) ++focus;
                break;
            case KEY_ENTER: return activate(focus);
            case KEY_ALT_N: focus = FIRST_SLOT; break;
            case KEY_ALT_O: return activate(FIRST_BUTTON);
            case KEY_ALT_A:
                if (chooser.other_name != 0) return RESULT_OTHER;
                return activate(CHANGE_PATH);
            case KEY_ALT_L: return activate(CHANGE_PATH);
            case KEY_ALT_B:
                if (paging_shown()) return RESULT_PAGING;
                break;
            case KEY_ALT_H: help_box(); break;
            // German and US keyboards have Z and Y exchanged, so both keys cancel.
            case KEY_ESC: case pc::KEY_ALT_Z: case pc::KEY_ALT_Y: return RESULT_CANCEL;
            default: break;
        }
    }
}

bool check_path_name(const std::string& text) {
    // A trailing backslash passes without a look at the disk; pattern_from_field still searches
    // the finished pattern later, except for a bare drive root. Text without one must name
    // something that exists.
    if (!text.empty() && text.back() == '\\') return true;
    std::string bare = text;
    while (bare.size() > 3 && bare.back() == '\\') bare.pop_back();
    return !bare.empty() && pc::exists(bare);
}

bool drive_present(char letter) {
    return std::strchr(files.drive_letters, txt_char_upper(static_cast<unsigned char>(letter))) !=
           nullptr;
}

enum class FieldCheck { accepted, refused, not_searchable };

// Turns the text of the path field into a search pattern (text); the reason is shown when
// it is refused.
FieldCheck pattern_from_field(const char* field, const std::string& kept_name, std::string& text) {
    text = field;
    text.erase(text.find_last_not_of(' ') + 1);
    if (!check_path_name(text)) {
        box3(10, 15, " FEHLER:  Dateibezeichnung kann nicht angegeben werden! ", " ", " ");
        return FieldCheck::refused;
    }
    text = upper(text);
    if (text.empty() || text.back() != '\\') text += '\\';
    text = (text + kept_name).substr(0, NAMED_PATH_LEN);
    // Applies, for instance, when kept_name is empty: the directory is then searched without its
    // final backslash.
    if (text.size() > 1 && text.back() == '\\') text.pop_back();
    if (text.size() > 1 && text[1] == ':') {
        if (!drive_present(text[0])) {
            msg.msg_lines[0] = "Fehler:  Laufwerk existiert nicht!";
            msg_box(10, 25, 1, scr.attr_normal, scr.attr_normal, scr.attr_normal, 1);
            return FieldCheck::refused;
        }
        // A path without a root becomes absolute: C:DATEN\*.FD turns into C:\DATEN\*.FD. The
        // insertion can make 51 characters, hence the second cut.
        if (text.size() == 2 || text[2] != '\\') text.insert(2, "\\");
        text = text.substr(0, NAMED_PATH_LEN);
        // Only the root of the drive is left, so there is no name to search for.
        if (text.size() == 3) return FieldCheck::accepted;
    }
    pc::FindData found;
    pc::clear_error();
    const int rc = pc::find_first(text, 0, found);
    pc::find_close(found);
    if (rc == 0) return FieldCheck::accepted;
    if (rc == ENOENT) {
        not_found(text.c_str());
    } else {
        pc::set_last_error(rc);
        err_report_errno();
    }
    return FieldCheck::not_searchable;
}

}  // namespace

void not_found(const char* path) {
    char line[NAMED_PATH_LEN + 64];
    std::snprintf(line, sizeof line, " ACHTUNG: \x11%s\x10 ", path);
    std::string text = line;
    if (text.size() < 42) text.resize(42, ' ');
    const int col = 36 - static_cast<int>(text.size()) / 2;
    if (col < 3)
        stop_on_row(24, "FEHLER: not_found/f_manage", scr.attr_bright_blink, StopKey::none,
                    pc::EXIT_FATAL);
    box3(10, col, text.c_str(), " ", "  Datei(en)/Verzeichnis nicht vorhanden! ");
}

bool f_read_stored_name(const std::string& path, char mode, std::string& name) {
    auto file = pc::open_file(path, "rt");
    if (!file) {
        box3(10, 13, "                                    ", " ACHTUNG:  Kann Datei nicht öffnen! ", " ");
        return false;
    }
    char block[STORED_NAME_LEN + 1] = {};
    bool usable = false;
    if (mode == 'C') {
        // The order matters: the 25 name bytes must be read in full before getc can see the mark.
        usable = file->read(block, STORED_NAME_LEN) == STORED_NAME_LEN && block[0] != '\0' &&
                 file->getc() == STORED_NAME_MARK;
    } else {
        int n = 0;
        for (;;) {
            const int c = file->getc();
            // A longer line gives its first 25 characters.
            if (c == '\n' || (c < 0 && n > 0) || n == STORED_NAME_LEN) {
                usable = n > 0;
                break;
            }
            // Also catches the end of an empty file, where c is negative and n is 0. A control
            // character within the first 25 refuses the file; the length test above comes first,
            // so one in 26th place does no harm.
            if (c < 0x20) break;
            block[n++] = static_cast<char>(c);
        }
    }
    file->close();
    if (!usable) return false;
    block[STORED_NAME_LEN] = '\0';
    // In mode 'C' a zero byte among the 25 ends the name early.
    name = block;
    return true;
}

int f_scan_named_files(const std::string& pattern) {
    chooser.names.clear();
    const std::string dir = dir_part(pattern);
    pc::FindData found;
    // find_next runs after a skipped file too, being in the loop header. The limit counts accepted
    // names, not files looked at.
    for (int rc = pc::find_first(pattern, 0, found);
         rc == 0 && static_cast<int>(chooser.names.size()) < MAX_NAMED_FILES;
         rc = pc::find_next(found)) {
        if (skipped_extension(found.name)) continue;
        const std::string path = dir + found.name;
        // A path the callers could not hold is not offered.
        if (path.size() > NAMED_PATH_LEN) continue;
        std::string name;
        if (f_read_stored_name(path, chooser.mode, name)) chooser.names.push_back({path, name});
    }
    pc::find_close(found);
    if (chooser.names.empty()) return -1;
    // Compared as unsigned bytes: codes above 0x7F come after the ASCII letters, where a signed
    // char would put them first. Equal names keep the order in which they were found.
    std::stable_sort(chooser.names.begin(), chooser.names.end(),
                     [](const named_file& a, const named_file& b) {
                         return std::lexicographical_compare(
                             a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                             [](char x, char y) {
                                 return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                             });
                     });
    return static_cast<int>(chooser.names.size());
}

int f_change_search_path() {
    const std::string kept_name = name_part(chooser.pattern);
    char field[NAMED_PATH_LEN + 1];
    copy_to_caller(field, dir_part(chooser.pattern));
    // The box is set up in the shared sel; the caller's content is put back however the loop ends.
    const SelectBoxState caller = sel;
    std::snprintf(sel.select_title, sizeof sel.select_title,
                  " Suchpfad bestimmen für Dateigruppe(n)  \x11%s\x10", kept_name.c_str());
    int result = -1;
    for (;;) {
        sel_set_edit(0, 9, 9, "ƒPfad", KEY_ALT_P, field, 's', NAMED_PATH_LEN);
        if (SELECT_BOX(1 + SELECT_STANDARD_BUTTONS) == -1) break;
        std::string text;
        const FieldCheck check = pattern_from_field(field, kept_name, text);
        // Shows the user the directory in its completed form before the next try; kept_name is
        // left out, since it is joined on again.
        if (check == FieldCheck::not_searchable) copy_to_caller(field, dir_part(text));
        if (check != FieldCheck::accepted) continue;
        result = text == chooser.pattern ? 1 : 0;
        chooser.pattern = text;
        break;
    }
    sel = caller;
    return result;
}

std::string f_manage(char* pattern, int other_name, char mode) {
    chooser.mode = mode;
    chooser.other_name = other_name;
    chooser.pattern = std::string(pattern).substr(0, NAMED_PATH_LEN);
    // Must come before layout_areas, which overwrites the table of the dialog beneath.
    m_push_areas();
    win_open(4, 1, 16, 76, scr.attr_inverse, scr.attr_inverse, 1);
    win_frame(7, 7, 10, 58, scr.attr_inverse, scr.attr_inverse, 1);
    scr_put_coded(6, 8, "ƒName wählen", scr.attr_inverse);

    std::string result;
    bool scan = true;
    while (scan) {
        scan = false;
        show_path_line();
        if (f_scan_named_files(chooser.pattern) < 0) {
            txt_copy_bounded(button_box.box_lines[0], BOX_SLOT_LEN - 1,
                             "  Keine der benannten Text-Datei(en)  gefunden!  ");
            txt_copy_bounded(button_box.box_lines[1], BOX_SLOT_LEN - 1, " ");
            txt_copy_bounded(button_box.box_buttons[0], BOX_SLOT_LEN - 1, "<ƒPfad wechseln>");
            txt_copy_bounded(button_box.box_buttons[1], BOX_SLOT_LEN - 1, "<ƒAbbruch>");
            txt_copy_bounded(button_box.box_buttons[2], BOX_SLOT_LEN - 1, "<ƒneue Datei>");
            const int choice = m_button(2, other_name != 0 ? 3 : 2, 0);
            // Only a changed path scans again. Leaving the path box with the old path, or by
            // cancelling it, ends the chooser with an empty result, as the second button does.
            if (choice == 0 && f_change_search_path() == 0) {
                copy_to_caller(pattern, chooser.pattern);
                scan = true;
            } else if (choice == 2) {
                result = OTHER_NAME_RESULT;
            }
            continue;
        }
        layout_areas();
        draw_buttons();
        int first = 0;
        for (;;) {
            const int next = draw_names(first);
            const int r = selection_loop(first);
            if (r == RESULT_PAGING) {
                // With 45 names the pages start at 0, 20 and 40, then at 0 again.
                first = next >= static_cast<int>(chooser.names.size()) ? 0 : next;
            } else if (r == RESULT_CHANGE) {
                // The list is still the right one, so the same page is drawn again.
                if (f_change_search_path() != 0) continue;
                copy_to_caller(pattern, chooser.pattern);
                scan = true;
                break;
            } else {
                if (r == RESULT_OTHER) result = OTHER_NAME_RESULT;
                else if (r >= 0) result = chooser.names[r].path;
                break;
            }
        }
    }
    chooser.names.clear();
    win_close();
    m_pop_areas();
    return result;
}

}  // namespace tk
