// Datei / Ändern in whole runs of TAVO: the chooser lists the pupil error files by their
// stored names, and a file that cannot be changed is refused with its message and left as
// it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnosis/fd_golden.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "tavo_road.h"

namespace {

class ChangePupilFile : public TavoRoad {
protected:
    std::vector<std::string> chooser_, refusal_;  // CP437 rows

    void SetUp() override {
        TavoRoad::SetUp();
        th::write_file(data_ / "DATEN" / "WORT_D" / "DIKTAT1.#WN", "Haus\r\n");
        put("DIK12_1.FD", fd::file_bytes(fd::Header{}, {{"Haus", "haus", 1}}, {}, {{}}));
        // Not a pupil error file: no mark after the name.
        std::vector<uint8_t> other = fd::header_bytes(fd::Header{});
        other[25] = 0;
        put("OHNE.FD", other);
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        th::write_file(data_ / "DATEN" / "TAV_D" / name, std::string(bytes.begin(), bytes.end()));
    }
    std::string host(const std::string& name) { return th::read_file(data_ / "DATEN" / "TAV_D" / name); }
};

TEST_F(ChangePupilFile, AFileThatCannotBeChangedIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* what;
        fd::Header header;
        const char* message;
    };
    fd::Header no_surname, free_text, trainer;
    no_surname.surname = "";
    free_text.word_file = "AUF_3.#FT";
    trainer.trainer_mark = 1;
    const Case cases[] = {
        {"no surname", no_surname, "kann nicht eingelesen werden! (Formatfehler)"},
        {"free text", free_text, "Freie Texte können nicht editiert werden!"},
        {"trainer result", trainer, "MIRK-Ergebnisse können nicht verändert werden!"},
    };
    for (Case c : cases) {
        th::reset();
        c.header.list_line = "AAA ZUERST";  // sorted before the good file
        put("DAMAGED.FD", fd::file_bytes(c.header, {{"Haus", "haus", 1}}, {}, {{}}));
        const std::string damaged = host("DAMAGED.FD"), good = host("DIK12_1.FD");
        th::keys({"Enter", "Enter", "Down", "Enter"});  // start screen, Datei, Ändern
        keep_rows(chooser_);
        th::key("Enter");  // the first name
        keep_rows(refusal_);
        th::key("Enter");  // the box
        quit();
        const th::Run r = run();
        ASSERT_TRUE(r.exited) << c.what << "\n" << r.message;
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(chooser_.at(8).substr(10, 25), "AAA ZUERST               ") << c.what;
        EXPECT_EQ(chooser_.at(8).substr(40, 25), "MUSTER A 3a 1 DIK        ") << c.what;
        EXPECT_EQ(chooser_.at(9).substr(10, 25), std::string(25, ' ')) << c.what;
        EXPECT_TRUE(rows_show(refusal_, c.message)) << c.what;
        EXPECT_EQ(host("DAMAGED.FD"), damaged) << c.what;
        EXPECT_EQ(host("DIK12_1.FD"), good) << c.what;
    }
}

TEST_F(ChangePupilFile, TheChooserCancelledChangesNothing) {
    const std::string good = host("DIK12_1.FD");
    th::keys({"Enter", "Enter", "Down", "Enter", "Esc", "Enter", "Up", "Enter", "b", "Enter"});
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(host("DIK12_1.FD"), good);
}

}  // namespace
