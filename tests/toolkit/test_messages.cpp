/*
 * Runs the modal message boxes on an emulated screen and keyboard. A box returns only after it has
 * read a key or a click, so that input is queued before the call. The snapshot armed beforehand
 * keeps the page as it stood while the box waited; waiting_text and waiting_attr read it after the
 * box has closed, while page() reads the screen as it is now.
 */
#include <string>
#include <vector>

#include "toolkit_fixture.h"

namespace tk {
namespace {

class Messages : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        scr_init();
    }
};

TEST_F(Messages, MessageBoxIsSizedByItsFirstLineAndRestoresThePage) {
    scr_put_text(11, 30, "under the box", 0x17);
    const auto before = page();
    input.help_enabled = 1;
    snapshot_at_next_wait();
    key_later(0x1E61);
    msg_not_found();
    EXPECT_EQ(page(), before);
    EXPECT_EQ(input.help_enabled, 1);

    // The line has 50 characters and fills columns 19 to 68, which puts the frame at 18 and 69.
    const std::string line = " Bezeichnete(s) Datei/Verzeichnis nicht gefunden! ";
    EXPECT_EQ(waiting_text(11, 19, 50), line);
    EXPECT_EQ(waiting_text(10, 18, 1), "\xDA");
    EXPECT_EQ(waiting_text(10, 69, 1), "\xBF");
    EXPECT_EQ(waiting_text(12, 69, 1), "\xD9");
    EXPECT_EQ(waiting_attr(10, 18), scr.attr_bright);
    EXPECT_EQ(waiting_attr(11, 19), scr.attr_normal);
}

TEST_F(Messages, MessageBoxReturnsTheKeyOrZeroAfterAClick) {
    msg.msg_lines[0] = "\x9FOk";
    msg.msg_lines[1] = "zweite";
    key_later(0x1E61);
    EXPECT_EQ(msg_box(2, 2, 2, 7, 7, 7, 1), 'a');
    ASSERT_EQ(m_reset(), 1);
    click_later(0, 0);
    // A click also ends the box when it lies outside it. Zero alone is ambiguous, since some keys
    // have a zero low byte, so click_state tells the two apart.
    EXPECT_EQ(msg_box(2, 2, 2, 7, 7, 7, 1), 0);
    EXPECT_EQ(input.click_state, CLICK_LEFT);
    EXPECT_EQ(win.window_top, -1);
}

struct SysErrCase {
    const char* what;
    int mode;
    int frame, fill, title, text;
};

TEST_F(Messages, BadDateBoxInColourAndMonochrome) {
    const SysErrCase cases[] = {
        {"colour", 3, 0x02, 0x03, 0x40, 0x04},
        {"monochrome", 7, 15, 7, 15, 15},
    };
    for (const SysErrCase& c : cases) {
        SetUp();
        pc::set_text_mode(c.mode);
        // SetUp has already run scr_init, but in the earlier mode; the second call after the mode
        // change picks the attributes this case expects.
        scr_init();
        const auto before = page();
        snapshot_at_next_wait();
        key_later(KEY_ESC);
        msg_bad_date();
        EXPECT_EQ(page(), before) << c.what;
        // Window rows 11 to 16, columns 27 to 51; text rows 13 and 14 from column 29.
        EXPECT_EQ(waiting_text(11, 27, 1), "\xDA") << c.what;
        EXPECT_EQ(waiting_text(16, 51, 1), "\xD9") << c.what;
        EXPECT_EQ(waiting_text(11, 33, 15), " System-Fehler ") << c.what;
        EXPECT_EQ(waiting_text(13, 29, 7), "       ") << c.what;
        EXPECT_EQ(waiting_text(14, 29, 21), " Fehlerhaftes Datum! ") << c.what;
        EXPECT_EQ(waiting_attr(11, 27), c.frame) << c.what;
        EXPECT_EQ(waiting_attr(12, 28), c.fill) << c.what;
        EXPECT_EQ(waiting_attr(11, 33), c.title) << c.what;
        EXPECT_EQ(waiting_attr(14, 30), c.text) << c.what;
    }
}

TEST_F(Messages, SystemErrorBoxHasAMinimumWidthAndNoHelp) {
    static int help_calls = 0;
    help_calls = 0;
    input.help_enabled = 1;
    input.help_hook = [] { ++help_calls; };
    // Fifteen characters plus a blank column on each side would need 17 inner columns, but the box
    // has 22. The 21 characters of the bad date line get 21 + 2 = 23.
    msg.syserr_lines[0] = " fifteen chars ";
    snapshot_at_next_wait();
    key_later(KEY_F1);
    EXPECT_EQ(msg_system_error(10, 0, 1), 0);
    EXPECT_EQ(input.key_word, KEY_F1);
    EXPECT_EQ(help_calls, 0);
    EXPECT_EQ(input.help_enabled, 1);
    // c = 38 - 7 = 31: frame columns 30 and 30 + 22 + 1.
    EXPECT_EQ(waiting_text(10, 30, 1), "\xDA");
    EXPECT_EQ(waiting_text(10, 53, 1), "\xBF");
    EXPECT_EQ(waiting_text(12, 32, 15), " fifteen chars ");
}

TEST_F(Messages, SystemErrorBoxGivesTheLowByteOfTheKeyWord) {
    msg.syserr_lines[0] = " Laufwerk nicht bereit! ";
    // The grey Left key gives 0xE0 and the keypad one 0, so only input.key_word identifies keys
    // without a character.
    const std::pair<uint16_t, int> cases[] = {{KEY_LEFT_GREY, 0xE0}, {0x1177, 'w'}, {KEY_ESC, 0x1B},
                                              {KEY_LEFT, 0}};
    for (const auto& [word, low] : cases) {
        key_later(word);
        EXPECT_EQ(msg_system_error(10, 0, 1), low) << std::hex << word;
    }
}

}  // namespace
}  // namespace tk
