#include "toolkit_fixture.h"

#include "platform/backend.h"

namespace tk {
namespace {

class Input : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        scr_init();
    }
};

struct KeyCase {
    // word is what the keyboard sends and key_word what the program finds afterwards. They differ
    // for Ctrl-Break, which arrives as 0 and is turned into KEY_BREAK so that it can be told from
    // no key.
    uint16_t word;
    uint8_t shift;
    int result;
    uint16_t key_word;
    // One letter for each flag, 'j' when it is set and 'n' when not. At most one is set: Shift
    // goes before Ctrl, and Ctrl before Alt.
    const char* flags;  // shift, ctrl, alt
};

TEST_F(Input, KeyWordsCharactersAndFlags) {
    const KeyCase cases[] = {
        {0x1E61, 0x00, 'a', 0x1E61, "nnn"},
        {KEY_SHIFT_TAB, 0x02, 0, 0x0F00, "jnn"},
        {0x1800, 0x08, 0, 0x1800, "nnj"},             // Alt-O
        {0x1E01, 0x05, 1, 0x1E01, "jnn"},             // Shift+Ctrl: Shift only
        {0x1E01, 0x0C, 1, 0x1E01, "njn"},             // Ctrl+Alt: Ctrl only
        {KEY_LEFT_GREY, 0x00, 0, 0x4BE0, "nnn"},
        {0x0000, 0x00, 0, KEY_BREAK, "nnn"},          // Ctrl-Break is no character
        {KEY_F1, 0x00, 0, 0x3B00, "nnn"},             // help off: F1 is a key
    };
    for (const bool wait : {false, true}) {
        for (const KeyCase& c : cases) {
            key_later(c.word, c.shift);
            const int got = wait ? m_wait_input(1) : key_read(1);
            EXPECT_EQ(got, c.result) << std::hex << c.word;
            EXPECT_EQ(input.key_word, c.key_word) << std::hex << c.word;
            const std::string flags = {input.shift_flag, input.ctrl_flag, input.alt_flag};
            EXPECT_EQ(flags, c.flags) << std::hex << c.word;
            EXPECT_EQ(input.click_state, CLICK_NONE);
        }
    }
}

TEST_F(Input, TypeaheadDroppedByTheWaitKeptByPlainRead) {
    // The first key is already waiting when the read begins and the second arrives during it. A
    // read that keeps typeahead returns 'x' first, while one that drops it returns 'y'.
    key_now('x');
    key_later('y');
    EXPECT_EQ(key_read(0), 'x');
    EXPECT_EQ(key_read(0), 'y');
    key_now('x');
    key_later('y');
    EXPECT_EQ(key_read(1), 'y');
    key_now('x');
    key_later('y');
    EXPECT_EQ(m_wait_input(1), 'y');
    key_now('x');
    key_later('y');
    // The argument 0 turns off only the mouse here; waiting keys are dropped just as with 1.
    EXPECT_EQ(m_wait_input(0), 'y');
    // Pasted text stays through the flush: each key reaches the field as if typed just then.
    for (const uint16_t word : {0x1E61, 0x3062}) {
        pc::InputEvent pasted;
        pasted.word = word;
        pasted.pasted = true;
        pc::push_input(pasted);
    }
    EXPECT_EQ(key_read(1), 'a');
    EXPECT_EQ(m_wait_input(1), 'b');
}

struct HelpSpy {
    static inline int calls = 0;
    static void hook() {
        ++calls;
        // Moves the cursor and changes its shape on purpose, so the test can see that the caller
        // puts both back.
        pc::set_cursor(20, 70);
        pc::set_cursor_shape(0x0007);
    }
};

TEST_F(Input, F1RunsTheHookWithTheCursorRestoredAndWaitsOn) {
    input.help_enabled = 1;
    input.help_hook = HelpSpy::hook;
    for (const bool wait : {false, true}) {
        HelpSpy::calls = 0;
        pc::set_cursor(3, 4);
        pc::set_cursor_shape(0x0507);
        key_later(KEY_F1);
        // F1 is used up by the hook and not returned, so the same wait has to go on until this key
        // arrives.
        key_later(0x1E61, 0, 50);
        EXPECT_EQ(wait ? m_wait_input(1) : key_read(1), 'a');
        EXPECT_EQ(HelpSpy::calls, 1);
        int row = 0, col = 0;
        pc::get_cursor(row, col);
        EXPECT_EQ(row, 3);
        EXPECT_EQ(col, 4);
        EXPECT_EQ(pc::cursor_shape(), 0x0507);
    }
}

class Clicks : public Input {
protected:
    void SetUp() override {
        Input::SetUp();
        ASSERT_EQ(m_reset(), 1);
    }
};

struct ClickCase {
    const char* what;
    int button;
    int presses;
    int32_t gap_ms;
    int state;
    // The clock decides: a single click is known only when the 250 ms window has run out, while a
    // double click is reported at its second press. With a gap of 260 ms the first press is
    // reported alone at 250.
    int32_t reported_after;  // ms after the first press
};

TEST_F(Clicks, SingleAndDoubleClicksOnTheClock) {
    const ClickCase cases[] = {
        {"left single", 0, 1, 0, CLICK_LEFT, 250},
        {"left double", 0, 2, 150, CLICK_LEFT_DOUBLE, 150},
        {"just inside", 0, 2, 240, CLICK_LEFT_DOUBLE, 240},
        {"window over", 0, 2, 260, CLICK_LEFT, 250},
        {"right single", 1, 1, 0, CLICK_RIGHT, 250},
        {"right double", 1, 2, 100, CLICK_RIGHT_DOUBLE, 100},
    };
    for (const ClickCase& c : cases) {
        SetUp();
        // The press comes 1 ms after the wait begins.
        const int64_t pressed_at = pc::clock_ms();
        click_later(12, 40, c.button, c.presses, c.gap_ms);
        EXPECT_EQ(m_wait_input(1), 0) << c.what;
        EXPECT_EQ(input.click_state, c.state) << c.what;
        EXPECT_EQ(input.key_word, 0) << c.what;
        const int64_t took = pc::clock_ms() - pressed_at;
        EXPECT_GE(took, c.reported_after) << c.what;
        EXPECT_LT(took, c.reported_after + 20) << c.what;
        EXPECT_EQ(input.click_row, 12) << c.what;
        EXPECT_EQ(input.click_col, 40) << c.what;  // pixel (320, 96)
    }
}

TEST_F(Clicks, PrioritiesOfWaitingInput) {
    // Both presses are there when the wait looks, the left one queued first. Row 2 proves that the
    // right one was taken all the same.
    at_next_wait([] {  // right before left
        press_now(1, 1, 0);
        press_now(2, 2, 1);
    });
    m_wait_input(1);
    EXPECT_EQ(input.click_state, CLICK_RIGHT);
    EXPECT_EQ(input.click_row, 2);

    SetUp();  // a waiting key before a click
    at_next_wait([] {
        press_now(1, 1, 0);
        key_now(0x1E61);
    });
    EXPECT_EQ(m_wait_input(1), 'a');
    EXPECT_EQ(input.click_state, CLICK_NONE);

    SetUp();  // without the mouse argument clicks are not looked at
    at_next_wait([] { press_now(1, 1, 0); });
    // The key comes 500 ms later, well past the 250 ms after which the click would have been
    // reported if it were looked at.
    key_later(0x1E61, 0, 500);
    EXPECT_EQ(m_wait_input(0), 'a');
}

// The clock counts in 64 bits: after 25 days (past the 31 bits of milliseconds) the waits,
// the double-click window and the delays run as on the first day.
TEST_F(Clicks, WaitsAfter25Days) {
    pc::headless::Costs long_idle;
    long_idle.starve_ms = int64_t{30} * 86'400'000;
    pc::headless::set_costs(long_idle);
    const int64_t day25 = int64_t{25} * 86'400'000;
    pc::idle_until(day25);
    ASSERT_EQ(pc::clock_ms(), day25);
    click_later(3, 4);
    EXPECT_EQ(m_wait_input(1), 0);
    EXPECT_EQ(input.click_state, CLICK_LEFT);
    const int64_t t0 = pc::clock_ms();
    EXPECT_GE(m_delay(300), t0 + 300);
    EXPECT_LT(pc::clock_ms(), t0 + 310);
}

TEST_F(Input, DelayWaitsOnTheClock) {
    const int64_t t0 = pc::clock_ms();
    const int64_t end = m_delay(300);
    EXPECT_GE(end, t0 + 300);
    EXPECT_EQ(end, pc::clock_ms());
    EXPECT_EQ(m_delay(0), pc::clock_ms());
}

}  // namespace
}  // namespace tk
