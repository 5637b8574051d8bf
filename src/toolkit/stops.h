// Fatal stops: the text is shown, remembered for the restored terminal, and the program
// ends through the layer's exit (which runs the exit hooks).
#pragma once

namespace tk {

enum class StopKey {
    none,        // end at once
    any_key,     // wait for one key (console read, typeahead kept)
    fresh_key,   // drop the typeahead, then wait for one key
};

// Writes text at (row, 0) in attr (at most the width of the row), then ends with code.
[[noreturn]] void stop_on_row(int row, const char* text, int attr, StopKey key, int code);
// Writes text and a line end through standard output at the cursor, then ends with code.
[[noreturn]] void stop_console(const char* text, StopKey key, int code);

}  // namespace tk
