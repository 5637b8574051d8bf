/*
 * Shows texts of the help file in a framed window and leads the user through their pages. hlp_show
 * loads the file and either shows the context asked for or alternates between the chooser and the
 * chosen text. show_context looks up where the text starts and gives that position to a Viewer,
 * which draws one page, asks for the next step and remembers where each page began, because pages
 * can only be read forwards. Cursor and mouse areas are saved on entry and put back on the way
 * out, so the dialog below can go on.
 */
#include "toolkit/help_viewer.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "toolkit/buttons.h"
#include "toolkit/help_file.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace tk {

namespace {

constexpr int WIN_ROW = 2, WIN_COL = 5, WIN_HEIGHT = 21, WIN_WIDTH = 70;
constexpr int FIRST_BODY_ROW = 4, LAST_BODY_ROW = 21;
constexpr int BODY_COL = 11, LAST_BODY_COL = 74;
// The title fills columns 26 to 66; show_page_number clears from 67 on, so the two do not overlap.
constexpr int TITLE_COL = 26, TITLE_COLS = 41;
constexpr int PAGE_NO_COL = 68;
constexpr int SEPARATOR_ROW = 22, BUTTON_ROW = 23;
constexpr int BAR_ON_ROW_23 = 123;
constexpr int MAX_PAGES = 64;

// Blanks for the blank bytes; the colour bytes give the next character their attribute.
int blanks_of(unsigned char b) { return b == 0x02 ? 2 : b == 0x07 ? 3 : b == 0x09 ? 8 : 0; }

// -1 means the byte is no colour byte and is to be shown; callers test for >= 0, since attributes
// are not negative.
int colour_of(unsigned char b) {
    switch (b) {
        case CODE_INVERSE: return scr.attr_inverse;
        case CODE_INVERSE_BRIGHT: return scr.attr_inverse_bright;
        case CODE_ATTR_ONE: return 1;
        case CODE_BRIGHT_BLINK: return scr.attr_bright_blink;
        case HOTKEY_MARK: return scr.attr_bright;
        default: return -1;
    }
}

// The title without its first byte, cut to the columns left before the page number.
std::string title_text(const std::string& line) {
    std::string title;
    int shown = 0;
    for (std::size_t i = 1; i < line.size() && shown < TITLE_COLS; ++i) {
        title += line[i];
        // Colour bytes are copied but not counted, as they take up no column.
        if (colour_of(static_cast<unsigned char>(line[i])) < 0) ++shown;
    }
    return title;
}

enum class PageEnd { more, text_end };

// One context being shown: the page starts seen so far, and whether it has more than one.
struct Viewer {
    // Only a reference, so the HelpFile must live as long as the Viewer.
    const HelpFile& file;
    // Filled one entry at a time by going forward; entries 0 to page are valid, which is what
    // makes the way back possible.
    std::array<std::size_t, MAX_PAGES> page_start{};
    int page = 0;  // index into page_start
    // Once set it stays set: it tells the last page of a longer text, which needs buttons, from a
    // text of one page, where any key will do.
    bool many_pages = false;

    // Draws page_start[page] and leaves in pos the first byte not shown, which run uses as the
    // start of the next page.
    PageEnd show_page(std::size_t& pos) {
        cls3(FIRST_BODY_ROW, WIN_COL + 1, LAST_BODY_ROW, LAST_BODY_COL, ' ', scr.attr_normal);
        pos = page_start[page];
        int row = FIRST_BODY_ROW;
        std::string line;
        bool title_pending = page == 0;
        while (hlp_read_line(file, pos, line)) {
            // Tested before drawing, so nothing on the line with the end mark appears on the
            // screen.
            if (line.find(static_cast<char>(HLP_TEXT_END)) != std::string::npos) return PageEnd::text_end;
            // The first line that is not empty goes into the frame instead of the body. Empty
            // lines before it are body lines and use up a row each. Later pages have no title
            // line, and the first page's title stays in the frame.
            if (title_pending && !line.empty()) {
                title_pending = false;
                scr_put_coded(WIN_ROW, TITLE_COL, title_text(line).c_str(), scr.attr_inverse);
            } else {
                hlp_put_line(row++, BODY_COL, line.c_str(), scr.attr_normal);
            }
            show_page_number();
            // A page ends at its mark or when row 21 is filled. If the end mark is the very next
            // byte, this counts as the last page, otherwise the user would be offered an empty
            // one.
            if (line.find(static_cast<char>(HLP_PAGE_END)) != std::string::npos || row > LAST_BODY_ROW)
                return pos < file.bytes.size() &&
                               static_cast<unsigned char>(file.bytes[pos]) == HLP_TEXT_END
                           ? PageEnd::text_end
                           : PageEnd::more;
        }
        return PageEnd::text_end;
    }

    void show_page_number() const {
        scr_put_run(WIN_ROW, PAGE_NO_COL - 1, ' ', 4, scr.attr_inverse);
        char number[12];
        std::snprintf(number, sizeof number, "%d", page + 1);
        scr_put_text(WIN_ROW, PAGE_NO_COL, number, scr.attr_inverse);
    }

    // Copies the labels into the shared button_box, each cut to its slot, and returns the answer
    // of m_button, where 0 stands for the first label.
    static int ask(std::initializer_list<const char*> labels, int width) {
        int n = 0;
        for (const char* label : labels)
            std::snprintf(button_box.box_buttons[n++], BOX_SLOT_LEN, "%s", label);
        return m_button(BAR_ON_ROW_23, n, width);
    }

    void run(std::size_t start) {
        page_start[0] = start;
        for (;;) {
            std::size_t pos = 0;
            const PageEnd end = show_page(pos);
            // Keeps ++page inside page_start: on page index 63 the text is treated as ended, even
            // if more follows.
            if (end == PageEnd::more && page + 1 < MAX_PAGES) {
                many_pages = true;
                // Answer 1 is "zurück" on the first page but "vorige Seite" on later ones; the
                // test for page > 0 below tells them apart.
                const int answer = page == 0 ? ask({"<ƒnächste Seite>", "<ƒzurück>"}, 30)
                                             : ask({"<ƒnächste Seite>", "<ƒvorige Seite>", "<ƒzurück>"}, 50);
                if (answer == 0) {
                    // Going forward again after a step back writes the same start once more, as
                    // the page is read anew from its own start.
                    page_start[++page] = pos;
                } else if (answer == 1 && page > 0) {
                    --page;
                } else {
                    return;
                }
                continue;
            }
            if (!many_pages) {
                scr_put_text(BUTTON_ROW, 35, "  < .... bitte Taste drücken > ", scr.attr_inverse);
                m_wait_input(1);
                return;
            }
            if (ask({"<ƒvorige Seite>", "<ƒzurück>"}, 30) != 0) return;
            if (page > 0) --page;
        }
    }
};

void open_window() {
    win_open(WIN_ROW, WIN_COL, WIN_HEIGHT, WIN_WIDTH, scr.attr_normal, scr.attr_inverse, 1);
    scr_put_text(WIN_ROW, 10, " HILFE-Kontext:                     ", scr.attr_inverse);
    scr_put_run(SEPARATOR_ROW, WIN_COL, 0xC3, 1, scr.attr_inverse);
    scr_put_run(SEPARATOR_ROW, WIN_COL + 1, 0xC4, WIN_WIDTH, scr.attr_inverse);
    scr_put_run(SEPARATOR_ROW, WIN_COL + WIN_WIDTH + 1, 0xB4, 1, scr.attr_inverse);
    scr_put_run(BUTTON_ROW, WIN_COL + 1, ' ', WIN_WIDTH, scr.attr_normal);
}

// One context; false when it ended with an error box.
bool show_context(const HelpFile& file, const std::string& context) {
    // The lookup comes before the window, so a context that is not found shows only the error box.
    std::size_t start = 0;
    const int found = hlp_find_context(file, context, start);
    if (found != HLP_OK) {
        hlp_error(found);
        return false;
    }
    open_window();
    Viewer{file}.run(start);
    win_close();
    return true;
}

}  // namespace

void hlp_put_line(int row, int col, const char* text, int attr) {
    // A colour holds for one character and then falls back to attr. Blank bytes do not use it up:
    // a colour byte before 0x09 still colours the character after the blanks.
    int next_attr = attr;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p && col <= LAST_BODY_COL; ++p) {
        if (const int blanks = blanks_of(*p)) {
            // Clipped cell by cell: 0x09 in column 70 writes five blanks, 70 to 74, and the outer
            // loop ends.
            for (int i = 0; i < blanks && col <= LAST_BODY_COL; ++i) scr_put_run(row, col++, ' ', 1, attr);
            continue;
        }
        if (const int colour = colour_of(*p); colour >= 0) {
            next_attr = colour;
            continue;
        }
        // The page mark may stand within a line; it takes a column but is shown as a blank.
        scr_put_run(row, col++, *p == HLP_PAGE_END ? ' ' : *p, 1, next_attr);
        next_attr = attr;
    }
}

void hlp_error(int kind) {
    static constexpr const char* texts[] = {
        " FEHLER:  Hilfe-Datei kann nicht geöffnet werden!",
        " FEHLER:       Keine gültige  .HLP-Datei! ",
        " ACHTUNG:   Hilfe-Kontext nicht gefunden! ",
    };
    // The HelpError values are the places in texts; HLP_OK is -1 and shows nothing.
    if (kind < 0 || kind > 2) return;
    msg.msg_lines[0] = texts[kind];
    msg_box(12, 18, 1, scr.attr_bright, scr.attr_normal, scr.attr_bright, 1);
}

int hlp_show(const char* help_path, const char* context, int /*flag*/) {
    // Needs the m_pop_areas at the end; no path may return in between.
    m_push_areas();
    int row = 0, col = 0;
    scr_get_cursor(row, col);
    std::string wanted = hlp_normal_context(context);

    HelpFile file;
    const int loaded = hlp_load(help_path ? help_path : "", file);
    if (loaded != HLP_OK) {
        hlp_error(loaded);
    } else if (!wanted.empty()) {
        show_context(file, wanted);
    } else {
        // Chosen from the index, again and again until Esc.
        for (;;) {
            wanted = hlp_choose_context(file.point_count, file);
            // Also empty after a letter without keys or an index without any; their error box has
            // been shown by then, and the help ends.
            if (wanted.empty()) break;
            // The chosen key goes in as the index has it, without hlp_normal_context, so a key
            // longer than 15 characters is still found.
            show_context(file, wanted);
        }
    }
    scr_goto(row, col);
    m_pop_areas();
    return 0;
}

}  // namespace tk
