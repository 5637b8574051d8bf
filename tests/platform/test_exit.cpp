/*
 * Checks how the program stops. In the first test pc::exit runs the hooks and throws, so th::run
 * can report code, exit byte and screen; the death test switches the throwing off and lets a child
 * process really end.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "platform/pc.h"

namespace {

std::string calls;

class Exit : public ::testing::Test {
protected:
    void SetUp() override {
        th::reset();
        calls.clear();
    }
};

TEST_F(Exit, HeadlessExitThrowsWithTheExitByteAfterTheHooks) {
    pc::at_exit([] { calls += "a"; });
    pc::at_exit([] { calls += "b"; });
    struct Case {
        int code, byte;
    };
    // The exit byte is the low 8 bits of the code: -99 + 256 = 157 and -999 + 1024 = 25.
    for (const Case c : {Case{-1, 255}, Case{-99, 157}, Case{-999, 25}, Case{1, 1}, Case{0, 0}}) {
        pc::set_text_mode(3);
        const th::Run r = th::run([&] {
            pc::console_write("Fehler");
            pc::exit(c.code);
        });
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.exit_byte, c.byte);
        EXPECT_EQ(th::row_text(0), "Fehler");  // the screen at the moment of the stop
    }
    // Five exits follow, but the hooks are used up by the first one.
    EXPECT_EQ(calls, "ba");  // each hook once, the last registered first
}

void fatal_stop(int code) {
    pc::set_exit_throws(false);
    pc::note_fatal_text("Bereichsüberschreitung strcpy");
    pc::exit(code);
}

TEST(ExitDeathTest, RealExitCodesAndTheStopTextOnStderr) {
    th::reset();
    // stderr carries the text in UTF-8.
    EXPECT_EXIT(fatal_stop(-1), ::testing::ExitedWithCode(255), "Bereichs\xC3\xBC" "berschreitung strcpy");
    EXPECT_EXIT(fatal_stop(-99), ::testing::ExitedWithCode(157), "berschreitung strcpy");
}

}  // namespace
