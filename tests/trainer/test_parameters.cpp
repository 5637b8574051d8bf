// MIRK.INI read and written beside the program (drive P:), and the results-path dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/select_box.h"
#include "toolkit/services.h"
#include "toolkit/text.h"
#include "tr_test_env.h"
#include "trainer/parameters.h"
#include "trainer/path_dialog.h"
#include "trainer/program_files.h"

namespace {

using namespace tr;

class MirkIni : public TrainerTest {
protected:
    th::TempDir program_dir_{"mirk_program"};

    void SetUp() override {
        TrainerTest::SetUp();
        tk::reset_service_state();
        tk::reset_input_state();
        tk::reset_text_state();
        tk::reset_select_box_state();
        reset_program_file_state();
        std::filesystem::remove(program_dir_ / "MIRK.INI");
        pc::map_drive('P', program_dir_.path().string());
        tr_build_font_path("P:\\MIRK.EXE");
        tr_build_program_paths();
        tk::scr_init();
        tk::file_scan_drives();
    }
    void write_ini(const std::string& bytes) { th::write_file(program_dir_ / "MIRK.INI", bytes); }
    std::string read_ini() { return th::read_file(program_dir_ / "MIRK.INI"); }
};

TEST_F(MirkIni, ReadsTheThreeLines) {
    struct Case {
        const char* file;
        const char* mask;
        int attr_normal;
        const char* colour_text;
        const char* general_text;
    };
    const Case cases[] = {
        {"C:\\ERGEB\r\n4,1\r\n27 64", "C:\\ERGEB\\*.FC", 0x14, "4,1", "27 64"},  // red on blue
        {"C:\\ERGEB\n4,1\n", "C:\\ERGEB\\*.FC", 0x14, "4,1", ""},                 // LF alone
        {"C:\\ERGEB", "C:\\ERGEB\\*.FC", 0x07, "7,0", ""},          // one line: defaults kept
        {"C:\\\r\n9,9\r\n", "C:\\*.FC", 0x07, "9,9", ""},           // 9,9 gives 7 on 0
        {"C:\r\n x,1 \r\n", "C:\\*.FC", 0x07, "7,0", ""},           // not digits: ignored
        {"C:\r\n4\r\n", "C:\\*.FC", 0x07, "7,0", ""},               // no comma: defaults
        {"C:\r\n4,\r\n", "C:\\*.FC", 0x07, "7,0", ""},              // no digit after it
        {"\r\n2,0\r\n", "P:\\*.FC", 0x02, "2,0", ""},               // empty: program directory
        {"C:\\ERG\\*.FC\r\n", "C:\\ERG\\*.FC", 0x07, "7,0", ""},    // a stored mask stays
        // Line 1 keeps 38 characters; the rest of the line is not taken for the colours.
        {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDDEEEE\r\n4,1\r\n",
         "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\*.FC", 0x14, "4,1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        write_ini(c.file);
        EXPECT_EQ(tr_load_params(), 0);
        EXPECT_EQ(trainer.results_mask, c.mask);
        EXPECT_EQ(tk::scr.attr_normal, c.attr_normal);
        EXPECT_STREQ(tk::svc.colour_text, c.colour_text);
        EXPECT_STREQ(tk::svc.general_seq_text, c.general_text);
    }
    SetUp();
    EXPECT_EQ(tr_load_params(), 1) << "no file";
}

TEST_F(MirkIni, WritesByteForByteAndAsksOnlyForChanges) {
    trainer.results_mask = "C:\\ERGEB\\*.FC";
    std::strcpy(tk::svc.colour_text, "4,1");
    std::strcpy(tk::svc.general_seq_text, "27 64");
    th::run([] { tr_save_params(); });  // missing: written without a question
    EXPECT_EQ(read_ini(), "C:\\ERGEB\r\n4,1\r\n27 64");
    EXPECT_EQ(tk::svc.params_changed, 0);

    trainer.results_mask = "C:\\*.FC";
    th::run([] { tr_save_params(); });  // unchanged settings: nothing written
    EXPECT_EQ(read_ini(), "C:\\ERGEB\r\n4,1\r\n27 64");

    tk::svc.params_changed = 1;
    auto question = std::make_shared<std::string>();
    pc::headless::snapshot([question] {
        for (int r = 0; r < 25; ++r) *question += th::row(r);
    });
    th::key("n");  // <nicht speichern>
    th::run([] { tr_save_params(); });
    EXPECT_NE(question->find("Programmparameter sind geändert worden!"), std::string::npos);
    EXPECT_EQ(read_ini(), "C:\\ERGEB\r\n4,1\r\n27 64");

    th::key("s");  // <speichern>
    th::run([] { tr_save_params(); });
    EXPECT_EQ(read_ini(), "C:\r\n4,1\r\n27 64");  // the drive root without its backslash
    EXPECT_EQ(tk::svc.params_changed, 0);

    // Read back, the root gets its pattern again.
    trainer.results_mask.clear();
    EXPECT_EQ(tr_load_params(), 0);
    EXPECT_EQ(trainer.results_mask, "C:\\*.FC");
}

TEST_F(MirkIni, PathDialogScripts) {
    std::filesystem::create_directories(root_ / "ERGEB");
    struct Case {
        std::vector<std::string> typed;  // one entry per pass of the dialog
        const char* message;             // shown after the first entry, or nullptr
        int result;
        const char* mask;
    };
    const Case cases[] = {
        {{"c:"}, nullptr, 1, "C:\\*.FC"},
        {{"c:ergeb\\"}, nullptr, 1, "C:\\ERGEB\\*.FC"},
        {{"q:\\ergeb", "c:\\ergeb"}, "Fehler:  Laufwerk existiert nicht!", 1, "C:\\ERGEB\\*.FC"},
        {{"c:\\fehlt", "C:\\ERGEB  "}, "nicht gefunden", 1, "C:\\ERGEB\\*.FC"},
        {{}, nullptr, -1, "P:\\*.FC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.empty() ? "Esc" : c.typed[0]);
        SetUp();
        trainer.results_mask = "P:\\*.FC";
        auto shown = std::make_shared<std::string>();
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            th::key("Ctrl-Y");
            th::type(c.typed[i]);
            th::keys({"Enter", "Alt-O"});
            if (i == 0 && c.message) {
                pc::headless::snapshot([shown] { *shown = th::screen(); });
                th::key("Enter");
            }
        }
        th::key("Esc");
        int result = 0;
        const th::Run run = th::run([&] { result = tr_results_path_dialog(); });
        ASSERT_FALSE(run.waiting) << run.screen;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(trainer.results_mask, c.mask);
        if (c.message) {
            EXPECT_NE(shown->find(c.message), std::string::npos) << *shown;
        }
        // A new directory is stored at once (the file did not exist, so without a question).
        if (c.result == 1) {
            EXPECT_EQ(read_ini().substr(0, read_ini().find('\r')), tr_results_line(c.mask));
        } else {
            EXPECT_EQ(read_ini(), "");
        }
    }
}

}  // namespace
