// The diagnosis program's printout of the text viewer's lines.
#include <cstdio>
#include <string>

#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/text_viewer.h"

namespace tk {

namespace {

constexpr int DIN_A4_COLS = 88;
constexpr int NORMAL_COLS = 71;
constexpr char CONDENSED_ON = 0x0F, CONDENSED_OFF = 0x12;
constexpr const char* PAGE_END = "\f\a";
constexpr int FIRST_SHEET_LAST = 40, SHEET_LINES = 50;

// Wider than a DIN-A4 line: print anyway?
bool wide_lines_accepted() {
    static constexpr const char* lines[] = {
        " Achtung:  Die Zeilenlänge des zu druckenden  ",
        " überschreitet DIN-A4 Maße!",
        " Druckzeilen werden möglicherweise umgebrochen",
        " und nicht korrekt formatiert ausgegeben!",
    };
    for (int i = 0; i < 4; ++i) std::snprintf(button_box.box_lines[i], BOX_SLOT_LEN, "%s", lines[i]);
    std::snprintf(button_box.box_buttons[0], BOX_SLOT_LEN, "<ƒnicht drucken>");
    std::snprintf(button_box.box_buttons[1], BOX_SLOT_LEN, "<ƒdrucken>");
    return m_button(4, 2, 40) == 1;
}

void print_line(const char* text) { pc::printer_write("\t" + std::string(text ? text : "") + "\n"); }

}  // namespace

void view_print(const char* const* lines, int count, const char* title, const char* /*header*/,
                int print_kind, int longest) {
    err.crit_error_result = 0;
    if (longest > DIN_A4_COLS && !wide_lines_accepted()) return;
    if (viewer.print_header && viewer.print_header(print_kind) != 0) return;
    const bool condensed = longest > NORMAL_COLS;
    if (condensed) pc::printer_write(std::string(1, CONDENSED_ON));
    print_line(title);
    bool reported = false;
    for (int i = 0; i < count; ++i) {
        // One report of a stream error is enough: the rest of the job would fail the same way.
        if (pc::printer_error()) {
            err_report_errno();
            reported = true;
            break;
        }
        if (input.key_word == KEY_ESC || err.crit_error_result == -1) break;
        print_line(lines[i]);
        if (i == FIRST_SHEET_LAST || (i > SHEET_LINES && i % SHEET_LINES == 0))
            pc::printer_write(PAGE_END);
    }
    pc::printer_write(PAGE_END);
    if (condensed) pc::printer_write(std::string(1, CONDENSED_OFF));
    pc::printer_flush();
    // An error that shows only when the bytes are handed over is reported too.
    if (pc::printer_error() && !reported) err_report_errno();
    pc::printer_clear_error();
}

}  // namespace tk
