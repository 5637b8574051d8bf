// The set-up dialogs driven by scripted answers, checked by the header fields they leave.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/harness.h"
#include "toolkit/dates.h"
#include "toolkit/input.h"
#include "tr_test_env.h"
#include "trainer/exercise_setup.h"

namespace {

using namespace tr;

// The first word decides which type list is offered. The second set also holds a divided word, but
// not in first place, so it counts as having no parts.
const std::vector<std::string> WITH_PARTS = {"Was_ser", "Haus", "Maus"};
const std::vector<std::string> WITHOUT_PARTS = {"Haus", "Was_ser"};

// The helpers queue keys before the dialog runs; th::run then plays the dialog against that queue.
// A test therefore reads as script first, call second, and the order of the helper calls is the
// order of the answers.
class ExerciseSetup : public TrainerTest {
protected:
    // Tests also call this directly to start a further case from a fresh state. The date is pinned
    // because one test expects it in the header as 07.03.27.
    void SetUp() override {
        TrainerTest::SetUp();
        tk::reset_input_state();
        tk::reset_date_state();
        pc::set_today({7, 3, 2027});
    }
    // Counts from the row the bar starts on, not from the top of the list: i presses of Down, then
    // Enter.
    static void list_row(int i) {
        for (int k = 0; k < i; ++k) th::key("Down");
        th::key("Enter");
    }
    // Ctrl-Y comes first so that the typed text replaces what the field already shows instead of
    // being mixed with it.
    static void field(const char* text) {
        th::key("Ctrl-Y");
        th::type(text);
        th::key("Enter");
    }
    // Queues a snapshot between the keys around it, so its place in the script decides which
    // screen is caught. The vector stays empty until th::run reaches that point, so read it only
    // afterwards; it is shared because the callback outlives this function.
    static std::shared_ptr<std::vector<std::string>> rows_at_next_wait() {
        auto rows = std::make_shared<std::vector<std::string>>();
        pc::headless::snapshot([rows] {
            for (int r = 0; r < 25; ++r) rows->push_back(th::row(r));
        });
        return rows;
    }
    int run_new() {
        // -2 is neither a type index nor the -1 of a cancelled dialog, so a dialog that never
        // returned cannot pass for either.
        int t = -2;
        const th::Run run = th::run([&] { t = tr_new_exercise(); });
        // Still waiting means the script ran out of keys before the dialog was finished; the
        // screen in the message shows where it stopped.
        EXPECT_FALSE(run.waiting) << run.screen;
        return t;
    }
};

TEST_F(ExerciseSetup, NewExerciseAnswersGiveTheHeader) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int row;  // in the type list
        std::vector<const char*> compartments;  // typed one after the other
        std::vector<const char*> answers;        // help questions, then the bar
        int type, result, compartments_set, spelling, optical;
    };
    // With parts, the list row equals the result. Without parts some types are left out but the
    // results keep their numbers, so row 6 gives 8 and row 7 gives 10. The Diktat types ask for no
    // compartments and end with 1. Where both helps are asked, spelling comes first: j, n gives 1
    // and 0. Of the repeated compartment entries, 0 and 7 are refused and 6 is taken.
    const Case cases[] = {
        {"Eigenstart", WITH_PARTS, 0, {"3"}, {"j", "n", "w"}, EIGENSTART, 0, 3, 1, 0},
        {"Diktat ohne asks nothing", WITH_PARTS, 7, {}, {"w"}, DIKTAT_OHNE, 7, 1, 0, 0},
        {"Diktat mit asks the helps", WITH_PARTS, 6, {}, {"j", "j", "w"}, DIKTAT_MIT, 6, 1, 1, 1},
        {"Abschreiben: graphic help only", WITHOUT_PARTS, 7, {"2"}, {"j", "w"}, ABSCHREIBEN, 10, 2, 0, 1},
        {"Vielwort without parts", WITHOUT_PARTS, 6, {"1"}, {"n", "n", "w"}, VIELWORT, 8, 1, 0, 0},
        {"compartments asked again", WITH_PARTS, 1, {"0", "7", "", "6"}, {"n", "n", "w"}, BLITZLICHT, 1, 6, 0, 0},
        {"Mixwort", WITH_PARTS, 9, {"1"}, {"n", "n", "w"}, MIXWORT, 9, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        set_words(c.words);
        std::strcpy(trainer.header.word_file_name, "gw1.#wx");
        list_row(c.row);
        field("Anna");
        field("Mustermannsohn");
        for (const char* n : c.compartments) field(n);
        for (const char* a : c.answers) th::key(a);
        EXPECT_EQ(run_new(), c.result);
        const exercise_header& h = trainer.header;
        EXPECT_EQ(h.type, c.type);
        EXPECT_EQ(h.compartments, c.compartments_set);
        EXPECT_EQ(h.spelling_help, c.spelling);
        EXPECT_EQ(h.optical_help, c.optical);
        EXPECT_STREQ(h.first_name, "Anna");
        EXPECT_STREQ(h.surname, "Mustermannsohn");
        EXPECT_STREQ(h.pupil_no, "999");
        EXPECT_STREQ(h.run_no, "9");
        // Built from the word file's name without its extension, the pupil number, an underscore
        // and the run number: gw1 + 999 + _ + 9.
        EXPECT_STREQ(h.file_name, "gw1999_9");
        EXPECT_STREQ(h.title, "Mustermanns A  9 gw1");  // 11 letters; no class, two blanks
        EXPECT_STREQ(h.class_name, "");
        EXPECT_EQ(h.title_mark, 0x1E);
        EXPECT_EQ(h.trainer_flag, 1);
        EXPECT_EQ(h.state, 1);
        EXPECT_EQ(h.word_count, static_cast<int16_t>(c.words.size())) << "the words stay";
    }
}

TEST_F(ExerciseSetup, TypeListsFollowTheFirstWord) {
    struct Case {
        std::vector<std::string> words;
        int last_row;
        const char* last_text;
    };
    // The lists end with the same type three rows apart, 19 against 16, because three types are
    // not offered when the first word has no parts.
    const Case cases[] = {{WITH_PARTS, 19, "11  Abschreiben"}, {WITHOUT_PARTS, 16, "11  Abschreiben"}};
    for (const Case& c : cases) {
        SetUp();
        set_words(c.words);
        // Queued ahead of Esc, so it catches the list while it is still open.
        const auto rows = rows_at_next_wait();
        th::key("Esc");
        // A marker text: after Esc the caller's label must be untouched, not emptied or set to the
        // highlighted type.
        std::string label = "unverändert";
        int t = 0;
        th::run([&] { t = tr_choose_type_new(label); });
        EXPECT_EQ(t, -1);
        EXPECT_EQ(label, "unverändert");
        EXPECT_EQ((*rows)[c.last_row].substr(24, 15), c.last_text);
        EXPECT_EQ((*rows)[c.last_row + 1].substr(24, 35), std::string(35, ' ')) << "no row after it";
    }
}

TEST_F(ExerciseSetup, ChangeInputKeepsValuesAndEscCancelsEverything) {
    set_words(WITH_PARTS);
    std::strcpy(trainer.header.word_file_name, "s1.#wx");
    list_row(0);
    field("Anna");
    field("Muster");
    field("2");
    th::keys({"j", "j", "e"});  // <Eingabe ändern>: the list again, the fields keep the names
    list_row(1);
    // Taken after the second choice in the list, when the first name field is open again and
    // should already show the earlier entry.
    const auto second_pass = rows_at_next_wait();
    // Three Enters accept the kept first name, surname and compartments. The help questions are
    // answered anew with n, which turns the optical help from 1 back to 0.
    th::keys({"Enter", "Enter", "Enter", "n", "n", "w"});
    EXPECT_EQ(run_new(), 1);
    EXPECT_STREQ(trainer.header.file_name, "s1999_9");
    EXPECT_EQ(trainer.header.compartments, 2);
    EXPECT_EQ(trainer.header.optical_help, 0);
    EXPECT_NE((*second_pass)[7].find("Anna"), std::string::npos);

    SetUp();
    set_words(WITH_PARTS);
    list_row(0);
    field("Anna");
    field("Muster");
    th::key("Esc");  // in the compartments field
    EXPECT_EQ(run_new(), -1);
    EXPECT_EQ(trainer.header.word_count, 0) << "the loaded words go too";
    EXPECT_EQ(trainer.exercise_words[0].word[0], 0);
}

TEST_F(ExerciseSetup, ResumeOffersTheStoredTypeAndGreets) {
    struct Case {
        std::vector<std::string> words;
        int stored, passes;
        int choose_row, result;
        int greeting_row;
        const char* greeting;
        int label_row, label_col;
        const char* label;
    };
    // The number of passes picks the greeting: 0 gives the text for a newly created exercise, 4
    // the one about the last session. The bar starts on the stored type, so row 0 in the first
    // case returns 7 unchanged, and eight rows down from Zeitlupe, index 2, returns 10.
    const Case cases[] = {
        {WITH_PARTS, DIKTAT_OHNE, 0, 0, 7, 6, " wurde angelegt !", 5, 33, "8   Diktat ohne Verbesserungen"},
        {WITH_PARTS, ZEITLUPE, 4, 8, 10, 5, " Das letzte Mal hast Du mit der Übung ", 6, 22, "3   Zeitlupe"},
        {WITHOUT_PARTS, RUECKWAERTSLESEN, 4, 5, 10, 6, " gearbeitet !", 6, 22, "6   Rückwärtslesen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        set_words(c.words);
        trainer.header.type = static_cast<int16_t>(c.stored);
        trainer.header.totals.passes = static_cast<int16_t>(c.passes);
        std::strcpy(trainer.header.first_name, "Anna");
        const auto rows = rows_at_next_wait();
        list_row(c.choose_row);
        int t = -2;
        th::run([&] { t = tr_choose_type_resume(); });
        EXPECT_EQ(t, c.result);
        EXPECT_EQ((*rows)[3].substr(21, 12), " Hallo  Anna");
        EXPECT_NE((*rows)[c.greeting_row].find(c.greeting), std::string::npos) << (*rows)[c.greeting_row];
        EXPECT_EQ((*rows)[c.label_row].substr(c.label_col, std::strlen(c.label)), c.label);
    }
}

TEST_F(ExerciseSetup, TimingInputRefusesOutOfRangeAndStoresTheCardRow) {
    set_words(WITH_PARTS, 3, BLITZLICHT);
    // The first word's compartment selects the card row that receives the time, so the accepted
    // value is looked up in card_rows[2] below.
    trainer.exercise_words[0].compartment = 2;
    const auto refused = std::make_shared<std::string>();
    field("2");
    // Queued between the refused 2 and the next entry, so it shows the field as it looks right
    // after a refusal.
    pc::headless::snapshot([refused] { *refused = th::row(7).substr(56, 3); });
    // 501 and 500 mark the upper limit: the first is refused and the field asks again, the second
    // is accepted and ends the input.
    field("501");
    field("500");
    int done = 0;
    th::run([&] { done = tr_timing_input(7); });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(*refused, "50 ") << "the field shows the value in force, not the rejected text";
    EXPECT_EQ(trainer.present_param, 500);
    EXPECT_EQ(trainer.header.card_rows[2].param, 500);
    EXPECT_EQ(trainer.header.card_rows[2].type, 0) << "the type is not changed";

    for (int type : {EIGENSTART, DIKTAT_MIT, ABSCHREIBEN}) {
        trainer.header.type = static_cast<int16_t>(type);
        // Called outside th::run with no keys queued, which works only because these types return
        // 1 without waiting for input.
        EXPECT_EQ(tr_timing_input(7), 1) << "nothing asked";
    }
    trainer.header.type = VIELWORT;
    th::key("Esc");
    th::run([&] { done = tr_timing_input(7); });
    EXPECT_EQ(done, 0);
}

TEST_F(ExerciseSetup, ExerciseVariablesAtASessionStart) {
    // Blitzlicht: <Eingaben ändern> goes back to the time field and renews the date.
    set_words(WITH_PARTS, 1, BLITZLICHT);
    // An old date, so that the renewal to the pinned day is visible.
    std::strcpy(trainer.header.date, "01.01.99");
    const auto window = rows_at_next_wait();
    field("80");
    th::key("e");
    th::key("Enter");  // the time field again, 80 kept
    th::key("Enter");  // <Übung starten>
    int result = -1;
    th::run([&] { result = tr_exercise_variables(1); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(trainer.present_param, 80);
    EXPECT_STREQ(trainer.header.date, "07.03.27");
    EXPECT_NE((*window)[4].find(" Übungsvariablen eingeben "), std::string::npos);

    // A stored Diktat ohne: no window, the three-button box; <abbrechen> clears everything.
    SetUp();
    set_words(WITH_PARTS, 1, DIKTAT_OHNE);
    const auto box = rows_at_next_wait();
    th::key("a");
    th::run([&] { result = tr_exercise_variables(1); });
    EXPECT_EQ(result, 1);
    // The button was chosen with a, yet the key left behind is Esc, so code that looks at the last
    // key sees a cancel.
    EXPECT_EQ(tk::input.key_word, tk::KEY_ESC);
    EXPECT_EQ(trainer.header.word_count, 0);
    // The rows are joined because only the presence or absence of the texts matters here, not
    // where the box stands.
    std::string all;
    for (const auto& r : *box) all += r;
    EXPECT_NE(all.find("Übung starten"), std::string::npos);
    EXPECT_EQ(all.find("Eingaben ändern"), std::string::npos);
    EXPECT_EQ(all.find("Übungsvariablen"), std::string::npos);

    // From the Esc box, Esc in the time field only closes: nothing is cleared.
    SetUp();
    set_words(WITH_PARTS, 1, ZEITLUPE);
    trainer.variables_change_mode = 1;
    th::key("Esc");
    th::run([&] { result = tr_exercise_variables(0); });
    // Esc returns 0 here, where cancelling in the box above returned 1, so the result alone does
    // not tell a caller that the field was left with Esc.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(trainer.header.word_count, 3);
}

}  // namespace
