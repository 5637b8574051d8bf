// The text viewer: lines the caller built, in a framed window with a fixed header, vertical
// and sideways scrolling by keys and mouse, and the buttons close, print and help.
#pragma once

namespace tk {

// The program's printout of the viewer's lines (the lines stay the caller's).
using ViewerPrint = void (*)(const char* const* lines, int count, const char* title,
                             const char* header, int print_kind, int longest);
// The program's print-job header: asks for the printer and prints the header; 0 go on,
// anything else abandons the printout.
using ViewerPrintHeader = int (*)(int print_kind);

// Each program binds its own at start.
struct ViewerState {
    const char* module_name = "show_arr";  // named in the range stops
    ViewerPrint print = nullptr;            // the print button; nothing when unset
    ViewerPrintHeader print_header = nullptr;  // view_print's header; none when unset
};
extern ViewerState viewer;
void reset_viewer_state();

// -1 when there is nothing to show, else 0 once the user has closed the viewer.
int show_arr(const char* const* lines, int count, const char* title, const char* header, int top,
             int left, int rows, int width, int attr, int print_kind);
// Rows first_row..last_row, columns left_col..right_col, from line top_index and column offset.
void view_draw(const char* const* lines, int first_row, int last_row, int left_col, int right_col,
               int top_index, int offset, int count, int attr);
// Fills the hot areas; the scroll mode (0 none, 1 sideways, 2 vertical, 3 both).
int view_layout_areas(int top, int left, int rows, int width, bool sideways, bool vertical);
// The viewer's own help page, with a way on into the program's help file.
void view_help();
// The diagnosis program's printout: DIN-A4 question, job header, condensed print when wide,
// a page end after line 40 and then every 50 lines.
void view_print(const char* const* lines, int count, const char* title, const char* header,
                int print_kind, int longest);

}  // namespace tk
