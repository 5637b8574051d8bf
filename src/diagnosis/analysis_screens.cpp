#include "diagnosis/analysis_screens.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/analysis_print.h"
#include "diagnosis/error_records.h"
#include "diagnosis/evaluation.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/item_groups.h"
#include "diagnosis/notes.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/short_analysis.h"
#include "toolkit/buttons.h"
#include "toolkit/input.h"
#include "toolkit/list_field.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/text_viewer.h"
#include "toolkit/windows.h"

namespace dg {

namespace {

constexpr int BLACK = 0, BLUE = 1, CYAN = 3;
constexpr int MAX_MAIN_LINES = 20, MAX_WORD_LINES = MAXWORTZAHL, MAX_GROUP_LINES = an::KIND_COUNT;
constexpr std::size_t WORD_LINE_LEN = 69;  // what a line buffer of 70 bytes holds
constexpr int VIEWER_MAX_WIDTH = 60;
constexpr int NON_AGREEMENT_GROUP = 19;

// Lines for the list field or the viewer, with the pointers they take.
struct Lines {
    std::vector<std::string> texts;
    // The pointers refer to the strings in texts, so take them after the last line is added and
    // keep this object alive and unchanged while they are in use.
    std::vector<const char*> pointers() const {
        std::vector<const char*> p;
        for (const std::string& t : texts) p.push_back(t.c_str());
        return p;
    }
    int count() const { return static_cast<int>(texts.size()); }
};

// format must take the text first and the number second; a result over 95 characters is cut.
std::string formatted(const char* format, const char* text, int value) {
    char line[96];
    std::snprintf(line, sizeof line, format, text, value);
    return line;
}

// The number in the first three characters of a chosen line.
int leading_number(const std::string& line) { return std::atoi(line.substr(0, 3).c_str()); }

void put_bright_cyan(int row, int col, const char* text) {
    tk::scr_put_text_parts(row, col, text, CYAN, BLUE, 0, 1);
}
void put_bright_blue(int row, int col, const char* text) {
    tk::scr_put_text_parts(row, col, text, BLUE, CYAN, 0, 1);
}
void put_number(int row, int col, int value, int attr) {
    tk::scr_goto(row, col);
    tk::scr_put_int(value, attr);
}

void open_full_window() {
    const int a = tk::scr.attr_inverse;
    tk::win_open(0, 0, 23, 78, a, a, 1);
    dg_draw_pupil_title();
}

// The labels go into the one shared button box, so the loops below set them again before each
// m_button call.
void set_buttons(std::initializer_list<const char*> labels) {
    int i = 0;
    for (const char* label : labels)
        tk::txt_copy_bounded(tk::button_box.box_buttons[i++], tk::BOX_SLOT_LEN - 1, label);
}

// Runs the list field over lines until Esc; each chosen line goes to open, which returns
// false when the screen must close.
template <class Open>
void choose_from(const Lines& lines, Open open) {
    // Taken once for all turns, since the lines do not change while the list runs.
    const std::vector<const char*> items = lines.pointers();
    for (;;) {
        const int chosen = tk::list_field(items.data(), lines.count(), tk::scr.attr_inverse,
                                          tk::scr.attr_inverse);
        // Any result outside the list ends the loop, which also covers an empty list.
        if (chosen < 0 || chosen >= lines.count()) return;
        if (!open(lines.texts[static_cast<std::size_t>(chosen)])) return;
    }
}

// Pads only; a text wider than the column is kept whole.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string pupil_text(const word_item& item) {
    // The length is bounded by the field, because a completely filled field need not contain a
    // NUL.
    return std::string(item.pupil, strnlen(item.pupil, sizeof item.pupil));
}

std::string without_trailing_blanks(std::string text) {
    // For a text of blanks only, the search returns npos; adding 1 wraps to 0 and the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

void dg_choose_fine_group() {
    // Returns before a window is opened, so no win_close is due on this path.
    if (dg_check_has_errors() == 0) return;
    dg_list_hint(2);
    open_full_window();
    put_bright_cyan(2, 15, " Auswahl der Feinfehlergruppen ");
    put_bright_cyan(2, 51, "    von  ");
    put_bright_cyan(2, 60, "98 Fehlergruppen ");
    // Written after the texts, because it goes into the leading blanks of the "von" text, which
    // starts at column 51.
    put_number(2, 52, evaluation.groups_touched, tk::scr.attr_normal);

    Lines lines;
    // Starts at 1, so group 0 is not offered and at most 19 lines arise.
    for (int g = 1; g < an::MAIN_GROUP_COUNT; ++g) {
        const an::MainGroupEntry& m = an::group_tables.main_group_table[static_cast<std::size_t>(g)];
        if (m.count > 0) lines.texts.push_back(formatted("%-35s %d", m.text, m.count));
    }
    assert(lines.count() <= MAX_MAIN_LINES);
    choose_from(lines, [](const std::string& line) {
        // The label begins with the group's code, which is how the chosen line leads back to its
        // group. A line without a number reads as 0 and is refused; returning false then closes
        // this screen.
        const int g = leading_number(line);
        if (g < 1 || g > 97) {
            dg_msg_result_data_error();
            return false;
        }
        dg_show_subgroups(g);
        return true;
    });
    tk::win_close();
}

void dg_draw_subgroups(int g, int first, int last) {
    // Keeps the index within the main group table.
    if (g < 0 || g >= an::MAIN_GROUP_COUNT) return;
    const int a = tk::scr.attr_inverse;
    const an::MainGroupEntry& m = an::group_tables.main_group_table[static_cast<std::size_t>(g)];
    tk::scr_put_text(5, 15, m.text, a);
    put_number(5, 63, m.count, a);
    // A bound of 0 stands for a group without subgroups: only its own line is drawn, with no
    // heading for subgroups.
    if (first == 0 || last == 0) return;
    int row = 9;
    // k is a position in the display order of group_table, not a kind_index value. The largest
    // group, 12 with 121 to 129, fills rows 9 to 17.
    for (int k = first; k <= last && k < an::KIND_COUNT; ++k, ++row) {
        const an::GroupEntry& sub = an::group_tables.group_table[static_cast<std::size_t>(k)];
        tk::scr_put_text(row, 15, sub.text, a);
        // Subgroups with findings stand out by the normal attribute; the others keep the window's
        // inverse one.
        put_number(row, 63, sub.count, sub.count > 0 ? tk::scr.attr_normal : a);
    }
    tk::scr_put_text_colours(7, 15, "Untergruppen", BLACK, CYAN);
}

void dg_show_subgroups(int g) {
    const int a = tk::scr.attr_inverse;
    tk::win_open(2, 2, 21, 74, a, a, 1);
    put_bright_cyan(3, 15, "Feinfehler_Ausgabe");
    // Both start at 0, the value dg_draw_subgroups takes as no subgroups.
    int first = 0, last = 0;
    dg_subgroup_range(g, first, last);
    dg_draw_subgroups(g, first, last);
    // The order must match the labels given to set_buttons, because the button's index is compared
    // with these values.
    enum { OK, NOTES, PRINT, INFO };
    for (;;) {
        set_buttons({"<ƒOk, weiter>", "<ƒNotizen>", "<ƒDruck>", "<ƒInfo>"});
        const int choice = tk::m_button(123, 4, 65);
        if (choice == OK) break;
        if (choice == NOTES) dg_open_notes();
        // The body is printed only when the header reports 0, so an abandoned printer prompt leads
        // back to the buttons.
        if (choice == PRINT && dg_print_header(PRINT_FINE_ANALYSIS) == 0) dg_print_fine_analysis();
        if (choice == INFO) {
            // The hook takes no arguments, so the context has to be set before it is called.
            tk::input.help_context = help_keys::ANALYSE_UG;
            if (tk::input.help_hook != nullptr) tk::input.help_hook();
        }
    }
    tk::win_close();
}

void dg_word_groups_screen() {
    open_full_window();
    put_bright_cyan(2, 16, " Zuordnung  Fehlerwort ---> Fehlergruppen ");
    dg_list_hint(0);

    const int n = std::min<int>(header.item_count, MAXWORTZAHL);
    // A first pass measures the widest model and pupil texts so that the columns line up in the
    // second. Items whose two stored fields are equal do not widen them.
    std::size_t model_width = 0, pupil_width = 0;
    for (int i = 0; i < n; ++i) {
        const word_item& item = words.word_table[static_cast<std::size_t>(i)];
        if (std::strncmp(item.model, item.pupil, sizeof item.model) == 0) continue;
        model_width = std::max(model_width, strnlen(item.model, sizeof item.model));
        pupil_width = std::max(pupil_width, strnlen(item.pupil, sizeof item.pupil));
    }
    Lines lines;
    for (int i = 0; i < n; ++i) {
        const word_item& item = words.word_table[static_cast<std::size_t>(i)];
        if (!dg_item_is_wrong(item)) continue;
        char number[16];
        // Right-aligned in three places for leading_number: item index 6 gives "  7" and reads
        // back as 7.
        std::snprintf(number, sizeof number, "%3d  ", item.index + 1);
        // Cut as the line buffer cuts it: a damaged count can never make the list too wide.
        const std::string line = number + padded(dg_shown_model(item), model_width) + " - " +
                                 padded(pupil_text(item), pupil_width) + "   " +
                                 std::to_string(item.error_count);
        lines.texts.push_back(line.substr(0, WORD_LINE_LEN));
    }
    assert(lines.count() <= MAX_WORD_LINES);
    choose_from(lines, [](const std::string& line) {
        // The line shows the number from 1, while the detail view takes the table index from 0, so
        // 7 opens entry 6.
        const int h = leading_number(line);
        if (h < 1 || h > MAXWORTZAHL) {
            dg_msg_result_data_error();
            return false;
        }
        dg_word_groups_detail(h - 1);
        return true;
    });
    tk::win_close();
}

void dg_word_groups_detail(int i) {
    const int a = tk::scr.attr_inverse;
    // The clamp keeps the table access in range for callers that pass an unchecked index.
    const word_item& item = words.word_table[static_cast<std::size_t>(std::clamp(i, 0, MAXWORTZAHL - 1))];
    tk::win_open(2, 2, 21, 74, a, a, 1);
    put_bright_blue(3, 16, " Zuordnung Fehlerwort ---> Fehlergruppen ");
    tk::scr_put_text_colours(5, 10, " Nr. ", BLACK, CYAN);
    tk::scr_put_text_colours(5, 16, " Original ", BLACK, CYAN);
    tk::scr_put_text_colours(5, 44, " Eingabe ", BLACK, CYAN);
    put_number(7, 11, i + 1, a);
    tk::scr_put_text(7, 17, dg_shown_model(item).c_str(), a);
    tk::scr_put_text(7, 45, pupil_text(item).c_str(), a);
    tk::scr_put_text(9, 10, " Nr. ", tk::scr.attr_normal);
    tk::scr_put_text(9, 16, " Fehlergruppen ", tk::scr.attr_normal);
    // The 0 selects the screen instead of the printer, so there are no line and sheet counters to
    // pass on.
    dg_list_word_groups(i, 0, nullptr, nullptr);
    enum { OK, NOTES };
    for (;;) {
        set_buttons({"<ƒOk, weiter>", "<ƒNotizen>"});
        const int choice = tk::m_button(123, 2, 40);
        if (choice == OK) break;
        if (choice == NOTES) dg_open_notes();
    }
    tk::win_close();
}

void dg_group_words_screen() {
    open_full_window();
    put_bright_blue(2, 13, " Zuordung   Fehlergruppe ---> Wörter ");
    dg_list_hint(1);
    Lines lines;
    // Lists main groups and subgroups alike in display order, leaving out those without findings
    // and groups 0 and 19.
    for (const an::GroupEntry& g : an::group_tables.group_table)
        if (g.count != 0 && g.code != 0 && g.code != NON_AGREEMENT_GROUP)
            lines.texts.push_back(formatted("%-35s  %d", g.text, g.count));
    assert(lines.count() <= MAX_GROUP_LINES);
    choose_from(lines, [](const std::string& line) {
        const int code = leading_number(line);
        // Only a negative code is refused here; one that matches no entry makes the viewer return
        // without showing anything.
        if (code < 0) {
            dg_msg_result_data_error();
            return false;
        }
        dg_group_words_viewer(code);
        return true;
    });
    tk::win_close();
}

namespace {

// One line per item that the entry references, formatted from its number, model and pupil text.
Lines referenced_words(const an::GroupEntry& entry, const char* format) {
    const int n = header.item_count;
    Lines lines;
    for (const int16_t w : entry.word_refs) {
        if (w < ITEM_OFFSET || w >= n + ITEM_OFFSET || w - ITEM_OFFSET >= MAXWORTZAHL) continue;
        const word_item& item = words.word_table[static_cast<std::size_t>(w - ITEM_OFFSET)];
        char line[80];
        std::snprintf(line, sizeof line, format, w - ITEM_OFFSET + 1, item.model, item.pupil);
        lines.texts.emplace_back(line);
    }
    return lines;
}

}  // namespace

void dg_group_words_viewer(int code) {
    const auto& table = an::group_tables.group_table;
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [code](const an::GroupEntry& g) { return g.code == code; });
    if (entry == table.end()) return;
    std::snprintf(analysis_print.group_print_title, sizeof analysis_print.group_print_title,
                  "Fehlergruppe_%s  %d", entry->text, entry->count);
    put_bright_blue(4, 15, analysis_print.group_print_title);

    Lines lines = referenced_words(*entry, "%3d    %-27s  %-27s");
    for (std::string& line : lines.texts) {
        for (char& c : line)
            if (static_cast<unsigned char>(c) == INNER_BLANK || c == '~') c = ' ';
        line = without_trailing_blanks(line);
    }
    const char* view_header = "Wortnr.  Vorgabe                   Schülereingabe";
    std::size_t longest = std::strlen(view_header);
    for (const std::string& t : lines.texts) longest = std::max(longest, t.size());
    const int width = std::min<int>(static_cast<int>(longest) + 3, VIEWER_MAX_WIDTH);
    const std::vector<const char*> items = lines.pointers();
    tk::show_arr(items.data(), lines.count(), "", view_header, 7, 13, 10, width,
                 tk::scr.attr_inverse_bright, PRINT_WORD_OUTPUT);
    tk::cls3(3, 2, 23, 76, ' ', tk::scr.attr_inverse);
}

void dg_group_words_list_old(int index) {
    const auto& table = an::group_tables.group_table;
    if (index < 0 || index >= static_cast<int>(table.size())) return;
    const Lines lines = referenced_words(table[static_cast<std::size_t>(index)], "%d    %-27s  %-27s");
    const std::vector<const char*> items = lines.pointers();
    tk::show_arr(items.data(), lines.count(), "", " Nr.   Original                     Eingabe     ", 10, 13, 4,
                 48, tk::scr.attr_inverse_bright, PRINT_WORD_OUTPUT);
}

}  // namespace dg
