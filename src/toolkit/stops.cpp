#include "toolkit/stops.h"

#include <string>

#include "platform/pc.h"
#include "toolkit/screen.h"

namespace tk {

namespace {

// A raw key read: a stop must not run the help hook over a broken screen.
void await_key(StopKey key) {
    if (key == StopKey::none) return;
    if (key == StopKey::fresh_key)
        while (pc::key_waiting()) pc::key_read_word();
    pc::key_read_word();
}

[[noreturn]] void end_program(const std::string& text, StopKey key, int code) {
    pc::note_fatal_text(text);
    await_key(key);
    pc::exit(code);
}

}  // namespace

void stop_on_row(int row, const char* text, int attr, StopKey key, int code) {
    const std::string line = std::string(text).substr(0, scr.screen_cols);
    scr_put_text(row, 0, line.c_str(), attr);
    end_program(line, key, code);
}

void stop_console(const char* text, StopKey key, int code) {
    pc::console_write(text);
    pc::console_write("\n");
    end_program(text, key, code);
}

}  // namespace tk
