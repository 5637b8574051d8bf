/*
 * Runs print jobs through the three targets of the printer layer: the capture buffer, a file and a
 * command fed through a pipe. Bytes gathered by printer_write are checked after printer_flush,
 * which ends a printout. Problems show in the status before a job, and in the error flag,
 * last_error and the critical handler after it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "support/harness.h"
#include "support/host_files.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/printer.h"

namespace fs = std::filesystem;

namespace {

using th::read_file;

class Printer : public ::testing::Test {
protected:
    void SetUp() override { th::reset(); }
    // GoogleTest builds a new fixture for each test, so the files of one test never meet those of
    // another.
    th::TempDir dir{"tm_printer"};
};

TEST_F(Printer, CaptureKeepsTheBytesExactly) {
    // The 14 bytes include a tab, an escape, CR LF and one byte above 0x7F, so expanding,
    // translating or masking would show.
    const std::string job("\tZeile\x1B-\x01\x81\r\n\f\a", 14);
    EXPECT_TRUE(pc::printer_write(job));
    pc::printer_flush();
    EXPECT_EQ(th::printer_bytes(), job);
}

TEST_F(Printer, ScriptedStatusThenSteady) {
    // The listed values are handed out once each in order, then the last argument repeats.
    pc::set_printer_status_script({0x08, 0x10}, 0x90);
    EXPECT_EQ(pc::printer_status(), 0x08);
    EXPECT_EQ(pc::printer_status(), 0x10);
    EXPECT_EQ(pc::printer_status(), 0x90);
    EXPECT_EQ(pc::printer_status(), 0x90);
}

TEST_F(Printer, FileTargetAppendsEachPrintout) {
    const fs::path out = dir / "LPT1.PRN";
    pc::set_printer_file(out.string());
    EXPECT_EQ(pc::printer_status(), pc::PRINTER_READY);
    pc::printer_write("eins\f");
    pc::printer_flush();
    EXPECT_EQ(read_file(out), "eins\f");
    pc::printer_write("zwei\f");
    pc::printer_flush();
    EXPECT_EQ(read_file(out), "eins\fzwei\f");
}

TEST_F(Printer, UnwritableFileIsNotReadyAndSetsTheErrorFlag) {
    // The directory "fehlt" is never created, so the file cannot be opened. The status tells this
    // before a byte is written, and the error flag stays up until it is cleared.
    pc::set_printer_file((dir / "fehlt" / "LPT1.PRN").string());
    EXPECT_NE(pc::printer_status(), pc::PRINTER_READY);
    pc::printer_write("x");
    pc::printer_flush();
    EXPECT_TRUE(pc::printer_error());
    pc::printer_clear_error();
    EXPECT_FALSE(pc::printer_error());
}

TEST_F(Printer, PipeRunsTheCommandWithoutAShell) {
    // Each word reaches the program as it is: a shell would have cut the name at the ';'.
    const fs::path a = dir / "a", b = dir / "b;x";
    // The two spaces must not produce an empty argument. tee copies its input to both files, which
    // shows what names it was given.
    pc::set_printer_command("tee " + a.string() + "  " + b.string());
    EXPECT_EQ(pc::printer_status(), pc::PRINTER_READY);
    pc::printer_write("Seite\f");
    pc::printer_flush();
    EXPECT_FALSE(pc::printer_error());
    EXPECT_EQ(read_file(a), "Seite\f");
    EXPECT_EQ(read_file(b), "Seite\f");
}

TEST_F(Printer, MissingOrFailingCommandIsReported) {
    pc::set_printer_command("kein-solches-programm-xyz");
    EXPECT_NE(pc::printer_status(), pc::PRINTER_READY);
    pc::set_printer_command("false");
    // The job is larger than the usual 64 KiB pipe buffer, so it cannot simply vanish into the
    // pipe of a command that reads nothing.
    pc::printer_write(std::string(100000, 'x'));  // the reader is gone: EPIPE, not death
    pc::printer_flush();
    EXPECT_TRUE(pc::printer_error());
}

TEST_F(Printer, CommandOutputStaysOffTheScreenAndAFailedExitIsAFailedPrintout) {
    const fs::path script = dir / "lp.sh";
    // The script reads its whole input before it exits with 3, so only the exit status can mark
    // this job as failed.
    th::write_file(script, "#!/bin/sh\ncat >/dev/null\necho request id is 7\necho no printer >&2\nexit 3\n");
    fs::permissions(script, fs::perms::owner_all);
    // Our own standard output and error stand in for the terminal.
    const fs::path seen = dir / "seen";
    // Empties the stdio buffers first, or earlier test output would end up in the sink and spoil
    // the comparison.
    std::fflush(nullptr);
    const int saved_out = dup(1), saved_err = dup(2);
    const int sink = open(seen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(sink, 1);
    dup2(sink, 2);
    pc::set_printer_command(script.string());
    pc::printer_write("Seite\f");
    pc::printer_flush();
    // The real descriptors come back before the checks, so that a failure message reaches the
    // terminal and not the file.
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(sink);
    close(saved_out);
    close(saved_err);
    EXPECT_EQ(read_file(seen), "");
    EXPECT_TRUE(pc::printer_error());
    EXPECT_EQ(pc::last_error(), EIO);
}

// A failed command is asked about like any device error; a retry prints the whole job anew,
// Esc leaves the error flag set.
TEST_F(Printer, FailedCommandAsksTheCriticalHookAndARetryPrintsTheWholeJob) {
    const fs::path script = dir / "lp.sh", out = dir / "out", failed_once = dir / "failed_once";
    // The first run swallows the job, leaves the marker file and fails. The second finds the
    // marker and writes its input to out.
    th::write_file(script, "#!/bin/sh\nif [ -e " + failed_once.string() + " ]; then cat >" + out.string() +
                               "; else cat >/dev/null; touch " + failed_once.string() + "; exit 1; fi\n");
    fs::permissions(script, fs::perms::owner_all);
    // Static, so that the handler reaches them without a capture. They outlive the test body and
    // are therefore set by hand.
    static int asked;
    static bool retry;
    asked = 0;
    pc::set_critical_handler([](const pc::CriticalError& e) {
        ++asked;
        EXPECT_EQ(e.errnum, EIO);
        EXPECT_FALSE(e.disk);
        return retry;
    });
    const std::string job = "\tSeite 1\n" + std::string(5000, 'x') + "\f\a";

    retry = true;
    pc::set_printer_command(script.string());
    pc::printer_write(job);
    pc::printer_flush();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(pc::printer_error());
    // A retry that sent only the remainder would leave out shorter than the job.
    EXPECT_EQ(read_file(out), job);

    retry = false;
    asked = 0;
    pc::set_printer_command("false");
    pc::printer_write("Seite\f");
    pc::printer_flush();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(pc::printer_error());
    EXPECT_EQ(pc::last_error(), EIO);
    // Takes the handler out again, so that it does not answer for later tests in this process.
    pc::set_critical_handler(nullptr);
}

}  // namespace
