#include "trainer/eval_print.h"

#include <algorithm>
#include <cstdio>

#include "platform/pc.h"
#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/print_job.h"
#include "trainer/exercise.h"
#include "trainer/messages.h"
#include "trainer/word_area.h"

namespace tr {

namespace {

constexpr const char* RULE = "\n\t========================================================================\n";

// The rule that closes a block, an empty line before it.
void print_closing_rule() { tk::prt_print("\n%s", RULE); }

// The order is the numbering of the exercise types, starting at 1; a name moved or inserted here
// changes the printed name of the types after it.
constexpr const char* PRINT_TYPE_NAMES[] = {
    "Eigenstart", "Blitzlicht", "Zeitlupe", "Wortteileblitz", "Fehlbuchstaben",
    "Rückwärtslesen", "Diktat mit Verbesserungen", "Diktat ohne Verbesserungen", "Vielwort",
    "Mixwort", "Abschreiben", "Auswahl", "Arbeitsblatt",
};

const char* print_type_name(int type) {
    // Type 1 reads entry 0 and type 13 entry 12. Numbers outside that range print as an empty name
    // instead of reading past the table.
    return type >= 1 && type <= 13 ? PRINT_TYPE_NAMES[type - 1] : "";
}

void print_card_rows() {
    tk::prt_print("\n\tÜbgen:  ");
    for (const card_row& row : trainer.header.card_rows) {
        // Only types with a setting print param, left-aligned in a fixed width so that the next
        // entry keeps its distance. Rows of a type not listed here print nothing.
        switch (row.type) {
            case EIGENSTART: tk::prt_print("Eig_st "); break;
            case BLITZLICHT: tk::prt_print("Blitzl: %-4i", row.param); break;
            case ZEITLUPE: tk::prt_print("Zeit_l: %-4i", row.param); break;
            case WORTTEILEBLITZ: tk::prt_print("W_t_bl: %-4i", row.param); break;
            case FEHLBUCHSTABE: tk::prt_print("Fehl_b "); break;
            case RUECKWAERTSLESEN: tk::prt_print("R_w_s "); break;
            case VIELWORT: tk::prt_print("Viel_w: %-3i", row.param); break;
            case MIXWORT: tk::prt_print("Mix_w "); break;
            case ABSCHREIBEN: tk::prt_print("Abschr "); break;
            default: break;
        }
    }
}

void print_title(int kind) {
    const char* list = trainer.header.word_file_name;
    // The kind picks the title alone. A kind without a case, such as PRINT_BLOCK_ONLY, gets none,
    // and tr_print_word_table then writes its own headings.
    switch (kind) {
        case PRINT_SESSION:
            tk::prt_print("\n\n\tSitzungsauswertung der Hauptfehler der Übung  %s", list);
            tk::prt_print("\n\t--------------------------------------------");
            break;
        case PRINT_TOTAL:
            tk::prt_print("\n\n\tGesamtauswertung der Hauptfehler der Übung  %s", list);
            tk::prt_print("\n\t------------------------------------------");
            break;
        case PRINT_HOMEWORK:
            tk::prt_print("\n\n\tHausaufgaben zur Übung %s", list);
            tk::prt_print("\n\t----------------------");
            break;
        default: break;
    }
}

void print_session_block() {
    const session_figures& s = trainer.header.session;
    tk::prt_print("\tÜberblick über die Auswertung der letzten Sitzung");
    tk::prt_print("\n\t-------------------------------------------------\n");
    tk::prt_print("\n\tbearb_Wörter    Dg/min     Dg+Verb       Üb_Wdh  FQ1     Pkte");
    tk::prt_print("\n\t          Üb_zeit     Fehler      Dg   Verb.            FQ2");
    tk::prt_print("\n\t----------------------------------------------------------------\n\t\t");
    tk::prt_print("%-5i%-5i%-5i%-6i%-5i%-5i%-6i%-7i%-5i%-5i%-2i", s.words_worked, s.minutes,
              s.passes_per_minute, s.errors, s.passes_and_corrections, s.passes, s.corrections,
              s.f2_presses, s.fq1, s.fq2, s.points);
    print_closing_rule();
    tk::prt_print("\n\tSitzungsauswertung der Übungswörter der Übung %s", trainer.header.word_file_name);
    tk::prt_print("\n\t---------------------------------------------\n");
}

void print_total_block() {
    const total_figures& t = trainer.header.totals;
    const char* list = trainer.header.word_file_name;
    tk::prt_print("\tÜberblick über die Auswertung der gesamten Übung %s", list);
    tk::prt_print("\n\t------------------------------------------------\n");
    tk::prt_print("\n\tbearb_Wörter               Dg+Verb       Üb_Wdh  FQ1     Pkte");
    tk::prt_print("\n\t          Üb_zeit     Fehler      Dg   Verb.            FQ2");
    tk::prt_print("\n\t----------------------------------------------------------------\n\t\t");
    tk::prt_print("%-5i%-10i%-6i%-5i%-5i%-6i%-7i%-5i%-5i%-2i", t.words_worked, t.minutes, t.errors,
              t.passes_and_corrections, t.passes, t.corrections, t.f2_presses, t.fq1, t.fq2,
              t.points);
    print_closing_rule();
    tk::prt_print("\n\n\n\tAuswertung aller Übungswörter der Übung %s", list);
    tk::prt_print("\n\t---------------------------------------\n");
}

}  // namespace

int tr_record_count() {
    // The count comes from the exercise header, so it is limited before it bounds a loop over
    // exercise_words: -1 becomes 0, and a number above MAXWORTZAHL becomes MAXWORTZAHL.
    return std::clamp<int>(trainer.header.word_count, 0, MAXWORTZAHL);
}

void tr_plain_word_at(int index, char* buf, std::size_t size) {
    // With size 0 there is no room even for the closing zero, so buf is left untouched. index is
    // not checked here; callers keep it within the word array.
    if (size == 0) return;
    std::snprintf(buf, size, "%s", trainer.exercise_words[index].word);
    // tr_word_plain works on the copy in buf, so the stored word keeps its form.
    tr_word_plain(buf, size, 0);
}

int tr_print_start() {
    // The result is the number of the chosen button, counted from 0, so anything but the first one
    // gives up the printout.
    if (tr_button_box({"ACHTUNG:   Drucker bereitmachen!  "}, {"<ƒOk, drucken>", "<ƒabbrechen>"}) != 0)
        return 0;
    if (tk::prt_start_job() == 0) return 0;
    if (pc::printer_error()) {
        // The error is cleared before giving up, so that a later attempt does not find it still
        // set.
        pc::printer_clear_error();
        return 0;
    }
    return 1;
}

int tr_print_header(int kind) {
    const exercise_header& h = trainer.header;
    if (kind != PRINT_HOMEWORK) {
        if ((kind == PRINT_SESSION || kind == PRINT_TOTAL) && tr_print_start() == 0) return 0;
        tk::prt_print("%s", RULE);
        tk::prt_print("\n\tVorname  : %-10sName: %-19sSchueler_Nr: %-4s", h.first_name, h.surname,
                  h.pupil_no);
        tk::prt_print("\n\n\tÜbungsart: %-10s ", print_type_name(h.type));
        if (h.type == AUSWAHL) print_card_rows();
        tk::prt_print("\n\n\tÜbungswörter: %-6i  Karteifächer: %-2i", h.word_count, h.compartments);
        tk::prt_print("\n\n\n\tDie Übung ist abgespeichert unter dem Dateinamen   %s", h.file_name);
        tk::prt_print("\n\n\tDatum der Übung: %s  ", h.date);
        print_closing_rule();
    }
    print_title(kind);
    tk::prt_print("\n");
    return 1;
}

void tr_print_word_table(int whole) {
    // The result can be ignored: only the session and total kinds can return 0.
    tr_print_header(PRINT_BLOCK_ONLY);
    if (whole == 0) print_session_block();
    else print_total_block();
    tk::prt_print("\n\n\tNr. Wort                 Karteistand  Durchgänge  Fehler  Verbesserungen");
    tk::prt_print("\n\t------------------------------------------------------------------------\n");
    // With a start of 28, the first page ends after 27 printed words, when lines reaches 55; the
    // following pages take 55 words each.
    int lines = 28;  // the header block fills the first page up to here
    for (int i = 0; i < tr_record_count(); ++i) {
        const exercise_word& w = trainer.exercise_words[i];
        const int passes = whole == 0 ? w.session_passes : w.total_passes;
        // Words not practised in the chosen span are left out and do not count towards the page
        // length. As w.number is printed rather than a running count, the numbers in the table can
        // have gaps.
        if (passes <= 0) continue;
        ++lines;
        char plain[WORD_FIELD];
        tr_plain_word_at(i, plain, sizeof plain);
        tk::prt_print("\t%-4i%-30s%-10i%-10i%-10i%-4i", w.number, plain, w.compartment, passes,
                  whole == 0 ? w.session_errors : w.total_errors,
                  whole == 0 ? w.session_corrections : w.total_corrections);
        tk::prt_print("\n");
        if (lines % 55 == 0) tk::prt_print("\f");
    }
    tk::prt_print("\f");
    pc::printer_flush();
}

void tr_print_total_figures() {
    const total_figures& t = trainer.header.totals;
    // The seven figures are passed by position, in the order errors, passes with corrections,
    // passes, corrections, both quotients, points. All are plain numbers, so a swapped pair would
    // go unnoticed until the printout is read.
    tr_print_figures(PRINT_TOTAL,
                     {{"\n\n\tWörter bearbeitet: %-4i", t.words_worked},
                      {"\n\n\tGesamtübungszeit in Minuten: %-4i", t.minutes},
                      {"\n\n\tGesamt_Aufgabenwiederholungen: %-4i", t.f2_presses}},
                     {t.errors, t.passes_and_corrections, t.passes, t.corrections, t.fq1, t.fq2, t.points});
}

void tr_print_figures(int kind, std::initializer_list<printed_line> opening, const printed_figures& f) {
    // A 0 means that the user declined or the printer was not ready, so nothing more may be sent.
    if (tr_print_header(kind) == 0) return;
    // Each opening line brings its own format, which must take exactly one integer.
    for (const printed_line& line : opening) tk::prt_print(line.format, line.value);
    tk::prt_print("\n\n\n\tFehler: %-4i", f.errors);
    tk::prt_print("\n\n\n\tSumme Wortdurchgänge + Verbesserungen: %-4i", f.passes_and_corrections);
    tk::prt_print("\n\n\tSumme Wortdurchgänge: %-4i", f.passes);
    tk::prt_print("\n\n\tVerbesserungen: %-4i", f.corrections);
    // Both quotients arrive already worked out. By the printed formula, 3 errors in 20 passes make
    // 15.
    tk::prt_print("\n\n\n\tFehlerquotient_1: (Fehler/Wortdurchgänge) * 100:   %-4i", f.fq1);
    tk::prt_print("\n\n\t    < je kleiner der Wert, desto besser ist die Qualität der Übung >");
    tk::prt_print("\n\n\n\tFehlerquotient_2: (Verbesserungen/Fehler) * 100:   %-4i", f.fq2);
    tk::prt_print("\n\n\t    < z. B. bedeutet 150: Auf  1 Fehler kommen  1,5  Verbesserungen >");
    tk::prt_print("\n\n\n\n\t%-3i Punkt(e)  von  15  Punkten", f.points);
    tk::prt_print("\f");
    pc::printer_flush();
}

// The parameters match ViewerPrint, so this can be bound as the viewer's print function; the last
// three are not needed here.
void tr_view_print(const char* const* lines, int count, const char* title, const char* /*header*/,
                   int /*print_kind*/, int /*longest*/) {
    // A -1 left over from an earlier critical error would otherwise end the loop at its first
    // line.
    tk::err.crit_error_result = 0;
    if (tr_print_start() == 0) return;
    tk::prt_print("\t%s\n\n\n", title ? title : "");
    for (int i = 0; i < count; ++i) {
        // A stream error is reported and cleared, and the loop carries on with the same line;
        // Escape or a critical error of -1 is what ends it early.
        if (pc::printer_error()) {
            tk::err_report_errno();
            pc::printer_clear_error();
        }
        if (tk::input.key_word == tk::KEY_ESC || tk::err.crit_error_result == -1) break;
        // A null entry prints as an empty line, so the page count by i still holds.
        tk::prt_print("\t%s\n", lines[i] ? lines[i] : "");
        // i counts from 0, so the first page closes after 51 lines. i = 55 is left out because it
        // would come only five lines later; the next page ends follow i = 110, 165 and so on.
        if (i == 50 || (i > 55 && i % 55 == 0)) tk::prt_print("\f\a");
    }
    // Reached after an early stop as well, so a partly filled sheet is still ejected and handed
    // over.
    tk::prt_print("\f\a");
    pc::printer_flush();
}

}  // namespace tr
