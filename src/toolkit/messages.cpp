/*
 * Shows modal boxes from line pointers kept in msg, waits for one key or click and closes them
 * again. Callers store their texts in msg first; only pointers are held, so the texts must live
 * until the box is drawn. The ready-made messages overwrite the first lines.
 */
#include "toolkit/messages.h"

#include <algorithm>

#include "toolkit/input.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace tk {

MessageState msg;

void reset_message_state() { msg = MessageState{}; }

namespace {

const char* line_or_empty(const char* line) { return line != nullptr ? line : ""; }

// One key or click with the pointer shown; the pointer is left as it was.
int wait_one_input() {
    // Read before m_show(), so that a pointer hidden until now is hidden again after the wait.
    const int shown = mouse.pointer_shown;
    m_show();
    const int c = m_wait_input(1);
    if (shown == 0) m_hide();
    return c;
}

bool monochrome() {
    const int m = scr.screen_mode;
    return m == 7 || m == 2 || m == 0 || m == 8;
}

}  // namespace

int msg_box(int row, int col, int nlines, int frame_attr, int fill_attr, int text_attr,
            int style) {
    // The limit keeps the loop inside msg_lines; the first line alone sets the width.
    nlines = std::clamp(nlines, 0, MAX_MSG_LINES);
    win_open(row, col, nlines, txt_display_len(line_or_empty(msg.msg_lines[0])), fill_attr,
             frame_attr, style);
    for (int i = 0; i < nlines; ++i)
        scr_put_coded(row + 1 + i, col + 1, line_or_empty(msg.msg_lines[i]), text_attr);
    const int help = input.help_enabled;
    const int c = wait_one_input();
    input.help_enabled = help;
    win_close();
    return c;
}

int msg_system_error(int row, int, int nlines) {
    nlines = std::clamp(nlines, 0, MAX_SYSERR_LINES);
    const int help = input.help_enabled;
    const char* reference = line_or_empty(msg.syserr_lines[0]);
    int len = txt_display_len(reference);
    // With a first line under 10 characters the second sets position and width: msg_bad_date() has
    // 7 blanks, then 21 characters, so c = 38 - 10 = 28 and w = 21.
    if (len < 10) {
        reference = line_or_empty(msg.syserr_lines[1]);
        len = txt_display_len(reference);
    }
    const int c = 38 - txt_display_len(reference) / 2;
    // At least 20, so that the 15 characters of the title fit from c + 5 on.
    const int w = std::max(len, 20);
    const char* title = " System-Fehler ";
    int text_attr = 0;
    if (monochrome()) {
        win_open(row, c - 1, nlines + 2, w + 2, scr.attr_normal, scr.attr_bright, 1, 9);
        scr_put_chars(row, c + 5, title);
        text_attr = scr.attr_bright;
    } else {
        win_open(row, c - 1, nlines + 2, w + 2, 3, 2, 1, 9);
        scr_put_text_parts(row, c + 5, title, 0, 4, 0, 0);
        text_attr = 4;
    }
    for (int i = 0; i < nlines; ++i)
        scr_put_coded(row + 2 + i, c + 1, line_or_empty(msg.syserr_lines[i]), text_attr);
    // Help is off during the wait; the saved setting returns once the box is closed.
    input.help_enabled = 0;
    wait_one_input();
    win_close();
    input.help_enabled = help;
    return input.key_word & 0xFF;  // 0xE0 for a grey key, unlike the boxes' character code
}

void msg_bad_date() {
    msg.syserr_lines[0] = "       ";
    msg.syserr_lines[1] = " Fehlerhaftes Datum! ";
    msg_system_error(11, 32, 2);
}

void msg_not_found() {
    msg.msg_lines[0] = " Bezeichnete(s) Datei/Verzeichnis nicht gefunden! ";
    msg_box(10, 18, 1, scr.attr_bright, scr.attr_normal, scr.attr_normal, 1);
}

}  // namespace tk
