// The headless input model: when scripted steps are released, the BIOS buffer, the mouse
// driver's press data and the virtual clock.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "platform/headless.h"
#include "platform/pc.h"

namespace {

// Every test starts from th::reset(), because script, clock and mouse are reached through free
// functions rather than through a fixture object.
class Input : public ::testing::Test {
protected:
    void SetUp() override { th::reset(); }
};

// A flush as the toolkit's input wait does it before waiting.
int flush() {
    int dropped = 0;
    // A scripted key that is not yet released does not count as waiting, so the loop ends at the
    // first gap. The count tells the caller how much lay in the buffer.
    while (pc::key_waiting()) {
        pc::key_read_word();
        ++dropped;
    }
    return dropped;
}

TEST_F(Input, FlushBeforeAWaitNeverEatsAScriptedKey) {
    th::keys({"Enter", "Esc"});
    EXPECT_EQ(flush(), 0);
    // The high byte is the scan code and the low byte the character, here 0x1C and 0x0D for Enter.
    EXPECT_EQ(pc::key_read_word(), 0x1C0D);
    EXPECT_EQ(flush(), 0);
    EXPECT_EQ(pc::key_read_word(), 0x011B);
}

TEST_F(Input, TypeaheadLiesInTheBufferAndIsFlushed) {
    th::key("Enter");
    th::typeahead("Tab");
    th::typeahead("Space");
    th::key("Esc");
    EXPECT_EQ(pc::key_read_word(), 0x1C0D);
    // Tab and Space come in as typeahead behind Enter, so both are dropped. Esc is an ordinary
    // step and has to survive for the next blocking read.
    EXPECT_EQ(flush(), 2);
    EXPECT_EQ(pc::key_read_word(), 0x011B);
}

TEST_F(Input, KeyStaysInTheBufferUntilRead) {
    th::key("Alt-O");
    uint16_t word = 0;
    while (!pc::key_waiting(&word)) pc::idle_until(pc::clock_ms() + 5);
    EXPECT_EQ(word, 0x1800);
    // key_waiting(&word) only looks at the key. If it removed the word, this check and the read
    // below would find nothing.
    EXPECT_TRUE(pc::key_waiting());
    EXPECT_EQ(pc::key_read_word(), 0x1800);
    EXPECT_EQ(pc::shift_status(), pc::SHIFT_ALT);
}

TEST_F(Input, ClockMovesOnlyWhileWaiting) {
    const int64_t t0 = pc::clock_ms();
    pc::idle_until(t0 + 250);
    EXPECT_EQ(pc::clock_ms(), t0 + 250);
    th::wait(1000);
    th::key("Enter");
    pc::key_read_word();
    EXPECT_GE(pc::clock_ms(), t0 + 1250);
    EXPECT_LT(pc::clock_ms(), t0 + 1260);
}

// A program waiting as the toolkit does (poll the keyboard, then idle for a minute or until
// input): a step that only looks at the screen must not cost the wait its minute.
TEST_F(Input, AStepThatOnlyLooksTakesNoTime) {
    const auto wait_key = [] {
        while (!pc::key_waiting()) pc::idle_until(pc::clock_ms() + 60000);
        return pc::key_read_word();
    };
    int64_t took[2] = {};
    for (const int looks : {0, 1}) {
        th::reset();
        th::key("Enter");
        if (looks) pc::headless::snapshot([] {});
        th::key("Esc");
        EXPECT_EQ(wait_key(), 0x1C0D);
        const int64_t t0 = pc::clock_ms();
        EXPECT_EQ(wait_key(), 0x011B);
        took[looks] = pc::clock_ms() - t0;
    }
    EXPECT_EQ(took[1], took[0]);
    EXPECT_LT(took[0], 5);
}

TEST_F(Input, IdleWithoutAPollDoesNotTakeTheNextKey) {
    // A presentation time spent idle (no keyboard poll) must not release the answer early.
    th::key("Enter");
    pc::idle_until(pc::clock_ms() + 500);
    EXPECT_EQ(flush(), 0);
    EXPECT_EQ(pc::key_read_word(), 0x1C0D);
}

TEST_F(Input, BusyPollingLoopsEnd) {
    const int64_t t0 = pc::clock_ms();
    while (pc::clock_ms() < t0 + 100) pc::mouse_press_data(0);
    SUCCEED();
}

TEST_F(Input, BlockingReadWithScriptUsedUpEndsTheRun) {
    th::key("Enter");
    // The second read finds no step left. th::run then returns with waiting set, and its message
    // holds the text written between the two reads.
    const th::Run r = th::run([] {
        pc::key_read_word();
        pc::console_write("weiter");
        pc::key_read_word();
    });
    EXPECT_TRUE(r.waiting);
    EXPECT_NE(r.message.find("weiter"), std::string::npos);
}

TEST_F(Input, PollingWithScriptUsedUpEndsTheRun) {
    // The body has no exit of its own, so only a pc call can end the run once the script is empty.
    const th::Run r = th::run([] {
        for (;;) {
            if (pc::key_waiting()) pc::key_read_word();
            pc::idle_until(pc::clock_ms() + 10);
        }
    });
    EXPECT_TRUE(r.waiting);
}

// The mouse driver: press data per button as function 5 reports it.
struct Poll {
    pc::PressData left, right;
};

Poll wait_for_press() {
    for (;;) {
        const pc::PressData right = pc::mouse_press_data(1);
        const pc::PressData left = pc::mouse_press_data(0);
        if (right.count || left.count) return {left, right};
        // The result is ignored on purpose. The call is the keyboard poll, without which idling
        // alone does not release a scripted key.
        pc::key_waiting();
        pc::idle_until(pc::clock_ms() + 5);
    }
}

TEST_F(Input, ClickGivesCountAndPositionOfThePress) {
    th::click(12, 40);
    const Poll p = wait_for_press();
    EXPECT_EQ(p.left.count, 1);
    // Row 12 and column 40 become mouse units of 8 per cell: x = 40 * 8 = 320 and y = 12 * 8 = 96.
    EXPECT_EQ(p.left.x, 320);
    EXPECT_EQ(p.left.y, 96);
    EXPECT_EQ(p.left.status & 1, 1);
    EXPECT_EQ(p.right.count, 0);
    // The query reset the count; after the release the button is up.
    pc::idle_until(pc::clock_ms() + 100);
    const pc::PressData again = pc::mouse_press_data(0);
    EXPECT_EQ(again.count, 0);
    EXPECT_EQ(again.status, 0);
}

TEST_F(Input, DoubleClickShowsTheSecondPressWithinTheWindow) {
    th::double_click(3, 7, 150);
    wait_for_press();
    const int64_t t0 = pc::clock_ms();
    bool second = false;
    while (!second && pc::clock_ms() < t0 + 250) {
        const pc::PressData d = pc::mouse_press_data(0);
        second = (d.status & 1) && d.count > 0;
        if (!second) pc::idle_until(t0 + 250);
    }
    EXPECT_TRUE(second);
    EXPECT_GE(pc::clock_ms(), t0 + 149);
    EXPECT_LT(pc::clock_ms(), t0 + 160);
}

TEST_F(Input, PressReleasedBeforeTheQueryIsStillSeenOnce) {
    th::right_click(1, 2);
    th::key("Esc");
    // The program reads keys only: the click passes; the press waits in the driver.
    EXPECT_EQ(pc::key_read_word(), 0x011B);
    const pc::PressData d = pc::mouse_press_data(1);
    EXPECT_EQ(d.count, 1);
    // Bit 1 stands for the right button. The first query still reports it down although the click
    // is over, and the next one gives 0.
    EXPECT_EQ(d.status & 2, 2);
    EXPECT_EQ(pc::mouse_press_data(1).status, 0);
}

TEST_F(Input, WithoutADriverNoClickArrives) {
    pc::set_mouse_present(false);
    EXPECT_FALSE(pc::mouse_reset());
    th::click(0, 0);
    // The click step must be passed over without a driver, or this Enter behind it would never be
    // released.
    th::key("Enter");
    EXPECT_EQ(pc::key_read_word(), 0x1C0D);
    EXPECT_EQ(pc::mouse_press_data(0).count, 0);
}

TEST_F(Input, PointerShowHideFollowsTheDriverCounter) {
    EXPECT_TRUE(pc::mouse_reset());
    EXPECT_FALSE(pc::mouse_pointer_visible());
    pc::mouse_show();
    EXPECT_TRUE(pc::mouse_pointer_visible());
    // Taking hidden after the reset as -1 and visible as 0, the calls run 0, -1, -2, -1, 0. Two
    // hides therefore need two shows.
    pc::mouse_hide();
    pc::mouse_hide();
    pc::mouse_show();
    EXPECT_FALSE(pc::mouse_pointer_visible());
    pc::mouse_show();
    EXPECT_TRUE(pc::mouse_pointer_visible());
}

TEST_F(Input, FixedDateAndItsCalendar) {
    pc::set_today({24, 12, 1994});
    const pc::Date d = pc::today();
    EXPECT_EQ(d.day, 24);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.year, 1994);
    std::time_t t = pc::calendar_time();
    std::tm local{};
    localtime_r(&t, &local);
    EXPECT_EQ(local.tm_mday, 24);
    // tm_year counts from 1900, so 1994 reads as 94.
    EXPECT_EQ(local.tm_year, 94);
}

}  // namespace
