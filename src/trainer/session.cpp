#include "trainer/session.h"

#include "graphics/graf_bib.h"
#include "platform/pc.h"
#include "platform/random.h"
#include "toolkit/screen.h"
#include "trainer/eval_screens.h"
#include "trainer/exercise.h"
#include "trainer/exercise_setup.h"
#include "trainer/figures.h"
#include "trainer/messages.h"
#include "trainer/path_dialog.h"
#include "trainer/result_file.h"
#include "trainer/word_step.h"

namespace tr {

namespace {

constexpr int16_t AUSWAHL_RUNNING = 999;

void desktop() { tk::cls3(1, 0, 24, 79, 0xB0, tk::scr.attr_inverse); }

// The break question: true to go on.
bool go_on_after_break() {
    gr::g_graphics_off();
    const int choice = tr_button_box({" 10 Minuten Übungszeit sind um ", ""},
                                     {"<ƒweiterarbeiten>", "<ƒÜbung beenden>"});
    if (choice != 0) return false;
    // If the graphics cannot be switched on again, the session ends as if the pupil had chosen to
    // stop.
    if (!gr::g_graphics_on()) return false;
    trainer.session_graphics = 1;
    return true;
}

// The pupil's answer to a failed save: 0 another directory, -1 (Esc) the same again, 1 the
// results given up (after a second question).
int after_failed_save() {
    for (;;) {
        const int choice = tr_button_box(
            {" ACHTUNG: Die Ergebnisse sind nicht gespeichert ! ", "",
             " Bitte ein anderes Verzeichnis wählen und         ",
             " noch einmal speichern !  (Lehrer rufen)          "},
            {"<ƒanderes Verzeichnis>", "<ƒnicht speichern>"});
        if (choice != 1) return choice;
        if (tr_button_box({" ACHTUNG: Die Ergebnisse dieser Sitzung gehen verloren ! ", ""},
                          {"<ƒzurück>", "<ƒverwerfen>"}) == 1)
            return 1;
    }
}

// Saves the session's results; while that fails they stay in memory and the pupil may
// choose another directory and save again. Results given up are cleared, so that no
// evaluation is offered for them.
void save_results() {
    while (tr_write_result_file(0) != 0) {
        const int choice = after_failed_save();
        if (choice == 1) {
            tr_clear_data(2);
            return;
        }
        if (choice == 0) tr_results_path_dialog();
    }
}

}  // namespace

int16_t tr_check_exercise_data() {
    if (trainer.exercise_words[0].word[0] != 0) return 0;
    tr_normal_box(3, 12, {" ACHTUNG: Keine Übungsdaten vorhanden! ", ""});
    return 1;
}

void tr_start_session(int type) {
    desktop();
    pc::random_seed_from_time();
    if (trainer.exercise_loaded == 0 && tr_check_exercise_data() != 0) return;
    trainer.header.type = static_cast<int16_t>(type);
    if (tr_exercise_variables(1) != 0) return;
    tr_run_session();
}

void tr_run_session() {
    const int64_t start = pc::clock_ms();
    trainer.session_start_ms = start;
    int64_t reference = start;
    for (;;) {
        const int64_t now = pc::clock_ms();
        // Tested only between words, so a running word step is not interrupted.
        if (now - reference >= PRACTICE_REMINDER_MS) {
            if (!go_on_after_break()) {
                tr_end_session(SessionEnd::ten_minutes);
                break;
            }
            // now was read before the question appeared, so time spent at the box counts towards
            // the next interval.
            reference = now;
            continue;
        }
        if (tr_word_step() != 0) break;
        if (!gr::g_graphics_on()) {
            tr_end_session(SessionEnd::ten_minutes);
            break;
        }
        trainer.session_graphics = 1;
    }
    if (trainer.header.session.passes_and_corrections == 0) return;
    if (tr_button_box({"  Auswertung anschauen ? ", ""}, {"<ƒJa>", "<ƒNein>"}) == 0) {
        desktop();
        tr_short_evaluation();
    }
}

void tr_end_session(SessionEnd how) {
    exercise_header& h = trainer.header;
    trainer.session_end_ms = pc::clock_ms();
    tr_session_figures();
    tr_session_minutes(2);
    tr_total_figures();
    if (how == SessionEnd::by_pupil && h.session.passes == 0) {
        trainer.session_graphics = 0;
        tr_clear_data(2);
        return;
    }
    if (h.auswahl_marker == AUSWAHL_RUNNING) {
        h.auswahl_marker = 0;
        h.type = AUSWAHL;
    }
    gr::g_graphics_off();
    tk::scr_put_text_parts(10, 20, " Die Ergebnisse werden gespeichert ! ", 1, 7, 0, 1);
    save_results();  // the evaluation is offered only for results that were saved
    trainer.session_graphics = 0;
}

}  // namespace tr
