// The graphics start screen: its texts read back from the framebuffer, the colour cycling on
// the virtual clock, and the key that ends it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/graf_bib.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "support/screen_ocr.h"
#include "tr_test_env.h"
#include "trainer/start_screen.h"

namespace {

// Adds nothing to TrainerTest; it only gives the tests here a suite name of their own.
class StartScreen : public TrainerTest {};

TEST_F(StartScreen, CyclesTheBackgroundUntilAKeyStartsTheProgram) {
    ASSERT_EQ(gr::g_init_graphics(gt::font_path(), 1), 0);
    struct Look {
        uint32_t background;
        std::string title, name_row, prompt_row;
    };
    // Shared pointers, because each snapshot callback runs later, inside th::run, and holds its
    // own copy; the test reads the same two objects afterwards.
    auto first = std::make_shared<Look>(), later = std::make_shared<Look>();
    const auto look = [](std::shared_ptr<Look> at) {
        return [at] {
            at->background = pc::gfx::palette(0);
            at->title = th::glyph_text(12, 6, 8);
            at->name_row = th::rom_text_row(19);
            at->prompt_row = th::rom_text_row(29);
        };
    };
    // The waits, looks and key are queued before the program starts and are met in this order. The
    // first look falls at 1000 ms and the second at 1000 + 4000 = 5000 ms, past the colour changes
    // at two and at four seconds.
    th::wait(1000);
    pc::headless::snapshot(look(first));
    th::wait(4000);
    pc::headless::snapshot(look(later));
    th::key("Enter");
    const th::Run run = th::run([] { tr::tr_start_screen(); });
    ASSERT_FALSE(run.waiting) << run.message;

    EXPECT_EQ(first->background, 0x3F1515u) << "light blue before the first two seconds are over";
    EXPECT_EQ(later->background, 0x002A00u) << "blue after two seconds, green after four";
    EXPECT_EQ(later->title, "MIRK  V1");
    EXPECT_EQ(later->name_row.substr(31, 20), " Wortlistentraining ");
    // Columns 1 to 78 in full: 18 blanks, the 38 characters of the prompt and 22 blanks make 78.
    EXPECT_EQ(later->prompt_row.substr(1, 78),
              std::string(18, ' ') + "< Programmstart mit beliebiger Taste >" + std::string(22, ' '));
    EXPECT_EQ(gr::graf.graphics_state, 1) << "graphics left";
    EXPECT_FALSE(pc::key_waiting()) << "the key only started the program";
    EXPECT_EQ(tr::trainer.loops_per_second, 1000);
}

}  // namespace
