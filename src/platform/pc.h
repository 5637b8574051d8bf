// The PC the programs were written for: text video page, BIOS video, keyboard, mouse driver,
// clock, printer, exit handling. The programs call only this layer; one of the back ends
// (headless, terminal, window) stands behind it. DOS services are in dos.h, the graphics
// adapter in graphics.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace pc {

// ---- start-up --------------------------------------------------------------------------

enum class BackendKind { headless, terminal, window };

// Selects and starts the back end from the settings (environment variables PC_*, see the
// README); `preferred` is the program's default when PC_BACKEND is not set. Also maps the
// drives and registers the restore of the terminal at exit. Call once, first thing in main.
void start(int argc, char** argv, BackendKind preferred);

// The back end that runs (headless until start() chose another).
BackendKind backend_kind();

// The program's own directory on the host (the folder of the executable).
const std::string& program_dir();

// ---- text video ------------------------------------------------------------------------

constexpr int TEXT_ROWS = 25;
constexpr int TEXT_COLS = 80;
constexpr int TEXT_CELLS = TEXT_ROWS * TEXT_COLS;

// One cell is character (low byte, CP437) and attribute (high byte). Offsets count cells
// from the top left corner: row * 80 + col. Reads outside the page give 0x0720, writes
// outside it are dropped (and counted, for tests).
uint16_t cell(int offset);
void set_cell(int offset, uint16_t word);
long dropped_cell_writes();

// BIOS video mode (INT 10h AH=0Fh): 3 colour or 7 monochrome (a setting); 18 (0x12) while
// the graphics mode is on. Setting a text mode clears the page to 0x0720 and homes the cursor;
// both adapters also take the black-and-white modes 0 and 2, only a colour one (not PC_MONO)
// the colour modes 1 and 3. False when the adapter refuses the mode (nothing changes).
int bios_mode();
bool set_text_mode(int mode);
bool monochrome_adapter();
// 40 in the modes 0 and 1, else 80. A 40-column page holds its rows one after the other
// from offset 0 (row * 40 + col); shown_cell gives what stands at a position of the 80 x 25
// display, where each of its cells is two columns wide.
int text_columns();
uint16_t shown_cell(int row, int col);
// The graphics device reports here when the 640 x 480 mode is set or left.
void note_graphics_mode(bool on);

// Hardware cursor of page 0 (0-based) and its shape (start scan line << 8 | end scan line;
// 0x2000 hidden).
void set_cursor(int row, int col);
void get_cursor(int& row, int& col);
uint16_t cursor_shape();
void set_cursor_shape(uint16_t shape);

// BIOS scroll (INT 10h AH=06h up / 07h down) of the rectangle by one line; the freed line
// becomes blanks in attr.
void scroll_up(int top, int left, int bottom, int right, uint8_t attr);
void scroll_down(int top, int left, int bottom, int right, uint8_t attr);

// Standard output as DOS shows it: teletype at the hardware cursor with the cell's attribute
// kept (CR, LF, tab to 8, BEL rings, scrolling at row 24). "\n" is CR LF.
void console_write(std::string_view bytes);
void beep();
long beep_count();

// Sends the page to the screen now (the back ends also do it whenever the program waits).
void refresh();

// ---- keyboard (INT 16h) ------------------------------------------------------------------

constexpr uint8_t SHIFT_RIGHT = 0x01, SHIFT_LEFT = 0x02, SHIFT_CTRL = 0x04, SHIFT_ALT = 0x08;

bool enhanced_keyboard();
// Status: true when a key waits; the key stays in the buffer. `word` receives it.
bool key_waiting(uint16_t* word = nullptr);
// Read: waits for a key and removes it. Ctrl-Break gives 0x0000.
uint16_t key_read_word();
// Shift status byte at the time of the last key read (bits 0/1 Shift, 2 Ctrl, 3 Alt).
uint8_t shift_status();
// The user asked to end the program (the window's close button, Ctrl-C where a window program
// was started): Esc is delivered, so that the dialog in front backs out, and the request stays
// until the program takes it and asks its own quit question.
void request_quit();
bool take_quit_request();
// Drops the keys typed ahead (DOS's flush of the key buffer): those typed while the program
// was busy. Keys that arrived while it waited for input, however many at once, and pasted text
// stay and are read in order. The program waits for input from here (or from a blocking read)
// until it takes a key or a click.
void key_flush();

// ---- mouse driver (INT 33h) ------------------------------------------------------------

struct PressData {
    uint16_t status;  // buttons down now: bit 0 left, bit 1 right
    uint16_t count;   // presses of this button since the last query (the query resets it)
    uint16_t x, y;    // driver pixel position of the last press of this button (8 a cell)
};
bool mouse_reset();  // true when a driver answers
void set_mouse_present(bool present);  // setting PC_NO_MOUSE, and tests
bool mouse_present();
void mouse_show();
void mouse_hide();
bool mouse_pointer_visible();
PressData mouse_press_data(int button);  // 0 left, 1 right
// Pointer position in driver pixels (0003h / 0004h), kept inside the limits (0007h
// horizontal, 0008h vertical; a reset lifts them).
void mouse_position(int& x, int& y);
void mouse_set_position(int x, int y);
void mouse_set_horizontal_limits(int min_x, int max_x);
void mouse_set_vertical_limits(int min_y, int max_y);
// Text pointer (000Ah, BX 0): the cell under it is ANDed with the screen mask and XORed with
// the cursor mask; a reset gives 0x77FF / 0x7700.
struct TextPointer {
    uint16_t screen_mask = 0x77FF;
    uint16_t cursor_mask = 0x7700;
};
void mouse_set_text_pointer(uint16_t screen_mask, uint16_t cursor_mask);
TextPointer mouse_text_pointer();

// ---- clock -----------------------------------------------------------------------------

// Milliseconds since the program started (the run time's clock; 64 bits, so that it never
// overflows however long the program runs).
int64_t clock_ms();
// Waits until the clock reaches deadline or input (key or mouse event) arrives, whichever is
// first. Every busy loop of the programs calls this instead of spinning.
void idle_until(int64_t deadline_ms);
// Calendar time (seconds since 1970) and today's date in local time.
std::time_t calendar_time();
struct Date { int day, month, year; };
Date today();
// Fixes today's date (setting PC_DATE; replay --date).
void set_today(const Date& date);

// ---- printer (LPT1) --------------------------------------------------------------------

// BIOS status byte (INT 17h AH=02h): 0x90 ready; 0x10 or any bit of 0x29 not ready.
uint8_t printer_status();
// The run time's printer stream: bytes exactly as given. False (and the error flag set)
// when the target does not take them.
bool printer_write(const void* bytes, std::size_t n);
bool printer_write(std::string_view bytes);
bool printer_error();
void printer_clear_error();
// Port initialisation (INT 17h AH=01h): the stream's error flag cleared; the status byte.
uint8_t printer_init();
void printer_flush();

// ---- heap -----------------------------------------------------------------------------

// The run time's heap check. The host's allocator checks its heap at every call and ends the
// program itself on damage, so a check reports heap_ok unless a test has set the answer.
enum class HeapStatus { heap_ok, empty, bad_begin, bad_node, bad_pointer };
HeapStatus heap_check();
void set_heap_check_answer(HeapStatus status);

// ---- exit ------------------------------------------------------------------------------

constexpr int EXIT_FATAL = -1;          // exit byte 255
constexpr int EXIT_RANGE = -99;         // exit byte 157
constexpr int EXIT_BAD_ARGUMENTS = -999;  // exit byte 25

// Thrown by exit() under the headless back end, so a test can look at the screen at the
// moment the program ended.
struct ProgramExit {
    int code;        // as passed to exit()
    int exit_byte;   // what the parent sees: the low byte
};

// Headless only: false makes exit() end the process for real (death tests).
void set_exit_throws(bool throws);

// Registers a function that runs at exit (the run time's atexit list; each registration runs).
void at_exit(void (*hook)());
// Runs the exit hooks, restores the terminal, repeats the last fatal-stop text on standard
// error and ends the program with the low byte of code (headless: throws ProgramExit).
[[noreturn]] void exit(int code);
// Remembers the text of a fatal stop so that it can be repeated after the screen is restored.
void note_fatal_text(std::string_view cp437_text);
const std::string& last_fatal_text();

// Resets the layer's state (page, cursor, input, clock, printer, hooks) for a new headless run.
void reset_for_test();

}  // namespace pc
