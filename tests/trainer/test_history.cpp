// The session history: its bytes after recorded sessions, reading it back, the listing on
// the screen and the printout with its page ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "eval_fixture.h"
#include "support/host_files.h"
#include "trainer/eval_print.h"
#include "trainer/history.h"

namespace {

using namespace tr;

// Pads on the left as a printf width does: text that is already wide enough is returned whole, not
// cut.
std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string nums(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += right(std::to_string(v), 4);
    return s;
}

class History : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        practised(2);
        // The history file goes into the folder of this mask, which is why it turns up directly
        // under root_, and why a mask naming a missing folder makes writing fail.
        trainer.results_mask = "C:\\*.FC";
        auto& s = trainer.header.session;
        // Given in member order, which differs from the order in a record: here 11 stands before
        // 25 and 200, while a record ends with 25, 200, 11.
        s = session_figures{4, 1, 2, 2, 6, 11, 25, 200, 3, 2, 1};
    }
    // A file of its head and n records of type t (dated day.12.26).
    static history_file file_of(int n, int type = 1) {
        history_file f{tr_format_history_head(), 0};
        for (int i = 0; i < n; ++i) {
            // The day runs from 01 to 28 and starts again, so it always has two digits, which the
            // search for record lines in the printout relies on. The formatter reads date and type
            // from the global header, so both must be set before each call, and the last values
            // stay there afterwards.
            std::snprintf(trainer.header.date, sizeof trainer.header.date, "%02d.12.26", i % 28 + 1);
            trainer.header.type = static_cast<int16_t>(type);
            f.bytes += tr_format_history_record();
        }
        return f;
    }
};

TEST_F(History, TwoSessionsGiveTheHeadAndTwoRecordsWithoutSeparators) {
    // The first call creates the file with its head; the second adds only a record, so the head
    // must appear once.
    ASSERT_EQ(th::run([] { EXPECT_EQ(tr_write_history(), 0); }).waiting, false);
    trainer.header.session.minutes = 12;
    std::snprintf(trainer.header.date, sizeof trainer.header.date, "27.12.26");
    ASSERT_EQ(th::run([] { EXPECT_EQ(tr_write_history(), 0); }).waiting, false);

    // The fields have fixed widths and nothing between them, not even a line end after a record. A
    // record is the date in 9 places and twelve numbers of 4 places, 57 bytes in all; the changed
    // minutes show as its third number.
    const std::string head = right("gw1999_9", 9) + right("MUSTERMANN", 19) + right("ANNA", 10) +
                             right("999", 4) + right("gw1", 4) + right("9", 2) + nums({2, 3, 4});
    const std::string first = right("24.12.26", 9) + nums({1, 2, 2, 3, 1, 6, 4, 2, 1, 25, 200, 11});
    const std::string second = right("27.12.26", 9) + nums({1, 2, 12, 3, 1, 6, 4, 2, 1, 25, 200, 11});
    EXPECT_EQ(th::read_file(root_ / "GW1999_9.GSF"), head + first + second);
    EXPECT_EQ(trainer.header.state, 4);
}

TEST_F(History, AFileThatCannotBeOpenedIsReported) {
    trainer.results_mask = "C:\\FEHLT\\*.FC";
    th::keys({"Enter", "Enter"});  // the error report, then message 13
    int result = -1;
    const th::Run run = th::run([&] { result = tr_write_history(); });
    EXPECT_FALSE(run.waiting) << run.screen;
    EXPECT_EQ(result, 1);
}

TEST_F(History, ReadingBackAndWhatTheWidthsCannotCarry) {
    history_file f = file_of(1);
    history_head h;
    history_record r;
    // The scanners return how many fields they read and move the position in f on, so the head has
    // to be read before the records. A full record gives 13, the date and twelve numbers; the end
    // of the data gives -1.
    EXPECT_EQ(tr_scan_history_head(f, h), 9);
    EXPECT_STREQ(h.file_name, "gw1999_9");
    EXPECT_STREQ(h.surname, "MUSTERMANN");
    EXPECT_STREQ(h.first_name, "ANNA");
    EXPECT_STREQ(h.list_prefix, "gw1");
    EXPECT_EQ(h.compartments, 3);
    EXPECT_EQ(tr_scan_history_record(f, r), 13);
    EXPECT_STREQ(r.date, "01.12.26");
    EXPECT_EQ(r.fq2, 200);
    EXPECT_EQ(r.points, 11);
    EXPECT_EQ(tr_scan_history_record(f, r), -1);

    // Ten letters fill the field: the first name is written without a blank before it and
    // reads back as part of the surname.
    std::snprintf(trainer.header.first_name, sizeof trainer.header.first_name, "MAXIMILIAN");
    history_file wide = file_of(0);
    EXPECT_EQ(wide.bytes.substr(9, 29), right("MUSTERMANN", 19) + "MAXIMILIAN");
    EXPECT_EQ(tr_scan_history_head(wide, h), 9);
    // The surname takes at most 19 characters: the 10 of MUSTERMANN and 9 of MAXIMILIAN, leaving N
    // as the first name. The count is still 9, so it does not reveal the mix-up.
    EXPECT_STREQ(h.surname, "MUSTERMANNMAXIMILIA");
    EXPECT_STREQ(h.first_name, "N");

    history_file junk{"  x", 0};
    EXPECT_EQ(tr_scan_history_record(junk, r), 1);  // the date, then no number
}

// 18 records on the first page, 17 on the second, then 55.
TEST_F(History, PrintoutPageEnds) {
    const std::string columns =
        "\n\n\t           bearb_Wörter    Dg/min    Dg+Verb        Üb_Wdh         Pkte"
        "\n\tDatum     Übung     Üb_zeit    Fehler       Dg   Verb      FQ1  FQ2"
        "\n\t" + std::string(72, '-') + "\n";
    // No record, an exactly full first page, and one record more than three full pages hold.
    for (int n : {0, 18, 18 + 17 + 55 + 1}) {
        // Clears what the previous round printed; otherwise the feeds and records of both rounds
        // would be counted together.
        th::reset();
        history_file f = file_of(n, FEHLBUCHSTABE);
        // A position in the middle of the head: printing must rewind by itself, and it leaves the
        // position at 0.
        f.pos = 7;
        th::run([&] { tr_print_history(f); });
        EXPECT_EQ(f.pos, 0u);
        const std::string bytes = th::printer_bytes();
        ASSERT_EQ(bytes.substr(0, 76), "\n\t" + std::string(72, '=') + "\n\n");
        EXPECT_NE(bytes.find("\n\tVorname  : ANNA      Name: MUSTERMANN         Schueler_Nr: 999 "
                             "\n\n\tÜbungswörter: 2      Karteifächer: 3 "),
                  std::string::npos);
        EXPECT_NE(bytes.find("Hauptauswertung aller Schülersitzungen der Übung gw1\n\t---"), std::string::npos);
        // Where the form feeds fall: after the record lines 18, 35 and 90, and at the end.
        std::vector<int> records_before_feed;
        int records = 0;
        for (std::size_t p = 0; p < bytes.size(); ++p) {
            // A record line is recognised by its date: line feed and tab, two digits of the day,
            // then the fixed month and year at p + 4.
            if (bytes.compare(p, 2, "\n\t") == 0 && bytes.compare(p + 4, 6, ".12.26") == 0) ++records;
            if (bytes[p] != '\f') continue;
            records_before_feed.push_back(records);
            // The last form feed ends the output; after any other one the column headings must be
            // repeated.
            if (p + 1 < bytes.size()) {
                EXPECT_EQ(bytes.substr(p + 1, columns.size()), columns);
            }
        }
        // A page that is exactly full is ended at once, so 18 records give two feeds after record
        // 18: the page end and the closing one.
        const std::vector<std::vector<int>> expected = {{0}, {18, 18}, {18, 35, 90, 91}};
        EXPECT_EQ(records_before_feed, expected[n == 0 ? 0 : n == 18 ? 1 : 2]) << n;
        if (n > 0) {
            const std::string line = "\n\t01.12.26 Trepp    2    2    3    1     6    4    2    1    25   200  11";
            EXPECT_NE(bytes.find(line), std::string::npos);
        }
    }
}

TEST_F(History, ScreenPagesFourteenRecordsAndStartsAgainAtTheEnd) {
    // Fourteen records fill the screen exactly, rows 9 to 22, so the next page has nothing to
    // show.
    th::write_file(root_ / "GW1999_9.GSF", file_of(14, AUSWAHL).bytes);
    th::key("Ctrl-Y");  // the file selector: the name typed, then Ok
    th::type("GW1999_9.GSF");
    th::key("Alt-O");
    const auto first = shot();
    // b turns the page: first to the empty one after the last record, then round to the beginning;
    // z leaves the view.
    th::key("b");
    const auto end = shot();
    th::key("b");
    const auto again = shot();
    th::key("z");
    int result = -1;
    const th::Run run = th::run([&] { result = tr_history_view(); });
    ASSERT_FALSE(run.waiting) << run.screen;
    EXPECT_EQ(result, 0);
    ASSERT_EQ(first->size(), 25u);
    EXPECT_EQ((*first)[1].substr(2, 76),
              " Name: MUSTERMANN            Schüler_Nr.: 999   Übung: gw1     Üb_Nr.: 9    ");
    EXPECT_EQ((*first)[3], "\xCC" + std::string(78, '\xCD') + "\xB9");
    // The expected row is built on 80 blanks by overwriting at absolute columns. It is compared
    // from column 2 over 76 places, which leaves out both edges.
    std::string record(80, ' ');
    auto put = [&](int col, const std::string& text) { record.replace(col, text.size(), text); };
    put(2, "01.12.26");
    put(11, "Aus_w ");
    const int columns[] = {19, 25, 32, 37, 43, 48, 54, 60, 65, 70, 75};
    // The numbers of a record without its first, the exercise type, which the screen shows as
    // text.
    const int values[] = {2, 2, 3, 1, 6, 4, 2, 1, 25, 200, 11};
    for (int i = 0; i < 11; ++i) put(columns[i], std::to_string(values[i]));
    EXPECT_EQ((*first)[9].substr(2, 76), record.substr(2, 76));
    EXPECT_EQ((*first)[22].substr(2, 8), "14.12.26");
    EXPECT_EQ((*end)[9].substr(2, 76), std::string(76, ' '));
    EXPECT_EQ((*again)[9], (*first)[9]);
}

}  // namespace
