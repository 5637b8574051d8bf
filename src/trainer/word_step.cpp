/*
 * Takes a pupil through one word, from choosing it to recording the answer. tr_word_step makes
 * sure graphics are on, fetches the word, counts the pass and then loops over the Next values,
 * where each key or answer decides whether to draw again, read again or leave. The helpers share
 * the global trainer record: present fills model_word, tr_read_answer fills answer_text and
 * judge_answer compares the two, so that order has to hold.
 */
#include "trainer/word_step.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "analysis/state.h"
#include "analysis/text.h"
#include "graphics/graf_bib.h"
#include "platform/graphics.h"
#include "toolkit/input.h"
#include "trainer/card_box.h"
#include "trainer/exercise.h"
#include "trainer/exercise_setup.h"
#include "trainer/feedback.h"
#include "trainer/judge.h"
#include "trainer/messages.h"
#include "trainer/presentations.h"
#include "trainer/schedule.h"
#include "trainer/session.h"
#include "trainer/session_screens.h"
#include "trainer/word_area.h"

namespace tr {

namespace {

constexpr uint16_t KEY_F2 = 0x3C00, KEY_F3 = 0x3D00;
constexpr int16_t AUSWAHL_RUNNING = 999;
constexpr int INFO_ROW = 6, INFO_COL = 4;

// Hint pairs whose second cancels where the first already says it, in this order.
constexpr std::array<std::pair<int16_t, int16_t>, 11> overlapping_hints{{
    {122, 128}, {144, 143}, {161, 163}, {162, 167}, {65, 151}, {152, 65},
    {62, 61}, {132, 133}, {104, 106}, {141, 93}, {68, 65},
}};

// present, input and read are entry points into one falling sequence: draw the word, work out the
// field, read the answer. go_on and over leave the step with 0 and 1.
enum class Next { present, input, read, go_on, over };

// A current_word outside the table, such as -1, is clamped to the nearest record, so
// exercise_words is not indexed out of range.
exercise_word& word() {
    return trainer.exercise_words[std::clamp<int>(trainer.current_word, 0, MAXWORTZAHL - 1)];
}

bool dictation(int type) { return type == DIKTAT_MIT || type == DIKTAT_OHNE || type == ARBEITSBLATT; }

int mid() { return gr::g_grid().rows / 2; }

// The three counters move together. The pass is booked before the word is shown, and esc_box books
// -1 when the word is left unanswered; resuming after Esc leaves the count alone.
void count_pass(int delta) {
    word().total_passes = static_cast<int16_t>(word().total_passes + delta);
    word().session_passes = static_cast<int16_t>(word().session_passes + delta);
    trainer.presented_words = static_cast<int16_t>(trainer.presented_words + delta);
}

// Stops at 32767 instead of wrapping to a negative count.
int16_t add_one(int16_t value) { return value < INT16_MAX ? static_cast<int16_t>(value + 1) : value; }

void present(int in_force) {
    tr_show_card_box(in_force == DIKTAT_OHNE ? 2 : 1);
    const int r = mid();
    tr_word_frame(r);
    switch (in_force) {
        case EIGENSTART: tr_present_word(4); break;
        case BLITZLICHT: tr_present_word(2); break;
        case ZEITLUPE: tr_present_slow(); break;
        case WORTTEILEBLITZ: tr_present_parts(); break;
        case FEHLBUCHSTABE: tr_present_word(7); break;
        case RUECKWAERTSLESEN: tr_present_word(1); break;
        case VIELWORT:
            tr_word_frame(r);
            tr_present_many(trainer.many_count);
            tr_word_frame(r);
            break;
        case MIXWORT:
            tr_word_frame(r);
            tr_present_mix();
            tr_word_frame(r);
            break;
        case ABSCHREIBEN:
            tr_word_plain(trainer.model_word, sizeof trainer.model_word, 1);
            tr_word_frame(r);
            gr::g_put_text(r + 2, 2, trainer.model_word);
            break;
        default: break;  // dictations show their label; nothing else is presentable
    }
    // Every type answers the current word, so no step compares with a stale one.
    tr_word_plain(trainer.model_word, sizeof trainer.model_word, 1);
}

void dictation_label() {
    const int type = trainer.header.type;
    if (!dictation(type)) return;
    tr_choose_font_size();
    const int r = mid();
    tr_word_frame(r);
    char number[8];
    std::snprintf(number, sizeof number, "%d", trainer.current_word + 1);
    const bool sheet = type == ARBEITSBLATT;
    gr::g_put_text(r + 2, 2, sheet ? "Aufgabe" : "Wort");
    gr::g_put_text(r + 2, sheet ? 10 : 7, number);
}

void key_line() {
    gr::graf.current_font = 2;
    const int row = gr::g_grid().rows - 1;
    gr::g_put_text(row, 4, "  ESC   F2  ");
    if (dictation(trainer.header.type)) gr::g_put_text(row, 4, "  ESC       ");
}

// Needs model_word, so present must have run. A four-letter word gets 7 cells, or exactly 4 with
// the optical help, before tr_fitting_width cuts the field to the grid.
int answer_width() {
    tr_choose_font_size();
    const int len = static_cast<int>(strnlen(trainer.model_word, WORD_FIELD));
    int width = std::min(len + 3, an::MAX_ITEM_LEN);
    if (trainer.header.optical_help == 1) {
        gr::g_shape_help(trainer.model_word, mid() + 5, 2);
        width = len;
    }
    return tr_fitting_width(width);
}

bool back_to_graphics() {
    if (gr::g_graphics_on()) return true;
    tr_end_session(SessionEnd::by_pupil);
    return false;
}

// The box of Esc on the text screen.
Next esc_box() {
    gr::g_graphics_off();
    const bool without_change = trainer.header.type == DIKTAT_OHNE;
    const int choice =
        without_change ? tr_button_box({" Übung ", ""}, {"<ƒfortsetzen>", "<ƒbeenden>"})
                       : tr_button_box({" Übung ", ""}, {"<ƒändern>", "<ƒfortsetzen>", "<ƒbeenden>"});
    // Buttons are numbered from 0, so leaving out the change button moves the end button from 2 to
    // 1. A result that is neither change nor end resumes the word.
    const bool end = choice == (without_change ? 1 : 2);
    const bool change = !without_change && choice == 0;
    if (change) {
        trainer.variables_change_mode = 1;
        tr_exercise_variables(0);
        trainer.variables_change_mode = 0;
        count_pass(-1);
        return back_to_graphics() ? Next::go_on : Next::over;
    }
    if (end) {
        // block stays: the dictation follows its progress, and a block of -1 would break the
        // random schedule of a later session.
        count_pass(-1);
        tr_end_session(SessionEnd::by_pupil);
        return Next::over;
    }
    return back_to_graphics() ? Next::present : Next::over;
}

Next judge_answer() {
    const bool right = std::strcmp(trainer.answer_text, trainer.model_word) == 0;
    const bool without_feedback = trainer.header.type == DIKTAT_OHNE;
    if (right) {
        if (without_feedback) {
            // This type gets no feedback call, so the compartment is raised here; for the others a
            // right answer goes through tr_answer_feedback.
            word().compartment = add_one(word().compartment);
            return Next::go_on;
        }
        judge.hint_list.result = 0;
        tr_answer_feedback();
        return Next::go_on;
    }
    word().total_errors = add_one(word().total_errors);
    word().session_errors = add_one(word().session_errors);
    tr_judge_answer();
    // The order matters for 65, which stands in several pairs: with 65, 151 and 152 all set, 65
    // first removes 151 and then 152 removes 65. In reverse, 151 would be left over.
    for (const auto& [a, b] : overlapping_hints) tr_filter_hints(a, b);
    tr_keep_spelling(an::state.mismatch_ratio);
    if (!without_feedback) tr_answer_feedback();
    return Next::go_on;
}

// The first step of a session switches graphics on; without it the session cannot run.
bool graphics_ready(bool& switched) {
    switched = false;
    if (trainer.session_graphics != 0) return true;
    if (trainer.graphics_retry_blocked == 0) {
        // Set before the attempt and cleared here only on success, so a failed switch is not
        // repeated while the flag stands. A successful one reports switched, and tr_word_step
        // returns 0 before it has taken or counted a word.
        trainer.graphics_retry_blocked = 1;
        if (gr::g_graphics_on()) {
            trainer.graphics_retry_blocked = 0;
            switched = true;
            return true;
        }
    }
    if (gr::graf.graphics_state == 0) return true;
    tr_normal_box(10, 15, {" Ohne Grafik kann die Übung nicht laufen. ", " Die Übung wird abgebrochen. "});
    trainer.session_graphics = 0;
    return false;
}

}  // namespace

int tr_fitting_width(int width) {
    const int room = gr::g_grid().last_column - 1;  // from column 2 to the last column
    // A last column of 40 gives 39 cells. The inner max keeps the upper bound at 1 or more,
    // because std::clamp is undefined when its bounds are reversed.
    return std::clamp(width, 1, std::max(1, room));
}

void tr_read_answer(int row, int width) {
    const char* text = gr::g_input(row, 2, width, "", {KEY_F3, KEY_F2});
    std::snprintf(trainer.answer_text, sizeof trainer.answer_text, "%s", text);
    an::an_collapse_blanks(trainer.answer_text);
}

void tr_keep_spelling(float q) {
    exercise_word& w = word();
    const auto keep = [&] {
        w.kept_q = q;
        std::snprintf(w.kept_spelling, sizeof w.kept_spelling, "%s", trainer.answer_text);
    };
    // A kept_q of 0 takes the answer whatever its q. After that a larger q replaces the kept one
    // up to 0.5, and a q below 0.5 replaces one above it: 0.8 gives way to 0.3, then 0.4 is kept,
    // while 0.35 and 0.9 are passed over. Right after the first keep the second test is false, so
    // nothing is stored twice.
    if (w.kept_q == 0.0f) keep();
    if ((q > w.kept_q && q <= 0.5f) || (q < 0.5f && w.kept_q > 0.5f)) keep();
}

int16_t tr_word_step() {
    exercise_header& h = trainer.header;
    bool switched = false;
    if (!graphics_ready(switched)) return 1;
    if (switched) return 0;
    if (tr_next_word() != 0) {
        tr_end_session(SessionEnd::finished);
        return 1;
    }
    count_pass(+1);
    int in_force = h.type;
    if (h.type == AUSWAHL || h.auswahl_marker == AUSWAHL_RUNNING) {
        // Once set, the marker alone keeps the choice per card going, even while h.type holds
        // another type.
        h.auswahl_marker = AUSWAHL_RUNNING;
        in_force = tr_type_for_card();
    }
    pc::gfx::clear_screen();
    if (trainer.welcome_shown == 0) {
        tr_welcome_screen();
        ++trainer.welcome_shown;
        pc::gfx::clear_screen();
    }
    int width = 1;
    for (Next next = Next::present;;) {
        switch (next) {
            case Next::present:
                present(in_force);
                dictation_label();
                key_line();
                [[fallthrough]];
            case Next::input: width = answer_width(); [[fallthrough]];
            case Next::read:
                tr_read_answer(mid() + 4, width);
                // The keys are looked at before the text, so letters typed before Esc, F2 or F3
                // are not judged. F3 reads again with the same width; an empty answer works the
                // field out anew.
                if (tk::input.key_word == tk::KEY_ESC) {
                    next = esc_box();
                } else if (tk::input.key_word == KEY_F2) {
                    h.session.f2_presses = add_one(h.session.f2_presses);
                    h.totals.f2_presses = add_one(h.totals.f2_presses);
                    next = Next::present;
                } else if (tk::input.key_word == KEY_F3) {
                    tr_exercise_info(INFO_ROW, INFO_COL);
                    next = Next::read;
                } else if (trainer.answer_text[0] == 0) {
                    next = Next::input;
                } else {
                    next = judge_answer();
                }
                break;
            case Next::go_on: return 0;
            case Next::over: return 1;
        }
    }
}

}  // namespace tr
