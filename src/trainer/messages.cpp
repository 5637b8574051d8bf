/*
 * Puts the trainer's messages on the screen through the toolkit's boxes. tr_message picks a
 * numbered text and passes it by way of tr_normal_box to tr_box, which fills the shared msg_lines
 * before it opens the box. tr_line_and_key needs no box and also works on the graphics screen.
 */
#include "trainer/messages.h"

#include <cstdio>

#include "graphics/graf_bib.h"
#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "trainer/exercise.h"

namespace tr {

int tr_box(int row, int col, std::initializer_list<const char*> lines, int frame_attr,
           int fill_attr, int text_attr) {
    int n = 0;
    // Lines beyond MAX_MSG_LINES are dropped, so n never exceeds the shared array.
    for (const char* line : lines)
        if (n < tk::MAX_MSG_LINES) tk::msg.msg_lines[n++] = line;
    return tk::msg_box(row, col, n, frame_attr, fill_attr, text_attr, 1);
}

int tr_normal_box(int row, int col, std::initializer_list<const char*> lines) {
    const int a = tk::scr.attr_normal;
    return tr_box(row, col, lines, a, a, a);
}

int tr_button_box(std::initializer_list<const char*> lines,
                  std::initializer_list<const char*> buttons, int min_width) {
    return tk::m_button_box(lines, buttons, min_width);
}

void tr_line_and_key(int row, int col, const char* text, int attr) {
    // A graphics_state of 0 means that the graphics screen is on. Only the low four bits of attr
    // serve as colour there, so 0x1E gives 14.
    if (gr::graf.graphics_state == 0) {
        gr::g_rom_text(row, col, text, attr & 0x0F);
        pc::refresh();
    } else {
        tk::scr_put_text(row, col, text, attr);
    }
    tk::key_read(1);
}

void tr_message(int number) {
    switch (number) {
    case 5:
        tr_normal_box(3, 17, {" ACHTUNG: Es ist keine Wortdatei ausgewählt !  ", "",
                              "         Bitte erst Übung starten ! "});
        break;
    case 13:
        tr_normal_box(3, 15, {"ACHTUNG: Eine Datei kann nicht gespeichert werden !!", "",
                              "         Lehrer rufen !!"});
        break;
    case 15: {
        // The buffer has to last until the box returns, as its address goes into the line list.
        char first[64];
        // The name is padded on the left to nine characters; a longer one is printed whole as far
        // as the buffer allows.
        std::snprintf(first, sizeof first, "ACHTUNG: Die Übungsdatei  %9s  ist ",
                      trainer.header.file_name);
        tr_normal_box(3, 19, {first, "", "         bereits bearbeitet !", "",
                              "         Die Übung wird neu begonnen !!"});
        break;
    }
    case 17: {
        char first[64];
        std::snprintf(first, sizeof first, " ACHTUNG: In der Wörterdatei sind über %i ",
                      MAXWORTZAHL);
        tr_normal_box(3, 18, {first, "", "         Wörter abgespeichert !!"});
        break;
    }
    default:
        break;
    }
}

}  // namespace tr
