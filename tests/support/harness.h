// Headless runs for tests: a clean layer, scripted keys and clicks, and what the program left
// on the screen, the printer and in its exit code.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace th {

// A clean headless layer: page, cursor, input, clock, printer, hooks, drives, script.
void reset();

// ---- script ----

// Keys by name ("Enter", "Shift-Tab", "Alt-D", "0x1C0D"); throws std::invalid_argument for
// an unknown name.
void key(std::string_view name);
void keys(std::initializer_list<std::string_view> names);
void key_word(uint16_t word, uint8_t shift = 0);
// Typed text: each character its German key, upper case with the Shift byte. The text is
// CP437, as every literal of our sources is (write th::type("Übung")); type_utf8 for text
// read from a UTF-8 file.
void type(std::string_view cp437);
void type_utf8(std::string_view utf8);
// The same text reaching the program in one read (keys bundled by a slow link, tmux send-keys).
void type_at_once(std::string_view cp437);
// A key typed while the program is busy with the step before (it lies in the typeahead buffer).
void typeahead(std::string_view name);
void click(int row, int col);
void double_click(int row, int col, int gap_ms = 100);
void right_click(int row, int col);
void right_double_click(int row, int col, int gap_ms = 100);
void wait(int ms);  // before the next step

// ---- runs ----

struct Run {
    bool exited = false;    // pc::exit was called (or the program's main returned)
    int code = 0;           // as passed to pc::exit / returned by main
    int exit_byte = 0;      // what the parent process sees
    bool waiting = false;   // the script ran out while the program waited for input
    std::string not_taken;  // or a step it never took (a click where it reads only keys)
    std::string screen;     // the screen at the end (25 rows, UTF-8)
    std::string message;    // why the run ended, for failure messages
};

// Runs fn headless until it returns, calls pc::exit or waits after the script ran out.
Run run(const std::function<void()>& fn);
// Runs a program's main with its arguments (argv[0] is the program name).
Run run_program(int (*main)(int, char**), const std::string& name, const std::vector<std::string>& args = {});

// Reads n keys as the line editors do, each after the typeahead flush, on any back end: their
// characters, a key that does not come within a second as 0.
std::string flush_and_read(int n);

// ---- what is on the screen ----

// Rows in CP437, to compare with the sources' literals (EXPECT_EQ(th::row_text(3), "Übung")).
std::string row(int r);        // the 80 characters
std::string row_text(int r);   // the same without trailing blanks
// For messages and printing: the screen's glyphs as UTF-8.
std::string row_utf8(int r);
std::string screen();          // the 25 rows in UTF-8, each ending in '\n'
uint8_t attr(int r, int c);
std::vector<uint8_t> attrs(int r);
struct Cursor {
    int row, col;
};
Cursor cursor();
std::string printer_bytes();   // captured printer bytes (CP437)
long beeps();

}  // namespace th
