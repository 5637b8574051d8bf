/*
 * Drives the toolkit's error handling on a headless screen: device-error boxes, printer questions,
 * the heap check and the stops that end the program. A test first queues keys and snapshots, then
 * calls the code through run(), which uses up the queue in order as the code waits for input. A
 * snapshot therefore has to be queued ahead of the key that closes the box it looks at. Afterwards
 * the kept texts, the exit code and the shared err and txt state are compared with the expected
 * values.
 */
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "platform/dos.h"
#include "platform/printer.h"

namespace tk {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

class Errors : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        err_install();
    }
    // Keeps the text of a system-error box line (box row + 2 + line) at the next wait.
    static void see_line(std::string& text, int row, int col, int n) {
        // text is captured by reference and filled only during run(), so the caller's string must
        // outlive the run. The position is captured by value because the parameters are gone by
        // then.
        pc::headless::snapshot([&text, row, col, n] { text = Page::now().text(row, col, n); });
    }
};

// Drive A: is mapped to a folder that does not exist, so the open meets a drive that is not ready.
// The queue runs: picture, W, x, picture, folder created, w. Only the small w retries, and as the
// file exists by then the open succeeds with crit_error_result 1.
TEST_F(Errors, DriveNotReadyIsRetriedUntilTheFileOpens) {
    const fs::path dir = fs::temp_directory_path() / "tk_drive_not_ready";
    fs::remove_all(dir);
    pc::map_drive('A', dir.string());

    std::string first, again;
    see_line(first, 12, 23, 33);
    script({"'W", "'x"});
    see_line(again, 12, 23, 33);
    // Used as a hook: it runs while the box waits, before w is read. Creating the folder ahead of
    // run() would let the first open succeed, and no box would show.
    pc::headless::snapshot([&dir] {  // the disk goes in
        fs::create_directories(dir);
        std::ofstream(dir / "WORT.TXT") << "ab";
    });
    script({"'w"});
    bool opened = false;
    run([&] { opened = pc::open_file("A:\\WORT.TXT", "rb") != nullptr; });
    EXPECT_EQ(first, " Laufwerk nicht bereit!          ");
    EXPECT_EQ(again, first);  // 'W' and other keys only show the box again
    EXPECT_TRUE(opened);
    EXPECT_EQ(err.crit_error_result, 1);
    fs::remove_all(dir);
}

// Esc gives up instead of retrying. opened starts as true, so the check passes only if the open
// was really made and returned null.
TEST_F(Errors, EscFailsTheCallWithItsError) {
    const fs::path dir = fs::temp_directory_path() / "tk_drive_missing";
    fs::remove_all(dir);
    pc::map_drive('A', dir.string());
    script({"Esc"});
    bool opened = true;
    run([&] { opened = pc::open_file("A:\\WORT.TXT", "rb") != nullptr; });
    EXPECT_FALSE(opened);
    EXPECT_NE(pc::last_error(), 0);
    EXPECT_EQ(err.crit_error_result, -1);
}

// Calls the handler directly, so the test picks the error values itself. The retry line is the
// third box line, at row 14, two below line0 at row 12.
TEST_F(Errors, OtherDeviceErrorsShowTheDeviceLine) {
    // A write-protected disk in C: (DOS error code 0).
    std::string line0, line2;
    see_line(line0, 12, 18, 43);
    pc::headless::snapshot([&line2] { line2 = Page::now().text(14, 18, 40); });
    script({"'w"});
    bool retry = false;
    run([&] { retry = err_critical_handler(pc::CriticalError{EROFS, 0, true, 'C'}); });
    EXPECT_EQ(line0, " Device_Nr.: 6658      DOS_Nr.: 0          ");
    EXPECT_EQ(line2, " <ESC=Abbruch>  <w=Zugriff wiederholen> ");
    EXPECT_TRUE(retry);
}

// Ready needs bits 0x80 and 0x10 set and 0x20, 0x08 and 0x01 clear. 0x90 has just the two, and
// 0xD0 adds 0x40, which does no harm. 0x10 and 0x80 each lack one of the pair; 0x98, 0x91 and 0xB0
// each add one error bit.
TEST(PrinterStatus, ReadyOnlyWhenNotBusySelectedAndWithoutErrors) {
    struct Case {
        uint8_t status;
        int ready;
    };
    for (const Case c : {Case{0x90, 1}, Case{0xD0, 1}, Case{0x10, 0}, Case{0x80, 0}, Case{0x98, 0},
                         Case{0x91, 0}, Case{0xB0, 0}, Case{0xB9, 0}, Case{0x18, 0}})
        EXPECT_EQ(prt_status_ready(c.status), c.ready) << std::hex << int(c.status);
}

// Two scripted not-ready answers come before the ready one, so the loop asks twice. The first
// prompt ignores W and closes on w, the second takes the last w, and the third status ends the
// loop with no key left over.
TEST_F(Errors, NotReadyPrinterIsAskedAboutUntilReady) {
    pc::set_printer_status_script({0x18, 0x18}, pc::PRINTER_READY);
    std::string line;
    see_line(line, 14, 23, 32);
    script({"'W", "'w", "'w"});
    int prompts = 0;
    bool gave_up = false;
    run([&] {
        while (!prt_is_ready() && !gave_up) {
            ++prompts;
            gave_up = prt_not_ready_prompt() == 1;
        }
    });
    EXPECT_EQ(line, "     Drucker nicht bereit!      ");
    EXPECT_EQ(prompts, 2);
    EXPECT_FALSE(gave_up);
    EXPECT_EQ(pc::headless::steps_left(), 0u);
}

TEST_F(Errors, PrinterInitClearsTheStreamErrorAndGivesTheStatus) {
    pc::set_critical_handler(nullptr);  // the device error fails without a question
    pc::set_printer_file("/nonexistent-printer-dir/lpt1");
    pc::printer_write("x");
    pc::printer_flush();
    // Asserted first, because the final check would prove nothing if the failed write had not set
    // the stream error.
    ASSERT_TRUE(pc::printer_error());
    EXPECT_EQ(prt_init(), pc::PRINTER_OFFLINE);
    EXPECT_FALSE(pc::printer_error());
}

// scratch_text is set to "davor" before each answer. With the check off it must stay so for a
// damaged heap too; with it on, only the three damage answers replace it, while heap_ok and empty
// leave it alone.
TEST_F(Errors, HeapCheckNamesTheDamageOnlyWhenSwitchedOn) {
    const std::pair<pc::HeapStatus, const char*> cases[] = {
        {pc::HeapStatus::bad_pointer, "- ungültiger Zeiger zum Heap"},
        {pc::HeapStatus::bad_node, "- unbrauchbarer Knoten im Heap"},
        {pc::HeapStatus::bad_begin, "- unbrauchbarer Heapanfang"},
        {pc::HeapStatus::heap_ok, "davor"},
        {pc::HeapStatus::empty, "davor"},
    };
    for (const auto& [status, text] : cases) {
        std::snprintf(txt.scratch_text, SCRATCH_LEN, "davor");
        pc::set_heap_check_answer(status);
        err.heap_check_on = false;
        err_heap_check();
        EXPECT_STREQ(txt.scratch_text, "davor");
        err.heap_check_on = true;
        err_heap_check();
        EXPECT_STREQ(txt.scratch_text, text);
    }
}

// Both prompts share one script, called through a function pointer. The snapshots are queued ahead
// of Esc and so see the first box; the second call then reads w. The start value -2 is neither
// answer, so a prompt that never returned would show.
TEST_F(Errors, PromptsAnswerOneForEscAndZeroForW) {
    struct Case {
        int (*prompt)();
        const char* line0;
    };
    for (const Case c : {Case{err_io_prompt, " EIN/AUSGABE-FEHLER!            "},
                         Case{prt_not_ready_prompt, "     Drucker nicht bereit!      "}}) {
        std::string line0, line2;
        see_line(line0, 14, 23, 32);
        pc::headless::snapshot([&line2] { line2 = Page::now().text(16, 23, 32); });
        script({"Esc", "'w"});
        int first = -2, second = -2;
        run([&] {
            first = c.prompt();
            second = c.prompt();
        });
        EXPECT_EQ(line0, c.line0);
        EXPECT_EQ(line2, ERR_RETRY_LINE);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(second, 0);
    }
}

TEST_F(Errors, ErrorNumberIsReportedByItsText) {
    std::string line;
    see_line(line, 12, 27, 25);
    script({"'x"});
    pc::set_last_error(ENOENT);
    run(err_report_errno);
    EXPECT_EQ(line, "No such file or directory");

    // Nothing to report: no box waits for a key.
    pc::set_last_error(0);
    const th::Run quiet = run(err_report_errno);
    EXPECT_FALSE(quiet.exited);

    // Running out of memory is not just reported like ENOENT: after the key the program ends with
    // the fatal code.
    pc::set_last_error(ENOMEM);
    script({"'x"});
    EXPECT_EQ(run(err_report_errno).code, pc::EXIT_FATAL);
}

// Calls the installed new-handler directly, so no memory has to run out. The old text at row 3
// must be blank afterwards, which shows that the screen was cleared before the message was put on
// row 24.
TEST_F(Errors, OutOfMemoryClearsTheScreenShowsTheLineAndEndsAfterAKey) {
    scr_put_text(3, 0, "old screen", 0x07);
    const std::string text = "KRITISCHER FEHLER:  Kein Speicherplatz frei! Programmabbruch!";
    script({"'x"});
    // Every failed allocation of the programs lands here.
    const th::Run r = run([] { std::get_new_handler()(); });
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, pc::EXIT_FATAL);
    EXPECT_EQ(pc::headless::steps_left(), 0u);
    const Page page = Page::now();
    EXPECT_EQ(page.text(24, 10, static_cast<int>(text.size())), text);
    EXPECT_EQ(page.attrs(24, 10, static_cast<int>(text.size())), std::string(text.size(), 'x'));
    EXPECT_EQ(page.text(3, 0, 10), std::string(10, ' '));
    EXPECT_NE(th::row_text(1).find("Belegter Speicher:"), std::string::npos);
    EXPECT_EQ(pc::last_fatal_text(), text);
}

struct StopCase {
    const char* what;
    void (*stop)();
    int row;  // -1: through standard output at the cursor
    const char* text;
    bool waits_for_key;
    int code;
};

TEST_F(Errors, FatalStopsOfTheToolkit) {
    // Static because the cases are plain function pointers: their lambdas cannot capture, so they
    // reach only static data. dst holds the bound of 5 plus a terminator, and "abcdef" is one
    // character too long for it.
    static char dst[6];
    static const char buffer[1001] = {};
    const StopCase cases[] = {
        {"cls3 beyond the right edge", [] { cls3(0, 0, 0, 80, ' ', 7); }, 24,
         "Fehler 40/80 bei cls3", false, pc::EXIT_FATAL},
        {"eleventh window",
         [] {
             for (int i = 0; i < 11; ++i) win_open(0, 0, 1, 1, 7, 7, 1);
         },
         22, "Interner Fehler!  ..zu viele offene Fenster!", true, pc::EXIT_FATAL},
        {"window off the screen", [] { win_open(23, 0, 1, 10, 7, 7, 1); }, 22,
         "Interner Fehler!  Fenster Nr. 0 Bereichsüberschreitung", true, pc::EXIT_FATAL},
        {"fifteenth hot-area level",
         [] {
             for (int i = 0; i < 15; ++i) m_push_areas();
         },
         -1, "Interner Fehler: Zuviele Mauskoordinaten-Ebenen!", false, pc::EXIT_FATAL},
        {"hot-area underflow", [] { m_pop_areas(); }, -1,
         "Interner Fehler: Mauskoordinaten-Ebenen_Unterlauf!", false, pc::EXIT_FATAL},
        {"bounded copy", [] { txt_copy_bounded(dst, 5, "abcdef"); }, 24,
         "Bereichsüberschreitung strcpy <              abcdef>", true, pc::EXIT_RANGE},
        {"pattern search", [] { istr(buffer, 1001, "x", 0); }, -1, "FEHLER bei istr", true,
         pc::EXIT_FATAL},
        {"push-button arguments", [] { m_button(2, 6, 0); }, -1,
         "\nInterner Fehler Modul 'm_button push_zahl'!\a\a", false, pc::EXIT_BAD_ARGUMENTS},
    };
    for (const StopCase& c : cases) {
        // Resets the fixture between cases, since a stop leaves windows, hot-area levels or an
        // unread key behind. The case after the eleventh window, for example, expects to fail on
        // window number 0.
        SetUp();
        script({"'x"});
        const th::Run r = run(c.stop);
        EXPECT_TRUE(r.exited) << c.what;
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(pc::last_fatal_text(), c.text) << c.what;
        // One key is queued per case, so 0 steps left means the stop waited for it and 1 means it
        // ended without asking.
        EXPECT_EQ(pc::headless::steps_left(), c.waits_for_key ? 0u : 1u) << c.what;
        if (c.row >= 0) {
            const int n = static_cast<int>(std::string(c.text).size());
            EXPECT_EQ(Page::now().text(c.row, 0, n), c.text) << c.what;
        }
    }
}

// Makes a real allocation fail in a child process, with exit really ending it instead of throwing.
// A request of 2 to the power 62 bytes cannot be met, and volatile keeps the compiler from working
// out the size in advance. The message is matched on the child's standard error.
TEST(ErrorsDeathTest, FailedAllocationEndsWithExitByte255) {
    if (SANITIZED) GTEST_SKIP() << "the sanitizer's allocator refuses the request itself";
    EXPECT_EXIT(
        {
            th::reset();
            err_install();
            pc::set_exit_throws(false);
            th::key("Enter");
            volatile std::size_t huge = std::size_t{1} << 62;
            (void)::operator new(huge);
        },
        ::testing::ExitedWithCode(255), "KRITISCHER FEHLER");
}

}  // namespace
}  // namespace tk
