/*
 * Blocks for a key, then echoes its word through the console, so scripted input shows on the page.
 */
#include "demo_program.h"

#include <cstdio>

#include "platform/pc.h"

namespace th {

int demo_main(int, char**) {
    pc::set_text_mode(3);
    pc::console_write("Tastenprobe: jede Taste zeigt ihr Wort, Esc beendet.\n");
    for (;;) {
        const uint16_t word = pc::key_read_word();
        if (word == 0x011B) {
            pc::console_write("\nEnde.\n");
            return 0;
        }
        // Four hex digits, a blank and the terminator need six bytes.
        char text[8];
        std::snprintf(text, sizeof text, "%04X ", word);
        pc::console_write(text);
    }
}

}  // namespace th
