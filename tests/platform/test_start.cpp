/*
 * Starts the platform layer with settings from the environment and looks at the resulting date,
 * drives, video mode and mouse. Bad values must end the process with code 2 and a message naming
 * the setting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos.h"
#include "platform/pc.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

char name[] = "tavo";
// Ends with a null pointer as main's argv does, while the count passed along is 1.
char* argv[] = {name, nullptr};

TEST(Start, SettingsChooseDateDrivesAndMachine) {
    th::reset();
    const fs::path d = fs::temp_directory_path();
    setenv("PC_BACKEND", "headless", 1);
    setenv("PC_DATE", "03.11.1995", 1);
    setenv("PC_DRIVE_D", d.c_str(), 1);
    setenv("PC_PROGRAM_DRIVE", "q", 1);
    setenv("PC_MONO", "1", 1);
    setenv("PC_NO_MOUSE", "1", 1);
    pc::start(1, argv, pc::BackendKind::headless);
    EXPECT_EQ(pc::backend_kind(), pc::BackendKind::headless);
    EXPECT_EQ(pc::today().year, 1995);
    EXPECT_EQ(pc::today().month, 11);
    // C is there without a setting, D comes from PC_DRIVE_D, and Q from PC_PROGRAM_DRIVE, whose
    // small q is raised to a capital.
    EXPECT_EQ(pc::drive_letters(), "CDQ");
    EXPECT_EQ(pc::drive_root('D'), d.string());
    EXPECT_EQ(pc::program_drive(), 'Q');
    EXPECT_EQ(pc::drive_root('Q'), pc::program_dir());
    EXPECT_EQ(pc::current_drive(), 'C');
    // Mode 7 is the monochrome text mode, chosen by PC_MONO.
    EXPECT_EQ(pc::bios_mode(), 7);
    EXPECT_FALSE(pc::mouse_reset());
    // The environment belongs to the whole process, so leftovers would steer later starts.
    for (const char* v : {"PC_BACKEND", "PC_DATE", "PC_DRIVE_D", "PC_PROGRAM_DRIVE", "PC_MONO", "PC_NO_MOUSE"})
        unsetenv(v);
    th::reset();
}

// EXPECT_EXIT runs each block in a child process, so neither the exit nor the setenv calls touch
// the parent.
TEST(StartDeathTest, BadSettingsAreRefusedWithAMessage) {
    EXPECT_EXIT(
        {
            setenv("PC_DATE", "31.13.1995", 1);
            pc::start(1, argv, pc::BackendKind::headless);
        },
        ::testing::ExitedWithCode(2), "PC_DATE=31.13.1995: expected DD.MM.YYYY");
    EXPECT_EXIT(
        {
            setenv("PC_BACKEND", "vga", 1);
            pc::start(1, argv, pc::BackendKind::headless);
        },
        ::testing::ExitedWithCode(2), "PC_BACKEND=vga");
    // A program on the headless back end would wait for a script that never comes.
    EXPECT_EXIT(
        {
            setenv("PC_BACKEND", "headless", 1);
            pc::start(1, argv, pc::BackendKind::terminal);
        },
        ::testing::ExitedWithCode(2), "PC_BACKEND=headless runs only under the tests");
}

}  // namespace
