// The fatal stops end the process with the exit byte the parent sees.
#include "toolkit_fixture.h"

namespace tk {
namespace {

using StopsDeathTest = ToolkitTest;

TEST_F(StopsDeathTest, RealExitCodes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    scr_init();
    EXPECT_EXIT(
        {
            pc::set_exit_throws(false);
            key_later(0x1E61);
            char dst[4];
            txt_copy_bounded(dst, 3, "abcd");
        },
        ::testing::ExitedWithCode(157), "Bereichs");
    EXPECT_EXIT(
        {
            pc::set_exit_throws(false);
            cls3(0, 0, 0, 80, ' ', 7);
        },
        ::testing::ExitedWithCode(255), "Fehler 40/80 bei cls3");
}

}  // namespace
}  // namespace tk
