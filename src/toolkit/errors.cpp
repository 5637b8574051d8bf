/*
 * Answers device errors, failed calls and exhausted memory with boxes on the text screen.
 * err_install binds two entry points: the critical-error handler, which asks through err_ask_retry
 * and keeps the answer in err, and the new-handler, which ends the program. err_report_errno joins
 * the same fatal path for ENOMEM. That path frees the reserve before it draws, so that drawing and
 * exiting have memory to use.
 */
#include "toolkit/errors.h"

#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/pc.h"
#include "toolkit/input.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace tk {

ErrorState err;

void reset_error_state() { err = ErrorState{}; }

namespace {

constexpr std::size_t RESERVE_BYTES = 256 * 1024;

// The DOS device word for the box: AH the read / fail / retry flags of a disk error (bit 7
// for another device), AL the drive.
unsigned device_word(const pc::CriticalError& error) {
    if (!error.disk) return 0x9800;
    // The low byte is the letter's distance from 'A': drive A gives 0x1A00, drive C 0x1A02.
    return 0x1A00 | static_cast<unsigned>(error.drive - 'A');
}

}  // namespace

bool err_ask_retry(int row, int spare, const char* line0, const char* line1, const char* line2) {
    msg.syserr_lines = {line0, line1, line2};
    for (;;) {
        msg_system_error(row, spare, MAX_SYSERR_LINES);
        // Esc is compared as a whole key word, 'w' by its low byte alone; any other key shows the
        // box again.
        if (input.key_word == KEY_ESC) return false;
        if ((input.key_word & 0xFF) == 'w') return true;
    }
}

void err_install() {
    pc::set_critical_handler(err_critical_handler);
    std::set_new_handler([] { err_out_of_memory(); });
    // The reserve comes last, so that a failure to allocate it already reaches the handler set
    // above.
    err.reserve = std::make_unique<char[]>(RESERVE_BYTES);
}

bool err_critical_handler(const pc::CriticalError& error) {
    constexpr int DOS_NOT_READY = 2;
    bool retry;
    if (error.disk && error.dos_code == DOS_NOT_READY) {
        retry =
            err_ask_retry(10, 20, " Laufwerk nicht bereit!          ",
                          "                                 ", " <ESC=Abbruch>   <w=wiederholen> ");
    } else {
        std::snprintf(txt.scratch_text, SCRATCH_LEN, " Device_Nr.: %u      DOS_Nr.: %u          ",
                      device_word(error), static_cast<unsigned>(error.dos_code));
        retry = err_ask_retry(10, 20, txt.scratch_text, "  ",
                              " <ESC=Abbruch>  <w=Zugriff wiederholen> ");
    }
    err.crit_error_result = retry ? 1 : -1;
    return retry;
}

int err_io_prompt() {
    return err_ask_retry(12, 25, " EIN/AUSGABE-FEHLER!            ",
                         "                                ", ERR_RETRY_LINE)
               ? 0
               : 1;
}

void err_report_errno() {
    const int number = pc::last_error();
    if (number == 0) return;
    if (number == ENOMEM) err_out_of_memory();
    // The string from error_text ends with this statement; scratch_text keeps its characters for
    // the box.
    std::snprintf(txt.scratch_text, SCRATCH_LEN, "%s", pc::error_text(number).c_str());
    msg.syserr_lines[0] = txt.scratch_text;
    msg_system_error(10, 10, 1);
}

void err_heap_check() {
    if (!err.heap_check_on) return;
    const char* text = nullptr;
    switch (pc::heap_check()) {
        case pc::HeapStatus::bad_pointer: text = "- ungültiger Zeiger zum Heap"; break;
        case pc::HeapStatus::bad_node: text = "- unbrauchbarer Knoten im Heap"; break;
        case pc::HeapStatus::bad_begin: text = "- unbrauchbarer Heapanfang"; break;
        default: return;
    }
    std::snprintf(txt.scratch_text, SCRATCH_LEN, "%s", text);
}

void err_out_of_memory() {
    // Entered again while ending: nothing is left to show it with.
    if (err.out_of_memory_entered) std::_Exit(pc::EXIT_FATAL & 0xFF);
    // Set before anything below can allocate, so that a second failure takes the short way out
    // above.
    err.out_of_memory_entered = true;
    err.reserve.reset();  // room for what the screen and the exit still need

    constexpr const char* TEXT = "KRITISCHER FEHLER:  Kein Speicherplatz frei! Programmabbruch!";
    if (pc::bios_mode() != scr.screen_mode) pc::set_text_mode(scr.screen_mode);
    cls3(0, 0, SCREEN_ROWS - 1, scr.screen_cols - 1, ' ', 0x07);
    scr_put_text(24, 10, TEXT, scr.attr_inverse_blink);

    // A listing of heap blocks means nothing today; the totals tell what was held.
    const struct mallinfo2 heap = mallinfo2();
    char summary[160];
    // uordblks leaves out the blocks obtained by mmap, which hblkhd counts, so the memory in use
    // is their sum.
    std::snprintf(summary, sizeof summary,
                  "\tBelegter Speicher: %zu KB\t\n\tFreier Speicher im Heap: %zu KB\t\n",
                  (heap.uordblks + heap.hblkhd) / 1024, heap.fordblks / 1024);
    scr_goto(1, 5);
    pc::console_write(summary);
    pc::note_fatal_text(TEXT);
    pc::key_read_word();
    pc::exit(pc::EXIT_FATAL);
}

}  // namespace tk
