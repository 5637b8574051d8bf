// A pupil's session in MIRK on a shipped list, then TAVO on the same drive: the trainer's
// report of that session, its analysis into a pupil error file that keeps the trainer's
// bytes and mark, and the list itself printed with the wrong word underlined.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/state.h"
#include "diagnosis/fd_golden.h"
#include "diagnosis/reset.h"
#include "graphics/reset.h"
#include "platform/headless.h"
#include "support/screen_ocr.h"
#include "support/trainer_keys.h"
#include "tavo_road.h"
#include "toolkit/reset.h"
#include "trainer/program.h"
#include "trainer/reset.h"
#include "trainer/result_file.h"

namespace fs = std::filesystem;

namespace {

std::string plain(std::string word) {
    std::erase(word, '_');
    return word;
}

// Answers each word the session shows, as read from the screen: the first word that begins
// with a capital is written small and then corrected, the next one right, and the session
// is ended at the third.
struct Pupil : std::enable_shared_from_this<Pupil> {
    std::string wrong, right;  // the words as shown
    int answered = 0;

    void arm() {
        auto self = shared_from_this();
        pc::headless::snapshot([self] { self->answer(plain(th::shown_word())); });
    }
    void answer(const std::string& word) {
        th::key("Space");
        if (!right.empty()) {
            th::keys({"Esc", "b", "n"});  // <beenden>: the words done are saved; no evaluation
            return;
        }
        if (wrong.empty() && word[0] >= 'A' && word[0] <= 'Z') {
            wrong = word;
            std::string small = word;
            small[0] = static_cast<char>(small[0] - 'A' + 'a');
            th::type(small);
            th::key("Enter");
            th::type(word);  // the correction under the word
        } else {
            if (!wrong.empty()) right = word;
            th::type(word);
        }
        th::keys({"Enter", "Space"});
        ++answered;
        arm();
    }
};

class TrainerRoad : public TavoRoad {
protected:
    th::TempDir mirk_{"road_mirk"};

    void SetUp() override {
        TavoRoad::SetUp();
        fs::create_directories(data_ / "DATEN" / "TAV_T");
        for (const auto& entry : fs::directory_iterator(TM_BIN_DIR)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".FON" || ext == ".#WX" || ext == ".INF" || ext == ".HLP")
                fs::copy_file(entry.path(), mirk_ / entry.path().filename());
        }
        th::write_file(mirk_ / "MIRK.INI", "C:\\DATEN\\TAV_T\r\n7,0\r\n");
    }
    // MIRK from its start: a new exercise of the test list for Lena Schmidt, one compartment,
    // the session, and ENDE.
    std::shared_ptr<Pupil> run_mirk() {
        an::reset_analysis_state();
        gr::reset_graphics();
        tr::reset_trainer();
        tr::reset_program_state();
        pc::set_today({1, 3, 1999});
        th::key("Enter");                         // start screen
        th::keys({"Enter", "Enter"});             // START / Übung starten
        th::start_test_list_exercise();
        auto pupil = std::make_shared<Pupil>();
        pupil->arm();
        pc::headless::snapshot([] { th::keys({"Enter", "Right", "Right", "Right", "Enter"}); });  // ENDE
        pc::map_drive('C', data_.path().string());
        pc::map_drive('P', mirk_.path().string());
        pc::set_current_drive('C');
        const th::Run r = th::run_program(tr::mirk_main, "mirk");
        EXPECT_TRUE(r.exited) << r.message << "\n" << r.screen;
        return pupil;
    }
    std::vector<uint8_t> data_file(const std::string& relative) const {
        const std::string bytes = th::read_file(data_ / "DATEN" / relative);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(TrainerRoad, SessionReportedAndAnalysedIntoAPupilErrorFile) {
    const auto pupil = run_mirk();
    ASSERT_FALSE(pupil->right.empty()) << "the session did not reach its third word";
    const std::vector<uint8_t> fc = data_file("TAV_T/TST999_9.FC");
    tr::exercise_header head;
    std::array<tr::exercise_word, tr::MAXWORTZAHL> words{};
    ASSERT_EQ(tr::tr_decode_result(fc, head, words), tr::ResultCheck::ok);
    const int n = head.word_count;
    ASSERT_EQ(n, 40);

    th::reset();
    tk::reset_toolkit();
    an::reset_analysis_state();
    dg::reset_diagnosis();
    th::key("Enter");                                            // start screen
    th::keys({"Enter", "Right", "Right", "Down", "Enter"});      // Übung / MIRK-Übung auswählen
    shot("chooser");
    th::keys({"Enter", "h"});                                    // the file, <Hauptfehler>
    shot("report");
    th::key("Esc");
    th::keys({"Enter", "Enter", "k"});                           // Datei / Analysieren / MIRK
    th::key("Enter");                                            // the file
    shot("analysis");
    th::key("Enter");
    shot("panel");
    // Auswerten / Test-/Übungsdatei ausgeben: the list is not in WORT_D, so TAVO asks for it.
    th::keys({"Enter", "Right", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "Enter"});
    shot("locate");
    th::keys({"Esc", "Enter", "Ctrl-Y"});  // the selector: not found in WORT_D; another name
    th::type("M:\\TST.#WX");
    th::key("Enter");
    shot("text");
    th::keys({"d", "Enter", "z"});  // printed, back
    quit();
    pc::map_drive('M', mirk_.path().string());  // MIRK's folder, where the list lives
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message << "\n" << r.screen;

    EXPECT_TRUE(shows("chooser", u8"Schmidt L  9 tst")) << shots_["chooser"];
    const std::string& report = shots_["report"];
    EXPECT_TRUE(shows("report", u8"C:\\DATEN\\TAV_T\\TST999_9.FC")) << report;
    EXPECT_TRUE(shows("report", u8"Wortanzahl:40")) << report;
    // Each word answered is a pass; the one correction is none.
    const std::string passes = reinterpret_cast<const char*>(u8"Durchgänge: ") + std::to_string(pupil->answered) + " ";
    EXPECT_NE(report.find(passes), std::string::npos) << report;
    EXPECT_TRUE(shows("report", u8"Verbesserungen: 1       Σ-Fehler: 1")) << report;
    EXPECT_TRUE(shows("report", u8"1   Fälschl. kleiner Buchstabe  : 1")) << report;
    EXPECT_TRUE(shows("analysis", u8"Fehlerdaten erfolgreich gespeichert!")) << shots_["analysis"];
    EXPECT_TRUE(shows("panel", u8"C:\\DATEN\\TAV_D\\tst999_9.FD")) << shots_["panel"];

    // The pupil error file as the field table lays it out: each list word an item, the one
    // written small a case error (group 1), group 19's closing call on the last item.
    fd::Header h;
    h.list_line = "Schmidt L  9 tst";
    h.n = n;
    h.surname = "Schmidt";
    h.first_name = "Lena";
    h.class_name = "";
    h.pupil_number = "999";
    h.exercise = "9";
    h.word_file = "tst.#wx";
    h.base_name = "tst999_9";
    h.wrong_items = 1;
    h.main_group_sum = 1;
    h.trainer_mark = 1;
    std::vector<fd::Record> records;
    std::map<int, fd::Kind> kinds = {{19, {19, 1, 0, {n - 1}}}};
    std::vector<fd::ItemList> lists(n);
    lists[n - 1].marked = true;
    for (int i = 0; i < n; ++i) {
        const std::string model = plain(words[i].word);
        const bool wrong = model == pupil->wrong;
        records.push_back({model, model, wrong, 0});
        if (wrong) {
            records.back().pupil[0] = static_cast<char>(model[0] - 'A' + 'a');
            kinds[1] = {1, 1, 1, {i}};
            lists[i] = {{{1, 1}}};
        }
    }
    std::vector<uint8_t> expected = fd::file_bytes(h, records, kinds, lists);
    // Bytes 118 to 517 are carried as the trainer wrote them.
    std::copy(fc.begin() + 118, fc.begin() + 518, expected.begin() + 118);
    const std::vector<uint8_t> fd_bytes = data_file("TAV_D/TST999_9.FD");
    ASSERT_EQ(fd_bytes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(fd_bytes[i], expected[i]) << "first difference at byte " << i;

    // The complemented list read back as plain words; the printout underlines the wrong one.
    EXPECT_TRUE(shows("locate", u8"Bitte bestimmen Sie folgende MIRK-Übungsdatei!")) << shots_["locate"];
    EXPECT_TRUE(shows("locate", u8"\"..tst.#wx\"")) << shots_["locate"];
    EXPECT_TRUE(shows("text", u8"Übungs-/Testtext:  M:\\TST.#WX")) << shots_["text"];
    EXPECT_TRUE(shows("text", u8"│ Sonnenblume ")) << shots_["text"];
    const std::string printed = th::printer_bytes();
    const std::string on = "\x1B\x2D\x01", off = "\x1B\x2D\x30";
    for (int i = 0; i < n; ++i) {
        const std::string model = plain(words[i].word);
        const std::string line = model == pupil->wrong ? on + model + off : model;
        // Each word on a line of its own; a page ends with a bell and a form feed.
        const bool found = printed.find("\t" + line + "\n\n") != std::string::npos ||
                           printed.find("\t" + line + "\a\f") != std::string::npos;
        EXPECT_TRUE(found) << model << "\n" << printed;
    }
    EXPECT_EQ(printed.find(on), printed.rfind(on)) << printed;
}

}  // namespace
