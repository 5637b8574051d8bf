/*
 * Lets the user choose text and background colour, applies the pair to the screen at once and asks
 * whether to keep it. Each round goes from the select box through scr_set_colours to the preview
 * box, until the pair is accepted or the dialog cancelled. Accepting stores it as text in svc;
 * cancelling puts back the colours found at the start.
 */
#include <cstdio>
#include <cstring>

#include "platform/pc.h"
#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace tk {

namespace {

constexpr int COLOURS = 8;

struct ColourItem {
    const char* label;
    uint16_t hot_key;
};

// The position in the table is the colour number, here and in the background table, so the order
// must stay.
constexpr ColourItem foreground_items[COLOURS] = {
    {"ƒ1 schwarz", 0x7800}, {"ƒ2 blau   ", 0x7900}, {"ƒ3 grün   ", 0x7A00},
    {"ƒ4 cyan   ", 0x7B00}, {"ƒ5 rot    ", 0x7C00}, {"ƒ6 magenta", 0x7D00},
    {"ƒ7 braun  ", 0x7E00}, {"ƒ8 weiß   ", 0x7F00},
};
constexpr ColourItem background_items[COLOURS] = {
    {"ƒschwarz", 0x1F00}, {"ƒblau   ", 0x3000}, {"ƒgrün   ", 0x2200}, {"ƒcyan   ", 0x2E00},
    {"ƒrot    ", 0x1300}, {"ƒmagenta", 0x3200}, {"ƒbraun  ", 0x3000}, {"ƒweiß   ", 0x1100},
};

struct Colours {
    int fg, bg;
};

// The masks keep three bits each: attribute 0x17 gives text 7 on background 1.
Colours current_colours() { return {scr.attr_normal & 7, (scr.attr_normal >> 4) & 7}; }

int chosen_in(int first) {
    for (int i = 0; i < COLOURS; ++i)
        if (sel.select_items[first + i].state != 0) return i;
    return 0;
}

// The colours chosen in the select box; -1 when it was cancelled.
int choose(Colours pass, Colours& chosen) {
    // Items 0 to 7 are the text colours and 8 to 15 the backgrounds; chosen_in reads them back by
    // the same offsets.
    for (int i = 0; i < COLOURS; ++i) {
        sel_set_choice(i, 8 + i, 13, 'A', i == pass.fg, foreground_items[i].label,
                       foreground_items[i].hot_key);
        sel_set_choice(COLOURS + i, 8 + i, 33, 'B', i == pass.bg, background_items[i].label,
                       background_items[i].hot_key);
    }
    std::snprintf(sel.select_title, sizeof sel.select_title,
                  " Zeichenfarbe         Hintergrundfarbe ");
    if (SELECT_BOX(2 * COLOURS + SELECT_STANDARD_BUTTONS) == -1) return -1;
    chosen = {chosen_in(0), chosen_in(COLOURS)};
    return 0;
}

int preview() {
    return m_button_box(
        {" Beispiel für ausgewählte Farbkombination ", " ", " normal  ƒfƒeƒtƒt  ", "  "},
        {"<ƒOk, übernehmen>", "<ƒändern>", "<ƒabbrechen>"});
}

}  // namespace

void svc_colour_dialog(int /*row*/, int /*col*/) {
    if (scr.screen_mode == 7) {
        svc_no_colour_msg();
        return;
    }
    const Colours found = current_colours();
    win_open(1, 10, 1, 40, scr.attr_inverse, scr.attr_inverse, 2);
    scr_put_text_parts(2, 15, " Bildschirmfarben ändern ", 2, 0, 0, 0);

    Colours pass = found;
    for (;;) {
        Colours chosen;
        if (choose(pass, chosen) == -1) break;
        // Equal colours would make text unreadable, so two beeps sound and black on white (0 on 7)
        // is previewed instead.
        if (chosen.fg == chosen.bg) {
            pc::console_write("\a\a");
            chosen = {0, 7};
        }
        scr_set_colours(chosen.fg, chosen.bg);
        const int answer = preview();
        if (answer == 0) {
            char text[sizeof svc.colour_text];
            std::snprintf(text, sizeof text, "%d,%d", chosen.fg, chosen.bg);
            // Set only when the pair differs from the stored one; accepting the same colours
            // leaves the flag as it was.
            if (std::strcmp(text, svc.colour_text) != 0) svc.params_changed = 1;
            std::memcpy(svc.colour_text, text, sizeof text);
            win_close();
            return;
        }
        // Only the third button cancels here; the second one and Esc (-1) go back to the select
        // box with this pair preselected.
        if (answer == 2) break;
        pass = chosen;
    }
    // Cancelled: the colours found at the start, not those of the last preview.
    scr_set_colours(found.fg, found.bg);
    win_close();
}

}  // namespace tk
