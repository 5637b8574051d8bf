/*
 * Runs the note window until it is saved or closed. Editor::run draws it, reads the note and
 * repeats turn(), which hands the current line to note_line_editor while focus_ is 0 and otherwise
 * waits at a button. The key or click that ends the wait goes to key(), alt_key() or click(),
 * which move the cursor, change the lines or set end_ to stop the loop. The cursor is kept as a
 * screen row plus top_, the index of the line in the first row. note_editor puts m_push_areas and
 * m_pop_areas around this, because the window uses the shared hot areas.
 */
#include "toolkit/note_editor.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/dialog_wait.h"
#include "toolkit/input.h"
#include "toolkit/key_fold.h"
#include "toolkit/messages.h"
#include "toolkit/mouse.h"
#include "toolkit/note_file.h"
#include "toolkit/note_line_editor.h"
#include "toolkit/note_text.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace tk {

namespace {

// Rows 3 to 16 show 14 lines and a full page moves by 13, so one line stays in view.
constexpr int FIRST_ROW = 3, LAST_ROW = 16, PAGE = 13;
// These codes also stand in exit_keys; without an entry there the line editor would not hand the
// key back.
constexpr uint16_t KEY_ALT_S = 0x1F00, KEY_CTRL_ENTER = 0x1C0A, KEY_F2 = 0x3C00,
                   KEY_SHIFT_F2 = 0x5500, KEY_CTRL_F2 = 0x5F00, KEY_CTRL_HOME = 0x7700,
                   KEY_CTRL_END = 0x7500, KEY_CTRL_PGUP = 0x8400, KEY_CTRL_PGDN = 0x7600,
                   KEY_SHIFT_INS = 0x5230, KEY_SHIFT_DEL = 0x532C;
constexpr int SAVE = 99;

// The line editor hands these back to the editor.
const std::vector<uint16_t> exit_keys = {
    0x3100, 0x1F00, 0x2000, 0x1E00, 0x2300, 0x1C0A, 0x3C00, 0x5500, 0x5F00, 0x53E0, 0x5300,
    0x5200, 0x0F09, 0x0F00, 0x7700, 0x77E0, 0x7500, 0x75E0, 0x52E0, 0x532C, 0x5230, 0x4900,
    0x5100, 0x8400, 0x7600, 0x84E0, 0x76E0, 0x4800, 0x48E0, 0x50E0, 0x5000, 0x49E0, 0x51E0};

// Index 0 is the text and 1 to 4 are the buttons, the same numbers as in focus_ and button(); 5
// and 6 are the arrows, 7 the scroll bar. The bar also covers the upper arrow on row 3, so the
// arrow must come first: m_hit_test takes the first match.
const hot_area areas[] = {{3, 3, 14, 71},  {20, 4, 1, 22}, {20, 29, 1, 9}, {20, 41, 1, 9},
                          {20, 53, 1, 7},  {3, 76, 1, 2},  {16, 76, 1, 2}, {3, 76, 13, 2}};
constexpr int AREA_COUNT = 8;

bool is_paste(uint16_t k) { return k == KEY_INS || k == KEY_SHIFT_INS; }
bool is_copy(uint16_t k) { return k == KEY_DEL || k == KEY_SHIFT_DEL; }

void show_lines(std::initializer_list<const char*> lines, int row, int col, int frame, int fill,
                int text) {
    int n = 0;
    for (const char* line : lines) msg.msg_lines[n++] = line;
    msg_box(row, col, n, frame, fill, text, 2);
}

class Editor {
public:
    Editor(std::string& name, int a, int b) : name_(name), a_(a), b_(b) {}

    void run() {
        open_screen();
        note_read(name_, note_);
        draw_rows();
        while (end_ == 0) turn();
        win_close();
    }

private:
    int line() const { return row_ - FIRST_ROW + top_; }

    void open_screen() {
        win_open(0, 1, 20, 76, a_, b_, 2);
        win_frame(2, 2, 14, 72, a_, b_, 1);
        scr_put_text(19, 1, "\xC7", b_);
        scr_put_run(19, 2, 0xC4, 77, b_);
        scr_put_text(19, 78, "\xB6", b_);
        scr_put_text(0, 15, " Notiz-Editor ", a_);
        scr_put_coded(1, 5, "ƒNotizdatei:", b_);
        std::string shown = name_;
        if (name_.size() >= 45) shown = name_.substr(0, 15) + " ... " + name_.substr(name_.size() - 15);
        scr_put_text(1, 18, shown.c_str(), b_);
        scr_put_text(3, 76, "\x18", b_);
        scr_put_text(16, 76, "\x19", b_);
        draw_buttons();
    }

    void draw_buttons() {
        scr_put_coded(20, 4, "<ƒspeichern und zurück>   <ƒdrucken>   <ƒAbbruch>   <ƒHilfe>", a_);
    }

    void draw_rows() {
        for (int r = FIRST_ROW; r <= LAST_ROW; ++r) {
            // Blanks the whole row first, so a shorter line leaves no rest of the old text and
            // rows past the end are empty.
            scr_put_run(r, NOTE_FIRST_COL, ' ', NOTE_LINE_LEN, a_);
            const int i = top_ + r - FIRST_ROW;
            if (i <= note_.last() && !note_.lines[i].empty())
                scr_put_text(r, NOTE_FIRST_COL, note_.lines[i].c_str(), a_);
        }
    }

    void draw_state() {
        const int last = note_.last();
        const int thumb = last > 1 ? std::min(11, 12 * line() / (last - 1)) : 0;
        scr_put_column(4, 76, 12, 0xB2, b_);
        scr_put_text(4 + thumb, 76, "\xB0", a_);
        scr_put_run(18, 3, ' ', 68, b_);
        char status[80];
        std::snprintf(status, sizeof status, "Z:%-3d (%.60s..)", line() + 1,
                      note_state.clipboard.c_str());
        scr_put_text(18, 3, status, b_);
    }

    void turn() {
        // Repaints the buttons, so the highlight of the previous focus goes away.
        draw_buttons();
        if (line() > note_.last()) row_ = FIRST_ROW;
        draw_state();
        bool alt_exit = false;
        if (focus_ == 0) {
            const std::string edited =
                note_line_editor(row_, col_, note_.lines[line()], a_, 0, alt_exit, exit_keys);
            // A line edited down to blanks is empty now; Ctrl-Y removes the line below.
            if (input.key_word != KEY_CTRL_Y) note_.lines[line()] = edited;
            // A finished pair of marks lasts until the next key: copying uses it, anything else
            // drops it and repaints the rows. A single mark is kept, so that the second can
            // follow.
            const bool marks = note_state.mark_start >= 0 && note_state.mark_end >= 0;
            if (marks && !is_copy(key_fold(input.key_word))) {
                note_state.mark_start = note_state.mark_end = -1;
                draw_rows();
            }
        } else {
            const hot_area& h = areas[focus_];
            scr_recolour(h.row, h.col, h.width, scr.attr_normal);
            wait_with_pointer();
        }
        if (input.alt_flag == 'j' || alt_exit) alt_key();
        else key(input.key_word);
    }

    void alt_key() {
        const uint16_t k = input.key_word;
        switch (k) {
            case KEY_ALT_S: button(1); return;
            case KEY_ALT_D: button(2); return;
            case KEY_ALT_A: button(3); return;
            case KEY_ALT_H: button(4); return;
            case KEY_ALT_N:
                focus_ = 0;
                col_ = std::clamp(input.click_col, NOTE_FIRST_COL, NOTE_LAST_COL);
                return;
            default: break;
        }
        // Other Alt keys are dropped here, because key() would take an unknown one as a step down.
        const uint16_t plain = key_fold(k);
        if (is_paste(plain) || is_copy(plain) || plain == KEY_SHIFT_F2) key(k);
    }

    void button(int b) {
        switch (b) {
            case 1: save(); break;
            case 2:
                note_print(name_, note_);
                focus_ = 2;
                break;
            case 3:
                focus_ = 3;
                close_question();
                break;
            case 4:
                note_help();
                focus_ = 0;
                break;
        }
    }

    void save() {
        if (note_.cut_on_reading && !cut_accepted()) return;
        if (note_write(name_, note_) == NoteWrite::failed) return;  // the text stays
        end_ = SAVE;
    }

    // The file had more lines than the editor holds: saving drops them.
    static bool cut_accepted() {
        std::snprintf(button_box.box_lines[0], BOX_SLOT_LEN, " Die Datei hatte mehr als 100 Zeilen: ");
        std::snprintf(button_box.box_lines[1], BOX_SLOT_LEN, " Beim Speichern geht der Rest verloren!");
        std::snprintf(button_box.box_buttons[0], BOX_SLOT_LEN, "<ƒnicht speichern>");
        std::snprintf(button_box.box_buttons[1], BOX_SLOT_LEN, "<ƒtrotzdem speichern>");
        // Any result but the second button counts as a refusal, and save() then writes nothing.
        return m_button(2, 2, 0) == 1;
    }

    void close_question() { end_ = note_confirm_close(note_.empty()) == 1 ? 1 : 0; }

    void down() {
        if (line() >= note_.last()) return;
        if (row_ < LAST_ROW) {
            ++row_;
        } else {
            // On row 16 the text scrolls instead and the row stays: top_ 0 becomes 1 and line()
            // goes from 13 to 14.
            ++top_;
            draw_rows();
        }
    }

    void up() {
        if (line() > top_) {
            --row_;
        } else if (top_ > 0) {
            --top_;
            draw_rows();
        }
    }

    void key(uint16_t raw) {
        const uint16_t k = key_fold(raw);
        switch (k) {
            case KEY_ESC: close_question(); return;
            case KEY_TAB: focus_ = (focus_ + 1) % 5; return;
            // Adding 4 steps back by one modulo 5: from 0 to 4.
            case KEY_SHIFT_TAB: focus_ = (focus_ + 4) % 5; return;
            // In the text, Enter does not split the line. Within the note it moves down; on the
            // last line it first appends an empty one, since down() does not pass the end.
            case KEY_ENTER:
                if (focus_ != 0) {
                    button(focus_);
                } else if (line() < note_.last()) {
                    down();
                } else if (note_.full()) {
                    note_msg_full();
                } else {
                    note_.lines.emplace_back();
                    down();
                }
                return;
            case KEY_UP: up(); return;
            case KEY_PGUP:
                top_ = std::max(0, top_ - PAGE);
                draw_rows();
                return;
            case KEY_PGDN:
                // When top_ + 13 equals last, the final line already stands on row 16 and nothing
                // moves.
                if (top_ + PAGE < note_.last()) {
                    top_ += PAGE;
                    draw_rows();
                }
                return;
            case KEY_CTRL_HOME: row_ = FIRST_ROW; return;
            case KEY_CTRL_END:
                // Goes to row 16 unless the note ends higher up: last 20 with top_ 13 gives 3 + 20
                // - 13 = row 10.
                row_ = note_.last() - top_ <= PAGE ? FIRST_ROW + note_.last() - top_ : LAST_ROW;
                return;
            case KEY_CTRL_PGUP:
                row_ = FIRST_ROW;
                top_ = 0;
                draw_rows();
                return;
            case KEY_CTRL_PGDN:
                if (top_ + PAGE >= note_.last()) {
                    row_ = FIRST_ROW + note_.last() - top_;
                } else {
                    // The final line comes to the first row, with blank rows under it.
                    top_ = note_.last();
                    row_ = FIRST_ROW;
                    draw_rows();
                }
                return;
            case KEY_CTRL_ENTER:
                if (!note_insert_line(note_, line())) note_msg_full();
                draw_rows();
                return;
            case KEY_CTRL_Y:
                note_delete_line(note_, line());
                draw_rows();
                if (line() > note_.last()) up();
                return;
            case KEY_F2:
                if (note_split_line(note_, line(), col_ - NOTE_FIRST_COL)) draw_rows();
                return;
            case KEY_SHIFT_F2:
            case KEY_CTRL_F2:
                note_join_line(note_, line(), col_ - NOTE_FIRST_COL);
                draw_rows();
                return;
            case 0: click(); return;
            default: break;
        }
        if (is_paste(k)) {
            if (note_paste(note_, line(), col_ - NOTE_FIRST_COL, note_state.clipboard) ==
                PasteResult::too_long)
                pc::console_write("\a");
            draw_rows();
        } else if (is_copy(k)) {
            note_copy_marked(row_);
            draw_rows();
        } else {
            // Whatever other key arrives here moves the cursor one line down.
            down();
        }
    }

    void click() {
        if (input.click_state == CLICK_NONE) return;
        // mouse.hot_areas is shared with other dialogs, so the editor's areas are put back before
        // the test.
        std::copy(std::begin(areas), std::end(areas), mouse.hot_areas.begin());
        const int hit = m_hit_test(AREA_COUNT);
        switch (hit) {
            case 1: {
                focus_ = 0;
                const int clicked = input.click_row;
                // A click below the last line leaves row_ alone and sets only the focus and the
                // column.
                if (clicked >= FIRST_ROW && clicked <= LAST_ROW &&
                    clicked - FIRST_ROW + top_ <= note_.last())
                    row_ = clicked;
                col_ = std::clamp(input.click_col, NOTE_FIRST_COL, NOTE_LAST_COL);
                return;
            }
            case 2: case 3: case 4: case 5: button(hit - 1); return;
            case 6: up(); return;
            case 7: down(); return;
            case 8: {
                const int last = note_.last();
                const int thumb = last > 1 ? std::min(11, 12 * line() / (last - 1)) : 0;
                // A click on the thumb or below it pages down, one above it pages up. Row 3 does
                // not get here, as the arrow's area takes it first.
                key(input.click_row >= 4 + thumb ? KEY_PGDN : KEY_PGUP);
                return;
            }
            default: return;
        }
    }

    std::string& name_;
    int a_, b_;
    NoteText note_;
    int top_ = 0, row_ = FIRST_ROW, col_ = NOTE_FIRST_COL, focus_ = 0, end_ = 0;
};

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void note_editor(std::string& name, int a, int b) {
    // Returns before m_push_areas, so there is nothing to pop.
    if (blank(name)) {
        scr_goto(12, 20);
        pc::console_write("\a\a FEHLENDER Notizfilename!!!");
        key_read(1);
        return;
    }
    m_push_areas();
    std::copy(std::begin(areas), std::end(areas), mouse.hot_areas.begin());
    // Marks from an earlier note would not fit this text. The clipboard is not touched here, so
    // text copied in one note can be pasted into another.
    note_state.mark_start = note_state.mark_end = -1;
    note_fix_name(name);
    Editor(name, a, b).run();
    m_pop_areas();
}

int note_confirm_close(bool note_empty) {
    if (note_empty) return 1;
    std::snprintf(button_box.box_lines[0], BOX_SLOT_LEN, " Das  Notizfenster  soll  ohne       ");
    std::snprintf(button_box.box_lines[1], BOX_SLOT_LEN, " Textspeicherung geschlossen werden! ");
    std::snprintf(button_box.box_buttons[0], BOX_SLOT_LEN, "<ƒnicht schließen>");
    std::snprintf(button_box.box_buttons[1], BOX_SLOT_LEN, "<ƒschließen>");
    // Only the first button keeps the window open; every other m_button result closes it.
    return m_button(2, 2, 0) == 0 ? 0 : 1;
}

void note_msg_full() {
    // The blank first line is there for the width: it is as wide as the warning.
    show_lines({"                                      ", " ACHTUNG:  Das NOTIZFENSTER ist voll! ", " "},
               9, 25, scr.attr_bright, scr.attr_normal, scr.attr_normal);
}

void note_help() {
    show_lines({" Editiertasten  *NOTIZFENSTER*      ^ = CTRL-Taste        ",
                " ",
                " ┌───── Cursorbewegung ──────────┐ ┌─── Löschen ────────┐ ",
                " │ Crsr links/rechts/auf/ab      │ │  ^Y  = ganze Zeile │ ",
                " │ ENTER = neue Zeile            │ │ ^Q+Y = Zeilenrest  │ ",
                " │ ^Crsr links  = voriges Wort   │ │  DEL = Zeich.u.Crsr│ ",
                " │ ^Crsr rechts = nächstes Wort  │ │  BKSP= Zeich.v.Crsr│ ",
                " │ HOME/END = Zeilenanfang/-ende │ └────────────────────┘ ",
                " │ ^HOME/^END = Zeile oben/unten │ ┌─── Sonstiges ──────┐ ",
                " │ PGUP/PGDN  = blättern         │ │ SH_TAB = voriges S.│ ",
                " │ ^PGUP/^PGDN = Textanfang/-ende│ │ TAB = nächstes     │ ",
                " └───────────────────────────────┘ │       Schaltfeld   │ ",
                " ┌─── Einfügen ────────────────┐   │ SH_DEL = Mark.Text │ ",
                " │ INS = Einfügen ein/aus      │   │  in Zwischenablage │ ",
                " │ ^ENTER = Leerzeile einfügen │   │ F2 = Zeilenumbruch │",
                " │ SH_INS = aus Zwischenablage │   │ ^F2 = Zeilen verb. │",
                " └─────────────────────────────┘   └────────────────────┘",
                " ┌─── Markieren ───────────────────────┐",
                " │ ^_A = Anfangsspalte in Cursorzeile  │",
                " │ ^_E = Endspalte in Cursorzeile      │",
                " └─────────────────────────────────────┘"},
               2, 8, scr.attr_bright, scr.attr_bright, scr.attr_normal);
}

}  // namespace tk
