/*
 * Checks the test harness itself, using a small demo program. Typed text, named keys and script
 * lines are queued as key words, which the demo then reads and prints on the text screen. A run
 * ends when the demo exits or when it waits for input that the queue no longer has.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/demo_program.h"
#include "support/harness.h"
#include "platform/pc.h"
#include "support/script.h"

namespace {

class Harness : public ::testing::Test {
protected:
    void SetUp() override { th::reset(); }
};

TEST_F(Harness, TypedTextArrivesAsGermanKeyWords) {
    // On the German layout y and z swap keys, hence scan code 2C for y and 15 for Z. The capital
    // also sets the left shift key.
    th::type("yZä");  // a CP437 literal
    EXPECT_EQ(pc::key_read_word(), 0x2C79);
    EXPECT_EQ(pc::key_read_word(), 0x155A);
    EXPECT_EQ(pc::shift_status(), pc::SHIFT_LEFT);
    EXPECT_EQ(pc::key_read_word(), 0x2884);
    EXPECT_THROW(th::type("\xB3"), std::invalid_argument);
    EXPECT_THROW(th::type_utf8("\xE2\x82\xAC"), std::invalid_argument);  // the euro sign
    EXPECT_THROW(th::key("Hyper-Q"), std::invalid_argument);
}

TEST_F(Harness, DemoProgramRunsFromAScript) {
    std::ostringstream shown;
    th::load_script("# greet, two keys, look, leave\n"
                    "key Enter 0x3B00\n"
                    "screen\n"
                    "type a\n"
                    "wait 500\n"
                    "key Esc\n",
                    shown);
    const th::Run r = th::run_program(th::demo_main, "demo");
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(th::row_text(1), "1C0D 3B00 1E61");
    EXPECT_EQ(th::row_text(2), "Ende.");
    EXPECT_NE(shown.str().find("1C0D 3B00\n"), std::string::npos);
    // The script's screen line runs before the a is typed, so its key word must be absent from the
    // printed picture.
    EXPECT_EQ(shown.str().find("1E61"), std::string::npos);
}

TEST_F(Harness, ScriptRunOutIsReportedWithTheScreen) {
    std::ostringstream shown;
    th::load_script("key Tab\n", shown);
    const th::Run r = th::run_program(th::demo_main, "demo");
    EXPECT_TRUE(r.waiting);
    EXPECT_NE(r.message.find("0F09"), std::string::npos);
}

TEST_F(Harness, ScriptErrorsNameTheLine) {
    std::ostringstream shown;
    for (const char* bad : {"key\n", "click 1\n", "click 1 2 left\n", "wait -5\n", "jump 3\n", "key Nope\n"}) {
        try {
            th::load_script(std::string("# ok\n") + bad, shown);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
