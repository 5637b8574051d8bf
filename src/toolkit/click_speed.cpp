/*
 * Asks for the double-click time in a five-button box and stores the answer in mouse.dbl_click_ms.
 * The texts go into the button_box slots by hand before m_button shows them.
 */
#include <iterator>

#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/text.h"

namespace tk {

namespace {

// The blanks padding the first line matter: m_button takes the box's text width from it.
constexpr const char* LINES[] = {
    "Empfindlichkeit für Mausklick ändern                 ",
    "",
    "Hiermit kann die Zeitspanne die zum Ausführen des ",
    "zweiten Mausklicks verfügbar ist, damit er als ",
    "Doppelklick interpretiert wird, eingestellt werden!",
    " - 'niedrig' bedeutet, daß nur schnell hintereinander",
    "    ausführte Klicks Doppelklicks sind!",
};
constexpr const char* BUTTONS[] = {"<ƒsehr niedrig>", "<ƒniedrig>", "<ƒmittel>", "<ƒhoch>",
                                   "<ƒganz hoch>"};
constexpr int32_t ESC_CLICK_MS = 100;

}  // namespace

void m_click_speed_dialog() {
    constexpr int lines = static_cast<int>(std::size(LINES));
    constexpr int buttons = static_cast<int>(std::size(BUTTONS));
    for (int i = 0; i < lines; ++i)
        txt_copy_bounded(button_box.box_lines[i], BOX_SLOT_LEN - 1, LINES[i]);
    for (int i = 0; i < buttons; ++i)
        txt_copy_bounded(button_box.box_buttons[i], BOX_SLOT_LEN - 1, BUTTONS[i]);
    const int choice = m_button(lines, buttons, 0);
    // Buttons 0 to 4 give 150, 200, 250, 300 and 350 ms; Esc also sets a value, 100, rather than
    // keeping the old one.
    mouse.dbl_click_ms = choice < 0 ? ESC_CLICK_MS : 150 + 50 * choice;
}

}  // namespace tk
