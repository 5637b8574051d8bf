/*
 * Takes the figures of the last session from the trainer's header and lays them out for the
 * evaluation screen and for the printer. Nothing is calculated here, so the session record must be
 * filled before either function runs. The screen receives two callbacks, one for the session's
 * word table and one for the printout, and the printout reads the record again for itself.
 */
#include "trainer/session_overview.h"

#include "trainer/eval_print.h"
#include "trainer/eval_screens.h"
#include "trainer/exercise.h"

namespace tr {

void tr_session_overview() {
    const session_figures& s = trainer.header.session;
    tr_eval_figures(" Sitzungsauswertung Fehlerübersicht ",
                    {
                        {9, 10, "Wörter bearbeitet:", 44, s.words_worked, false},
                        {9, 50, "Übungszeit:      Minuten", 62, s.minutes, false},
                        {11, 10, "Gesamtwortdurchgänge pro Minute:", 44, s.passes_per_minute, false},
                        {11, 50, "Aufgabenwiederholungen:", 74, s.f2_presses, false},
                        {13, 10, "Fehler:", 44, s.errors, false},
                        {15, 10, "Wortdurchgänge:", 26, s.passes, false},
                        {15, 31, "Verbesserungen:", 47, s.corrections, false},
                        {15, 54, "Wort_d_g + Verb.:", 72, s.passes_and_corrections, true},
                        {17, 10, "Fehlerquotient_1: (Fehler/Wortdurchgänge) * 100", 72, s.fq1, true},
                        {19, 10, "Fehlerquotient_2: (Verbesserungen/Fehler) * 100", 72, s.fq2, true},
                        {21, 10, POINTS_LINE, 10, s.points, true},
                    },
                    [] { tr_session_word_table(1); }, tr_print_session_figures);
}

// The last group goes by position: passes and corrections together come before the two single
// figures, the reverse of the screen's order. Swapping them would print believable but wrong
// numbers.
void tr_print_session_figures() {
    const session_figures& s = trainer.header.session;
    tr_print_figures(PRINT_SESSION,
                     {{"\n\n\tWörter bearbeitet: %-4i", s.words_worked},
                      {"\n\n\tGesamtdurchgänge pro Minute: %-4i", s.passes_per_minute},
                      {"\n\n\tAufgabenwiederholungen: %-4i", s.f2_presses}},
                     {s.errors, s.passes_and_corrections, s.passes, s.corrections, s.fq1, s.fq2, s.points});
}

}  // namespace tr
