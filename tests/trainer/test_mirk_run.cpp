// Whole runs of MIRK on the headless back end: the program's folder (font file, word lists,
// MIRK.INI) as drive P:, results and data as drive C:.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fc_golden.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "platform/printer.h"
#include "support/harness.h"
#include "support/help_window.h"
#include "support/host_files.h"
#include "support/trainer_keys.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text_viewer.h"
#include "tr_test_env.h"
#include "trainer/exercise.h"
#include "trainer/program.h"

namespace fs = std::filesystem;

namespace {

class MirkRun : public TrainerTest {
protected:
    th::TempDir program_{"mirk_program"};

    void SetUp() override {
        TrainerTest::SetUp();
        tr::reset_program_state();
        for (const auto& entry : fs::directory_iterator(TM_BIN_DIR)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".FON" || ext == ".#WX" || ext == ".INF" || ext == ".HLP")
                fs::copy_file(entry.path(), program_ / entry.path().filename().string(),
                              fs::copy_options::overwrite_existing);
        }
    }
    th::Run run(const std::vector<std::string>& args = {}) {
        pc::map_drive('C', root_.path().string());
        pc::map_drive('P', program_.path().string());
        pc::set_current_drive('C');
        return th::run_program(tr::mirk_main, "mirk", args);
    }
    // The 25 rows (CP437) and the help context at the program's next wait.
    struct Shot {
        std::vector<std::string> rows;
        std::string help;
    };
    std::shared_ptr<Shot> shot() {
        auto s = std::make_shared<Shot>();
        pc::headless::snapshot([s] {
            for (int r = 0; r < 25; ++r) s->rows.push_back(th::row(r));
            s->help = tk::input.help_context;
        });
        return s;
    }
    // Opens menu m from the bar and chooses its entry i.
    static void choose(int m, int i) {
        th::key("Enter");
        for (int k = 0; k < m; ++k) th::key("Right");
        for (int k = 0; k < i; ++k) th::key("Down");
        th::key("Enter");
    }
    static void end() { choose(3, 0); }
};

TEST_F(MirkRun, MenusAndTheirItemsThenEndWithExitCodeZero) {
    th::key("Enter");  // start screen
    const auto desktop = shot();
    std::vector<std::shared_ptr<Shot>> drop_downs;
    th::key("Enter");
    for (int m = 0; m < 4; ++m) {
        drop_downs.push_back(shot());
        th::key("Right");
    }
    th::keys({"Esc", "Esc"});
    // Each item that opens something: its help context while it waits, then Esc.
    struct Item {
        int menu, entry;
        const char* help;
        std::vector<std::string_view> leave;
    };
    const Item items[] = {
        {0, 0, ".MENUE", {"Esc"}},                    // Übung starten: the list chooser
        {0, 1, ".ZEIGITEMS", {"Esc"}},
        {0, 2, ".ZEIGITEMINFO", {"Esc"}},
        {0, 3, ".PFAD", {"Esc"}},
        {1, 0, ".MENUE", {"Esc"}},                    // the result-file chooser
        {1, 1, ".KURZ", {"Enter"}},
        {1, 2, ".GESAMT", {"Enter"}},
        {2, 0, ".MENUE", {"Enter"}},                  // the distributor box
        {2, 1, ".FARBE", {"Esc"}},
        {2, 2, ".PRINTER", {"Esc"}},
        {3, 1, ".MENUE", {}},                         // Weiterarbeiten: the next pass
    };
    std::vector<std::shared_ptr<Shot>> item_shots;
    for (const Item& item : items) {
        choose(item.menu, item.entry);
        item_shots.push_back(shot());
        for (std::string_view k : item.leave) th::key(k);
    }
    const auto after = shot();
    end();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message << "\n" << r.screen;
    EXPECT_EQ(r.code, 0);

    const auto& d = desktop->rows;
    EXPECT_EQ(d[0].substr(0, 72), std::string(12, ' ') + " START " + std::string(11, ' ') + " AUSWERTEN" +
                                      std::string(8, ' ') + " DIENST " + std::string(10, ' ') + " ENDE ");
    EXPECT_EQ(d[1], std::string(80, '\xB0'));
    EXPECT_EQ(d[23], std::string(80, '\xB0'));
    EXPECT_EQ(desktop->help, ".MENUE");

    const std::vector<std::vector<std::string>> entries = {
        {"  Übung starten         ", "  Übungswörter ausgeben ", "  Wortdatei-Information ",
         "  Speicherpfad          "},
        // Nothing to evaluate yet: the two evaluations carry the mark.
        {"  Sitzungsdatei aufrufen ", "\x11 Kurzauswertung         ", "\x11 Gesamtauswertung       "},
        {"  Vertrieb und Autoren     ", "  Farben                   ", "  Drucker                  ",
         "  Betriebssystem           "},
        {"  Ende           ", "  Weiterarbeiten "},
    };
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        for (std::size_t j = 0; j < entries[m].size(); ++j)
            EXPECT_NE(drop_downs[m]->rows[2 + j].find(entries[m][j]), std::string::npos)
                << drop_downs[m]->rows[2 + j];
    }
    for (std::size_t i = 0; i < std::size(items); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item_shots[i]->help, items[i].help);
    }
    EXPECT_NE(item_shots[0]->rows[4].find("Mit welcher Wortliste"), std::string::npos);
    EXPECT_NE(item_shots[1]->rows[4].find("Welche Wortliste"), std::string::npos);
    EXPECT_NE(item_shots[2]->rows[4].find("Zu welcher Wortliste"), std::string::npos);
    EXPECT_EQ(after->rows, d);
}

// Übung starten on a list without a result file: a new exercise is set up from the list's
// words, and the session (a later part of the program) says so in a box.
TEST_F(MirkRun, NewExerciseFromAShippedList) {
    th::key("Enter");  // start screen
    choose(0, 0);
    th::keys({"Down", "Enter"});  // Grundwortschatz 2
    th::key("n");                 // no result file yet: <neue Datei anlegen>
    th::key("Enter");             // 1   Eigenstart
    for (const char* name : {"Lena", "Schmidt"}) {
        th::key("Ctrl-Y");
        th::type(name);
        th::key("Enter");
    }
    th::keys({"Ctrl-Y", "4", "Enter", "n", "j", "w"});
    auto header = std::make_shared<tr::exercise_header>();
    std::string help;
    pc::headless::snapshot([&] {
        *header = tr::trainer.header;
        help = tk::input.help_context;
    });
    // <Übung starten>, the welcome, the first word; <beenden> on it saves nothing.
    th::keys({"Enter", "Enter", "Space", "Esc", "b"});
    end();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message << "\n" << r.screen;
    EXPECT_FALSE(fs::exists(root_ / "GW2999_9.FC"));
    EXPECT_EQ(header->type, tr::EIGENSTART);
    EXPECT_EQ(header->word_count, 76);
    EXPECT_STREQ(header->word_file_name, "gw2.#wx");
    EXPECT_STREQ(header->file_name, "gw2999_9");
    EXPECT_STREQ(header->title, "Schmidt L  9 gw2");
    EXPECT_EQ(header->compartments, 4);
    EXPECT_EQ(header->spelling_help, 0);
    EXPECT_EQ(header->optical_help, 1);
    EXPECT_EQ(help, ".ÜBUNG1");
}

TEST_F(MirkRun, F1OpensTheHelpPageOfTheMenu) {
    th::key("Enter");  // start screen
    th::key("F1");
    const auto help = shot();
    th::key("Esc");
    end();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    std::string all;
    for (const auto& row : help->rows) all += row;
    EXPECT_NE(all.find("Hier suchst du aus, was du machen möchtest."), std::string::npos);
}

// The trainer's viewer names itself in its range stop.
TEST_F(MirkRun, TheViewersRangeStopNamesTheTrainersModule) {
    th::key("Enter");  // start screen
    end();
    ASSERT_TRUE(run().exited);
    // The viewer as the trainer's start-up left it, given a window below row 23.
    const std::string line(70, 'w');
    const std::vector<const char*> lines(12, line.c_str());
    th::key("Esc");  // the key the stop waits for
    const th::Run r = th::run([&] { tk::show_arr(lines.data(), 12, "", "", 8, 5, 10, 40, tk::scr.attr_inverse, 0); });
    ASSERT_TRUE(r.exited) << r.message << r.screen;
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(th::row_text(24), " Bereichsfehler in Modul showarrt: x:24  y:49");
}

TEST_F(MirkRun, CommandLineDirectoryWinsOverTheParameterFile) {
    th::TempDir drive_a{"mirk_drive_a"};
    fs::create_directories(drive_a / "ERGEB");
    th::write_file(program_ / "MIRK.INI", "C:\\\r\n4,1\r\n");
    pc::map_drive('A', drive_a.path().string());
    struct Case {
        std::vector<std::string> args;
        const char* mask;
        int attr_normal;
    };
    const Case cases[] = {
        {{"a:\\ergeb"}, "A:\\ERGEB\\*.FC", 0x07},  // the file is not read: default colours
        {{"q:\\ergeb"}, "C:\\*.FC", 0x14},          // no drive Q: the file decides
        {{"ergeb"}, "C:\\*.FC", 0x14},
        {{}, "C:\\*.FC", 0x14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "none" : c.args[0]);
        SetUp();
        pc::map_drive('A', drive_a.path().string());
        th::key("Enter");
        std::string mask;
        int attr = 0;
        pc::headless::snapshot([&] {
            mask = tr::trainer.results_mask;
            attr = tk::scr.attr_normal;
        });
        end();
        const th::Run r = run(c.args);
        ASSERT_TRUE(r.exited) << r.message;
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(attr, c.attr_normal);
    }
}

TEST_F(MirkRun, WithoutGraphicsTheProgramEndsWithZero) {
    pc::headless::set_graphics_available(false);
    th::key("Enter");  // the message waits for a key
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message;
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.screen.find("VGA"), std::string::npos) << r.screen;
}

}  // namespace

namespace {

// A whole run on a one-word list: the session, the evaluation it offers, then AUSWERTEN with
// both evaluations printed to a file, and ENDE.
TEST_F(MirkRun, SessionThenEvaluationsPrintedToAFile) {
    std::string list = "Haus\r\n";
    for (char& c : list) c = static_cast<char>(~c);  // a .#WX list is stored complemented
    th::write_file(program_ / "TST.#WX", list);
    const fs::path printout = root_ / "printer.out";
    pc::set_printer_file(printout.string());

    th::key("Enter");  // start screen
    choose(0, 0);
    th::start_test_list_exercise();
    th::key("Space");  // the word
    th::type("Haus");
    th::keys({"Enter", "Space"});
    th::key("Enter");  // "Gut gemacht"
    th::key("j");      // Auswertung anschauen
    const auto short_eval = shot();
    th::key("w");
    const auto table = shot();
    th::keys({"d", "o", "z", "z"});  // the table printed, back, closed
    choose(1, 1);
    th::key("z");
    choose(1, 2);
    const auto total = shot();
    th::keys({"d", "o", "z"});
    end();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message << "\n" << r.screen;
    EXPECT_EQ(r.code, 0);

    ASSERT_EQ(short_eval->rows.size(), 25u);
    EXPECT_EQ(short_eval->rows[7].substr(21, 11), "Hallo  Lena");
    EXPECT_EQ(short_eval->rows[13].substr(21, 29), "Du hast  1    Wort bearbeitet");
    EXPECT_EQ(short_eval->rows[15].substr(21, 29), "und  1    Minute  gearbeitet.");
    EXPECT_EQ(short_eval->rows[18].substr(21, 38), "Von 15 Punkten hast Du  15   erreicht.");
    EXPECT_EQ(table->rows[10].substr(3, 8), "1   Haus");
    EXPECT_EQ(total->rows[7].substr(21, 36), " Fehlerübersicht der gesamten Übung ");
    EXPECT_EQ(total->rows[9].substr(44, 1), "1");

    const std::string printed = th::read_file(printout);
    EXPECT_NE(printed.find("\tVorname  : Lena      Name: Schmidt"), std::string::npos);
    EXPECT_NE(printed.find("\t1   Haus                          1         1         0         0   \n\f"),
              std::string::npos);
    EXPECT_NE(printed.find("\n\n\n\n\t15  Punkt(e)  von  15  Punkten\f"), std::string::npos);
    EXPECT_TRUE(fs::exists(program_ / "TST999_9.FC"));  // no MIRK.INI: the program folder
}

// The viewer's print button prints through the trainer's own routine.
TEST_F(MirkRun, WordListViewerPrintsThroughTheTrainer) {
    th::key("Enter");  // start screen
    choose(0, 1);
    th::key("Enter");  // Grundwortschatz 1
    th::keys({"Alt-D", "o", "Esc"});
    end();
    const th::Run r = run();
    ASSERT_TRUE(r.exited) << r.message << "\n" << r.screen;
    const std::string printed = th::printer_bytes();
    ASSERT_GE(printed.size(), 8u) << printed;
    EXPECT_EQ(printed[0], '\t');
    EXPECT_NE(printed.find("\n\n\n\t"), std::string::npos);
    EXPECT_EQ(printed.substr(printed.size() - 2), "\f\a");
}

// F1 on each screen of setting up an exercise shows that screen's own help page: whole runs
// from the start screen, F1, and the title in the help window's frame.
struct HelpCase {
    const char* screen;
    std::function<void(const fs::path& program)> reach;  // from the list chooser of Übung starten
    const char* shown;                                   // what the screen itself shows
    const char* title;                                   // of the page F1 opens
};

// Grundwortschatz 2 as a new exercise, Eigenstart, for Lena Schmidt.
void new_exercise_up_to_the_names() { th::keys({"Down", "Enter", "n", "Enter"}); }
void names() {
    for (const char* name : {"Lena", "Schmidt"}) {
        th::key("Ctrl-Y");
        th::type(name);
        th::key("Enter");
    }
}

const HelpCase help_cases[] = {
    {"type list of a new exercise", [](const fs::path&) { th::keys({"Down", "Enter", "n"}); },
     "Wähle mit", "Die Übungsarten"},
    {"first name", [](const fs::path&) { new_exercise_up_to_the_names(); }, " Vorname:",
     "Voreinstellung der Übung"},
    {"Karteikastenanzahl",
     [](const fs::path&) {
         new_exercise_up_to_the_names();
         names();
     },
     " Karteikastenanzahl      (1 - 6) :", "Voreinstellung der Übung"},
    {"spelling help question",
     [](const fs::path&) {
         new_exercise_up_to_the_names();
         names();
         th::keys({"Ctrl-Y", "4", "Enter"});
     },
     " Rechtschreibehilfe ? ", "Voreinstellung der Übung"},
    {"type list of a stored exercise",
     [](const fs::path& program) {
         // Anna's exercise on Grundwortschatz 1, Eigenstart, practised once.
         fc::Image g(2);
         fc::put_pupil(g);
         g.i16(fc::STATE, 1);
         g.i16(fc::COMPARTMENTS, 2);
         g.i16(fc::TYPE, tr::EIGENSTART);
         g.i16(fc::TOTALS, 1);
         for (int i = 0; i < 2; ++i) {
             g.i16(fc::word_at(i) + fc::W_NUMBER, i + 1);
             g.text(fc::word_at(i) + fc::W_WORD, i == 0 ? "Haus" : "Maus");
             g.text(fc::word_at(i) + fc::W_KEPT, i == 0 ? "Haus" : "Maus");
         }
         th::write_file(program / "GW1999_9.FC", std::string(g.bytes.begin(), g.bytes.end()));
         th::key("Enter");  // Grundwortschatz 1
     },
     " Das letzte Mal hast Du mit der Übung ", "Die Übungsarten"},
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.screen; }

class MirkHelpPages : public MirkRun, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(MirkHelpPages, F1ShowsTheScreensOwnPage) {
    const HelpCase& c = GetParam();
    th::key("Enter");  // start screen
    choose(0, 0);
    c.reach(program_.path());
    const auto before = shot();
    th::key("F1");
    const auto help = shot();
    const th::Run r = run();
    EXPECT_TRUE(r.waiting) << r.message;
    std::string all;
    for (const auto& row : before->rows) all += row + "\n";
    EXPECT_NE(all.find(c.shown), std::string::npos) << r.screen;
    ASSERT_EQ(help->rows.size(), 25u) << r.screen;
    EXPECT_EQ(pc::cp437_to_utf8(th::help_window_title(help->rows[2])), pc::cp437_to_utf8(c.title)) << r.screen;
}

INSTANTIATE_TEST_SUITE_P(SettingUpAnExercise, MirkHelpPages, ::testing::ValuesIn(help_cases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             std::string name = info.param.screen;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
