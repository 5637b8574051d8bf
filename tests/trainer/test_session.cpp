// Whole sessions on the headless back end: a scripted pupil answers the word of each step,
// and the figures, the card box and the result file show what the script did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graf_bib.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/script.h"
#include "toolkit/files.h"
#include "tr_test_env.h"
#include "trainer/exercise.h"
#include "trainer/judge.h"
#include "trainer/program_files.h"
#include "trainer/result_file.h"
#include "trainer/session.h"
#include "trainer/word_area.h"
#include "trainer/word_reader.h"
#include "trainer/word_step.h"

namespace fs = std::filesystem;

namespace {

using namespace tr;

constexpr int TEST_LIST_WORDS = 40;

std::string plain(const char* word) {
    std::string s = word;
    std::erase(s, '_');
    return s;
}

bool all_learnt() {
    const exercise_header& h = trainer.header;
    for (int i = 0; i < h.word_count; ++i)
        if (trainer.exercise_words[i].compartment < h.compartments) return false;
    return true;
}

// Answers at the first wait of every word step: the keys of the presentation by the type in
// force, the answer (wrong on the first pass of the chosen words), and what the feedback
// waits for. A word step may be taken over by `custom` (true: it pushed the keys itself).
struct Pupil : std::enable_shared_from_this<Pupil> {
    std::set<int> wrong_once;
    std::map<int, int> passes;
    std::function<bool(int word, int pass)> custom;
    std::function<std::string()> read_word;  // the word as the screen shows it, if set
    std::vector<std::string> answered;

    void arm() {
        auto self = shared_from_this();
        pc::headless::snapshot([self] { self->decide(); });
    }

    static std::string wrong_form(const std::string& w) { return w.size() > 3 ? w.substr(0, 2) + w.substr(3) : w + "x"; }

    static void presentation_keys(int type, const char* word) {
        if (type == EIGENSTART || type == RUECKWAERTSLESEN) th::key("Space");
        if (type == VIELWORT) th::keys({"Enter", "Enter"});
        if (type == MIXWORT) th::key(std::strchr(word, '_') ? "Enter" : "Space");
    }

    void decide() {
        const exercise_header& h = trainer.header;
        const bool over = h.type == DIKTAT_OHNE ? h.dictation_progress > h.word_count : all_learnt();
        if (over) {
            th::keys({"Enter", "Esc"});  // "Gut gemacht!", no evaluation
            return;
        }
        if (trainer.welcome_shown == 0) th::key("Enter");
        const int i = trainer.current_word;
        const int pass = passes[i]++;
        if (custom && custom(i, pass)) {
            arm();
            return;
        }
        const bool wrong = wrong_once.count(i) != 0 && pass == 0;
        const exercise_word& w = trainer.exercise_words[i];
        if (!read_word) {
            presentation_keys(h.type, w.word);
            arm_answer(h.type, plain(w.word), wrong);
            return;
        }
        // The word is read where the presentation shows it, at the wait that follows.
        auto self = shared_from_this();
        auto read = [self, wrong] {
            const int type = trainer.header.type;
            const std::string shown = self->read_word();
            presentation_keys(type, trainer.exercise_words[trainer.current_word].word);
            self->arm_answer(type, shown, wrong);
        };
        if (trainer.welcome_shown == 0) pc::headless::snapshot(read);
        else read();
    }

    void arm_answer(int type, const std::string& right, bool wrong) {
        answered.push_back(right);
        const bool feedback = type != DIKTAT_OHNE;
        if (wrong) {
            th::type(wrong_form(right));
            th::key("Enter");
            if (feedback) {  // without spelling help: a plain correction under the word
                th::type(right);
                th::key("Enter");
                th::key("Space");
            }
        } else {
            th::type(right);
            th::key("Enter");
            if (feedback) th::key("Space");
        }
        arm();
    }
};

class Session : public TrainerTest {
public:
    void SetUp() override {
        TrainerTest::SetUp();
        start_graphics();
        gr::g_graphics_off();  // a session starts from the text screen
        pc::map_drive('P', TM_BIN_DIR);
        trainer.loops_per_second = 1000;
        trainer.results_mask = "C:\\*.FC";
    }

    // The shipped test list as a new exercise of type t, as the set-up leaves it.
    static void test_list(int type, int compartments = 1) {
        ASSERT_EQ(tr_read_word_file(1, "P:\\TST.#WX"), 0);
        exercise_header& h = trainer.header;
        const int16_t n = h.word_count;
        set_pupil(h);
        h.word_count = n;
        std::snprintf(h.word_file_name, sizeof h.word_file_name, "tst.#wx");
        std::snprintf(h.file_name, sizeof h.file_name, "tst999_9");
        h.type = static_cast<int16_t>(type);
        h.compartments = static_cast<int16_t>(compartments);
        h.state = 1;
        for (card_row& row : h.card_rows) row = {BLITZLICHT, 20};
        trainer.present_param = type == BLITZLICHT ? 50 : 5;
        trainer.many_count = 3;
        trainer.exercise_loaded = 1;
    }

    static std::shared_ptr<Pupil> pupil() {
        auto p = std::make_shared<Pupil>();
        p->arm();
        return p;
    }

    fs::path result_path() const {
        for (const auto& e : fs::directory_iterator(root_.path()))
            if (e.path().extension() == ".FC") return e.path();
        return {};
    }
    // The result file as the diagnosis program reads it.
    bool read_result(exercise_header& h, std::array<exercise_word, MAXWORTZAHL>& words, std::size_t& size) const {
        const fs::path p = result_path();
        if (p.empty()) return false;
        const std::string bytes = th::read_file(p);
        size = bytes.size();
        const std::vector<uint8_t> image(bytes.begin(), bytes.end());
        return tr_decode_result(image, h, words) == ResultCheck::ok;
    }
};

TEST_F(Session, EveryTypeOnTheTestListSavesWhatThePupilDid) {
    struct Case {
        int type;
        int passes, corrections;
    };
    const Case cases[] = {
        {EIGENSTART, 41, 1},     {BLITZLICHT, 41, 1}, {ZEITLUPE, 41, 1},   {WORTTEILEBLITZ, 41, 1},
        {FEHLBUCHSTABE, 41, 1},  {RUECKWAERTSLESEN, 41, 1}, {DIKTAT_MIT, 41, 1},
        {DIKTAT_OHNE, 40, 0},    {VIELWORT, 41, 1},   {MIXWORT, 41, 1},    {ABSCHREIBEN, 41, 1},
        {AUSWAHL, 41, 1},        {ARBEITSBLATT, 41, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        test_list(c.type);
        ASSERT_EQ(trainer.header.word_count, TEST_LIST_WORDS);
        auto p = pupil();
        p->wrong_once = {2};  // Was_ser: "Waser" first
        const th::Run run = th::run([] { tr_run_session(); });
        ASSERT_FALSE(run.waiting) << run.message;
        ASSERT_FALSE(run.exited) << run.message;

        exercise_header h;
        std::array<exercise_word, MAXWORTZAHL> words{};
        std::size_t size = 0;
        ASSERT_TRUE(read_result(h, words, size));
        EXPECT_EQ(size, 610u + 78u * TEST_LIST_WORDS);
        EXPECT_EQ(h.type, c.type);  // AUSWAHL too, whatever its cards presented
        EXPECT_EQ(h.auswahl_marker, 0);
        EXPECT_EQ(h.finished, 1);
        EXPECT_EQ(h.session.passes, c.passes);
        EXPECT_EQ(h.session.errors, 1);
        EXPECT_EQ(h.session.corrections, c.corrections);
        EXPECT_EQ(h.session.passes_and_corrections, c.passes + c.corrections);
        EXPECT_EQ(h.session.words_worked, TEST_LIST_WORDS);
        EXPECT_EQ(h.tally_totals[0], c.passes);
        EXPECT_EQ(h.tally_totals[1], 1);
        EXPECT_EQ(h.tally_totals[2], c.corrections);
        int tallied = 0;
        for (const tally_entry& e : h.tally) tallied += e.count;
        EXPECT_GT(tallied, 0);  // the wrong answer was judged into the tally
        EXPECT_EQ(words[2].session_passes, c.type == DIKTAT_OHNE ? 1 : 2);
        EXPECT_EQ(words[2].session_errors, 1);
        EXPECT_EQ(words[2].session_corrections, c.corrections);
        EXPECT_STREQ(words[2].kept_spelling, "Waser");
        EXPECT_GT(words[2].kept_q, 0.0f);
        EXPECT_EQ(words[3].total_passes, 1);
        EXPECT_EQ(trainer.session_graphics, 0);
        EXPECT_EQ(gr::graf.graphics_state, 1);  // back on the text screen
    }
}

TEST_F(Session, TheShownWordIsReadFromTheScreen) {
    set_words({"Haus", "Maus", "Baum"}, 1, EIGENSTART);
    set_pupil(trainer.header);
    trainer.header.word_count = 3;
    trainer.exercise_loaded = 1;
    auto p = pupil();
    // At the Space prompt the word stands on the word row of its font.
    p->read_word = [] {
        const int16_t font = gr::graf.current_font;
        tr_choose_font_size();
        std::string text = gt::glyph_text(gr::g_grid().rows / 2 + 2, 2, 8, ' ');
        gr::graf.current_font = font;
        return text.substr(0, text.find(' '));
    };
    const th::Run run = th::run([] { tr_run_session(); });
    ASSERT_FALSE(run.waiting) << run.message;
    std::vector<std::string> answered = p->answered;
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, (std::vector<std::string>{"Baum", "Haus", "Maus"}));
    EXPECT_EQ(trainer.header.session.passes, 3);
    EXPECT_EQ(trainer.header.session.errors, 0);
}

// Two words in list order (DIKTAT_MIT asks the first word not yet learnt), as a new exercise.
class ShortSession : public Session {
public:
    static inline std::vector<std::string> info_rows;
    static void words(int type, int help = 0) {
        set_words({"Wasser", "Haus"}, 1, type);
        set_pupil(trainer.header);
        trainer.header.word_count = 2;
        trainer.header.spelling_help = static_cast<int16_t>(help);
        trainer.present_param = 50;
        trainer.exercise_loaded = 1;
    }
    static th::Run session() { return th::run([] { tr_run_session(); }); }
    // The keys of a DIKTAT_MIT session of words() answered right, up to "Gut gemacht!".
    static void dictate_both() {
        th::key("Enter");  // the welcome
        for (const char* w : {"Wasser", "Haus"}) {
            th::type(w);
            th::keys({"Enter", "Space"});
        }
        th::key("Enter");  // " Gut gemacht! "
    }
};

TEST_F(ShortSession, F2ThreeTimesCountsOnePassAndThreePresses_F3AndFortsetzenCountNothing) {
    words(BLITZLICHT);
    // Each flash begins with a second of the brown box: F2 and <fortsetzen> flash again,
    // F3 does not.
    auto flashes = std::make_shared<int>(0);
    auto shown = std::make_shared<bool>(false);
    pc::headless::watch_waits([flashes, shown] {
        if (gr::graf.graphics_state != 0 || trainer.current_word != 0) return;
        const int16_t font = gr::graf.current_font;
        tr_choose_font_size();
        const bool now = gt::glyph_text(gr::g_grid().rows / 2 + 2, 2, 6) == "Wasser";
        gr::graf.current_font = font;
        if (now && !*shown) ++*flashes;
        *shown = now;
    });
    auto p = pupil();
    p->custom = [](int word, int pass) {
        if (word != 0 || pass != 0) return false;
        th::key("Enter");  // the welcome
        th::keys({"F2", "F2", "F2"});
        th::key("F3");
        pc::headless::snapshot([] {
            info_rows.clear();
            for (int r = 0; r < 16; ++r) {
                std::string row = gt::rom_text_row(r);
                std::replace(row.begin(), row.end(), '\xDB', ' ');  // the window's own colour
                info_rows.push_back(row);
            }
            info_rows.push_back(std::to_string(trainer.presented_words));
        });
        th::key("Enter");  // closes the information window
        th::key("Esc");
        th::key("f");  // <fortsetzen>: presented again
        th::type("Wasser");
        th::keys({"Enter", "Space"});
        return true;
    };
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    const exercise_header& h = trainer.header;
    EXPECT_EQ(h.session.f2_presses, 3);
    EXPECT_EQ(h.totals.f2_presses, 3);
    EXPECT_EQ(h.session.passes, 2);
    EXPECT_EQ(trainer.exercise_words[0].session_passes, 1);
    EXPECT_EQ(trainer.exercise_words[0].total_passes, 1);
    EXPECT_EQ(trainer.presented_words, 2);
    EXPECT_EQ(h.session.errors, 0);
    EXPECT_EQ(*flashes, 5);  // the first, three F2 and <fortsetzen>
    ASSERT_EQ(info_rows.size(), 17u);
    EXPECT_EQ(info_rows[1].substr(10, 25), " Informationen zur Übung ");
    EXPECT_EQ(info_rows[3].substr(3, 21), " Übungsdatei: GW1.#WX");
    EXPECT_EQ(info_rows[5].substr(3, 19), " Übung: Blitzlicht ");
    EXPECT_EQ(info_rows[7].substr(11, 22), "Ohne Rechtschreibhilfe");
    // Minutes, words presented so far, corrections, F2 presses.
    EXPECT_EQ(info_rows[13].substr(4, 29), "1         " + info_rows[16] + "        0        3");
    pc::headless::watch_waits(nullptr);
}

TEST_F(ShortSession, BeendenOnTheFirstWordSavesNothingAndClearsTheExercise) {
    for (int type : {EIGENSTART, DIKTAT_OHNE}) {
        SCOPED_TRACE(type);
        SetUp();
        words(type);
        th::key("Enter");                      // the welcome
        if (type == EIGENSTART) th::key("Space");
        th::key("Esc");
        th::key("b");                          // <beenden>
        const th::Run run = session();
        ASSERT_FALSE(run.waiting) << run.message;
        EXPECT_TRUE(result_path().empty());
        EXPECT_EQ(trainer.header.word_count, 0);
        EXPECT_EQ(trainer.exercise_words[0].word[0], 0);
        EXPECT_EQ(trainer.presented_words, 0);
        EXPECT_EQ(trainer.header.block, 0);
        EXPECT_EQ(gr::graf.graphics_state, 1);
    }
}

TEST_F(ShortSession, BeendenAfterAWordSavesTheWordsDone) {
    words(DIKTAT_OHNE);
    auto p = pupil();
    p->custom = [](int word, int) {
        if (word != 1) return false;
        th::keys({"Esc", "b"});
        return true;
    };
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    exercise_header h;
    std::array<exercise_word, MAXWORTZAHL> w{};
    std::size_t size = 0;
    ASSERT_TRUE(read_result(h, w, size));
    EXPECT_EQ(size, 610u + 78u * 2);
    EXPECT_EQ(h.session.passes, 1);
    EXPECT_EQ(w[0].compartment, 1);  // right in the dictation: one compartment up
    EXPECT_EQ(w[1].session_passes, 0);
    EXPECT_EQ(h.dictation_progress, 1);  // the unanswered word comes first next time
    EXPECT_EQ(h.block, 0);
}

// A card row of type 7 dictates its words in list order: "Wort N", and the answer at once.
TEST_F(ShortSession, AuswahlCardOfTheDictationTypeDictates) {
    words(AUSWAHL);
    trainer.header.card_rows[0] = {DIKTAT_MIT, 0};
    auto p = pupil();
    auto shown = std::make_shared<std::vector<std::string>>();
    p->custom = [shown](int word, int) {
        pc::headless::snapshot([shown, word] {
            const int16_t font = gr::graf.current_font;
            tr_choose_font_size();
            const std::string row = gt::glyph_text(gr::g_grid().rows / 2 + 2, 2, 6, ' ');
            shown->push_back(row + " for " + std::to_string(word + 1));
            gr::graf.current_font = font;
            th::type(plain(trainer.exercise_words[word].word));
            th::keys({"Enter", "Space"});
        });
        return true;
    };
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    // The first word is drawn (the card's type is known only then), the second follows.
    std::sort(shown->begin(), shown->end());
    EXPECT_EQ(*shown, (std::vector<std::string>{"Wort 1 for 1", "Wort 2 for 2"}));
    EXPECT_EQ(trainer.header.session.passes, 2);
    EXPECT_EQ(trainer.header.session.errors, 0);
    exercise_header h;
    std::array<exercise_word, MAXWORTZAHL> w{};
    std::size_t size = 0;
    ASSERT_TRUE(read_result(h, w, size));
    EXPECT_EQ(h.type, AUSWAHL);
}

// The end of a dictation of both words whose results directory is C:\NEU\SUB (NEU missing,
// or a link to nowhere that cannot be made a directory): the results are saved once a
// directory takes them, and only then is the evaluation offered.
TEST_F(ShortSession, ResultsAreKeptUntilADirectoryTakesThem) {
    struct Case {
        const char* what;
        bool blocked;                     // C:\NEU cannot be created
        std::vector<std::string> after;   // the keys after the directory question's <anlegen>
        const char* saved_in;             // nullptr: given up
    };
    const Case cases[] = {
        {"missing parent", false, {"Enter"}, "NEU/SUB"},
        {"another directory", true, {"Enter", "a", "Ctrl-Y", "C:\\ERG", "Enter", "Alt-O"}, "ERG"},
        {"given up", true, {"Enter", "n", "z", "n", "v"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        tk::file_scan_drives();
        program_files.param_path = "C:\\MIRK.INI";
        fs::remove_all(root_ / "NEU");
        fs::remove_all(root_ / "ERG");
        fs::create_directories(root_ / "ERG");
        if (c.blocked) fs::create_directory_symlink(root_ / "FEHLT", root_ / "NEU");
        trainer.results_mask = "C:\\NEU\\SUB\\*.FC";
        words(DIKTAT_MIT);
        dictate_both();
        th::key("a");  // <anlegen>
        auto not_saved = std::make_shared<std::string>();
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            const std::string& k = c.after[i];
            if (i == 1) pc::headless::snapshot([not_saved] { *not_saved = th::screen(); });
            if (k.find('\\') != std::string::npos) th::type(k);
            else th::key(k);
        }
        auto question = std::make_shared<std::string>();
        if (c.saved_in) {
            pc::headless::snapshot([question] { *question = th::screen(); });
            th::key("n");  // no evaluation
        }
        const th::Run run = session();
        ASSERT_FALSE(run.waiting) << run.screen;
        if (c.blocked) {
            EXPECT_NE(not_saved->find("Die Ergebnisse sind nicht gespeichert"), std::string::npos) << *not_saved;
        }
        const fs::path file = c.saved_in ? root_ / c.saved_in / "GW1999_9.FC" : fs::path();
        if (c.saved_in) {
            EXPECT_NE(question->find("Auswertung anschauen"), std::string::npos) << *question;
            const std::string bytes = th::read_file(file);
            exercise_header h;
            std::array<exercise_word, MAXWORTZAHL> w{};
            ASSERT_EQ(tr_decode_result({bytes.begin(), bytes.end()}, h, w), ResultCheck::ok);
            EXPECT_EQ(h.session.passes, 2);
            EXPECT_EQ(w[1].compartment, 1);
        } else {
            EXPECT_EQ(trainer.header.word_count, 0);  // given up: nothing to evaluate
        }
        for (const char* dir : {"NEU/SUB", "ERG"})
            if (!c.saved_in || dir != std::string(c.saved_in)) {
                EXPECT_FALSE(fs::exists(root_ / dir / "GW1999_9.FC")) << dir;
            }
    }
}

TEST_F(ShortSession, AGuidedCorrectionWithHintsThenRight) {
    words(DIKTAT_MIT, 1);
    auto p = pupil();
    auto hints = std::make_shared<int16_t>(-1);
    p->custom = [hints](int word, int pass) {
        if (word != 0 || pass != 0) return false;
        th::key("Enter");  // the welcome
        th::type("Waser");
        th::key("Enter");
        // The hints wait for Space unless there is no specific one; then the aligned input.
        pc::headless::snapshot([hints] {
            *hints = judge.hint_list.result;
            if (*hints != NO_SPECIFIC_HINT) th::key("Space");
            th::key("Home");
            th::type("Wasser");
            th::keys({"Enter", "Space"});
        });
        return true;
    };
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_GE(*hints, 1);
    const exercise_word& w = trainer.exercise_words[0];
    EXPECT_EQ(w.session_errors, 1);
    EXPECT_EQ(w.session_corrections, 1);  // the guided attempt, right
    EXPECT_EQ(trainer.correction_attempts, 1);
    EXPECT_EQ(w.session_passes, 2);
    EXPECT_STREQ(w.kept_spelling, "Waser");
}

TEST_F(ShortSession, TwoWrongCorrectionsEndTheWordWithTheCardInPlace) {
    words(ABSCHREIBEN, 1);  // no guided attempt in Abschreiben, even with spelling help
    auto p = pupil();
    p->custom = [](int word, int pass) {
        if (word != 0 || pass != 0) return false;
        th::key("Enter");
        for (const char* answer : {"Wsser", "Wser", "Waser"}) {
            th::type(answer);
            th::key("Enter");
        }
        return true;
    };
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    const exercise_word& w = trainer.exercise_words[0];
    EXPECT_EQ(w.session_errors, 1);
    EXPECT_EQ(w.session_corrections, 2);
    EXPECT_EQ(w.session_passes, 2);
}

TEST_F(ShortSession, TheTenMinuteQuestionComesAtTheFirstStepAfterTenMinutes) {
    words(DIKTAT_MIT);
    // First word right, ten minutes pass at its Space: <weiterarbeiten>; second word right
    // ten minutes after that box: <Übung beenden>.
    auto asked_at = std::make_shared<std::vector<int64_t>>();
    auto p = pupil();
    p->custom = [asked_at](int word, int) {
        if (word == 0) th::key("Enter");  // the welcome
        th::type(word == 0 ? "Wasser" : "Haus");
        th::key("Enter");
        th::wait(static_cast<int>(PRACTICE_REMINDER_MS));
        th::key("Space");
        pc::headless::snapshot([asked_at] { asked_at->push_back(pc::headless::clock_us() / 1000); });
        th::type(word == 0 ? "w" : "ü");  // <weiterarbeiten>, then <Übung beenden>
        if (word == 1) th::key("n");     // no evaluation
        return true;
    };
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    ASSERT_EQ(asked_at->size(), 2u);
    EXPECT_GE((*asked_at)[1] - (*asked_at)[0], PRACTICE_REMINDER_MS);
    exercise_header h;
    std::array<exercise_word, MAXWORTZAHL> w{};
    std::size_t size = 0;
    ASSERT_TRUE(read_result(h, w, size));
    EXPECT_EQ(h.session.passes, 2);
    EXPECT_EQ(h.finished, 0);  // ended from the question, not by the schedule
    EXPECT_EQ(h.session.minutes, 20);
}

TEST_F(ShortSession, WithoutGraphicsTheSessionEndsWithAMessage) {
    words(EIGENSTART);
    pc::headless::set_graphics_available(false);
    auto screen = std::make_shared<std::string>();
    pc::headless::snapshot([screen] { *screen = th::screen(); });  // the layer's message
    th::key("Enter");
    pc::headless::snapshot([screen] { *screen += th::screen(); });
    th::key("Enter");
    const th::Run run = session();
    ASSERT_FALSE(run.exited) << run.message;
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_NE(screen->find("Ohne Grafik kann die "), std::string::npos) << *screen;
    EXPECT_EQ(trainer.header.session.passes, 0);
    EXPECT_TRUE(result_path().empty());
}

TEST_F(ShortSession, AReplayScriptAnswersTheWordsInWhateverOrderTheyCome) {
    set_words({"Haus", "Maus", "Baum"}, 1, EIGENSTART);
    set_pupil(trainer.header);
    trainer.header.word_count = 3;
    trainer.exercise_loaded = 1;
    std::string script = "key Enter\n";  // the welcome
    for (int i = 0; i < 3; ++i) script += "read\nkey Space\nanswer\nkey Space\n";
    script += "key Enter\nkey Esc\n";  // "Gut gemacht!", no evaluation
    std::ostringstream out;
    th::load_script(script, out);
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_EQ(trainer.header.session.passes, 3);
    EXPECT_EQ(trainer.header.session.errors, 0);
    EXPECT_EQ(trainer.header.finished, 1);
}

TEST_F(ShortSession, TheEndOffersTheShortEvaluation) {
    words(DIKTAT_MIT);  // in list order: Wasser, then Haus
    dictate_both();
    th::key("j");  // <Ja>
    std::string shown;
    pc::headless::snapshot([&shown] { shown = th::row(13); });
    th::key("z");  // <zurück>
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_NE(shown.find("Du hast"), std::string::npos) << shown;
    EXPECT_NE(shown.find("2"), std::string::npos) << shown;
    EXPECT_FALSE(result_path().empty());
}

TEST_F(ShortSession, AendernTakesThePassBackAndTheNextStepUsesTheNewSettings) {
    words(DIKTAT_MIT);
    auto p = pupil();
    p->custom = [](int word, int pass) {
        if (word != 0 || pass != 0) return false;
        th::key("Enter");  // the welcome
        th::key("Esc");
        th::type("ä");  // <ändern>
        th::keys({"j", "n", "Enter"});  // spelling help on, no graphic help, <Übung starten>
        return true;
    };
    const th::Run run = session();
    ASSERT_FALSE(run.waiting) << run.message;
    EXPECT_EQ(trainer.header.spelling_help, 1);
    EXPECT_EQ(trainer.exercise_words[0].session_passes, 1);
    EXPECT_EQ(trainer.exercise_words[0].total_passes, 1);
    EXPECT_EQ(trainer.presented_words, 2);
    EXPECT_EQ(trainer.variables_change_mode, 0);
    EXPECT_EQ(p->passes[0], 2);  // the word came again after the change
}

}  // namespace
