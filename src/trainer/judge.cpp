/*
 * Compares the pupil's answer with the model word in three passes of the spelling analysis and
 * turns the findings into hints and an error tally. tr_judge_answer drives the passes and hands a
 * TrainerRecorder to the gate and the classifier, which report through FEHLER. Hints collect in
 * judge.hint_list, the tally in trainer.header, and the deviation stays in the analysis state as
 * mismatch_ratio. Each pass starts after reset_pair, which also empties the hint list, so only
 * what is reported after the last reset survives.
 */
#include "trainer/judge.h"

#include <cstring>
#include <string_view>

#include "analysis/alignment.h"
#include "analysis/classify.h"
#include "analysis/counters.h"
#include "analysis/kinds.h"
#include "analysis/state.h"
#include "analysis/text.h"
#include "platform/pc.h"
#include "toolkit/screen.h"
#include "trainer/exercise.h"
#include "trainer/messages.h"

namespace tr {

JudgeState judge;

// Assigning a fresh JudgeState also clears the hint table, so it has to be rebuilt at once.
void reset_judge_state() {
    judge = JudgeState{};
    tr_build_hint_table();
}

namespace {

// Each text starts with its code, padded with blanks to five characters, so that the hint itself
// begins at the sixth. A new text must keep this padding, and HINT_TEXTS must match the number of
// texts, as a missing one would leave a null pointer.
constexpr const char* HINT_TEXTS_STORED[HINT_TEXTS] = {
    "1    Schreibe den Wortanfang groß",
    "2    Schreibe Buchstaben oder Wort klein",
    "31   Falsches Dehnungs-H oder Silben-H",
    "32   Dehnungs-H oder Silben_H ausgelassen",
    "41   Verdoppele Vokale (a, e, i, o, u)",
    "42   Verdoppele Konsonanten (m,n,l,s, .. r)",
    "51   Ersetze  d  durch  t",
    "52   Ersetze  t  durch  d",
    "53   d  bei  dt  vergessen",
    "54   t  bei  dt  vergessen",
    "61   Ersetze  s  durch  ß",
    "62   Ersetze  ss  durch  ß",
    "63   Ersetze  z  durch  ß",
    "64   Ersetze  ß  durch  s",
    "65   Ersetze  z  durch  s",
    "66   Ersetze  ss  durch  s",
    "67   Ersetze  ß  durch  ss",
    "68   Ersetze  z  durch  ss",
    "71   Ersetze  ie  durch  i",
    "72   Ersetze  i  durch  ie",
    "81   Ersetze  e  durch  ä",
    "82   Ersetze  ä  durch  e",
    "83   Ersetze  eh  durch  ee",
    "84   Ersetze  äh  durch  ee",
    "85   Ersetze  ä  durch  ee",
    "91   Ersetze  pf  durch  f",
    "92   Ersetze  v  durch  f",
    "93   Ersetze  f  durch  pf",
    "94   Ersetze  f  durch  v",
    "95   Ersetze  f  durch  w",
    "96   Ersetze  pf  durch  v",
    "97   Ersetze  w  durch  f",
    "98   Ersetze  w  durch  v",
    "101  Ersetze  k  durch  ck",
    "102  Ersetze  ch  durch  ck",
    "103  Ersetze  ch  durch  k",
    "104  Ersetze  g  durch  ck",
    "105  Ersetze  ck  durch  k",
    "106  Ersetze  g  durch  k",
    "107  Ersetze  x  durch  cks",
    "11   Falsche Verdoppelung von Buchstaben",
    "121  Ersetze  tz  durch  z",
    "122  Ersetze  s  durch  z",
    "123  Ersetze  ts  durch  z",
    "124  Ersetze  ds  durch  z",
    "125  Ersetze  ß  durch  z",
    "126  Ersetze  ß  durch  tz",
    "127  Ersetze  z  durch  tz",
    "128  Ersetze  ts  durch  tz",
    "129  Ersetze  s  durch  tz",
    "131  Ersetze  ch  durch  g",
    "132  Ersetze  ck  durch  g",
    "133  Ersetze  k  durch  g",
    "141  Ersetze  b  durch  p",
    "142  Ersetze  b  durch  pp",
    "143  Ersetze  p  durch  b",
    "144  Ersetze  pp  durch  bb",
    "151  Ersetze  tz  durch  ts",
    "152  Ersetze  z  durch  ts",
    "153  Ersetze  st  durch  ts",
    "161  Ersetze  qw  durch  qu",
    "162  Ersetze  kw  durch  qu",
    "163  Ersetze  q  durch  qu",
    "164  Ersetze  gu  durch  qu",
    "165  Ersetze  yu  durch  qu",
    "166  Ersetze  gw  durch  qu",
    "167  Ersetze  k  durch  qu",
    "168  Ersetze  j  durch  qu",
    "171  Ersetze  g  durch  ch",
    "172  Ersetze  ck  durch  ch",
    "173  Ersetze  k  durch  ch",
    "181  Falsch auseinandergeschrieben",
    "182  Falsch zusammengeschrieben",
    "191  Falsches Wort eingesetzt",
    "192  Kein Wort eingesetzt",
    "193  Bitte  besser  aufpassen !",
    "194  Konzentriere  Dich  besser !!",
    "195  Zuviele Buchstaben im Wort",
    "196  Buchstaben vergessen",
    "197  Kein(e) oder falsche(r) Endbuchstaben",
};

constexpr int SHORT_WORD = 8;  // letters up to which a word counts as short

// Counts the stored characters, blanks included; strnlen stops at WORD_FIELD even when the field
// holds no NUL.
bool short_model() { return strnlen(trainer.model_word, WORD_FIELD) <= SHORT_WORD; }

// The pair state of the analysis and the hint list, which belongs to it, start afresh.
void reset_pair() {
    an::an_reset_pair();
    judge.hint_list = hint_list_t{};
}

// Adds to the slot that kind_index gives for the code. A code without a valid slot ends the
// program after a key press, because it would write outside the tally.
void add_to_tally(an::error_kind code, int16_t count) {
    const int d = an::kind_index(code);
    if (d < 0 || d >= an::KIND_COUNT) {
        tr_line_and_key(24, 0, "Fehler in Modul FEHLER", tk::scr.attr_bright);
        pc::exit(pc::EXIT_FATAL);
    }
    tally_entry& entry = trainer.header.tally[d];
    entry.code = code;
    entry.count = static_cast<int16_t>(entry.count + count);
}

bool same_text(const an::Text& a, const an::Text& b) { return an::text_view(a) == an::text_view(b); }

}  // namespace

void tr_build_hint_table() {
    for (int k = 0; k < HINT_TEXTS; ++k)
        judge.hint_table[k] = {static_cast<int16_t>(an::label_code(HINT_TEXTS_STORED[k])),
                               HINT_TEXTS_STORED[k]};
}

// The limit itself counts for short words only: 0.5 still passes with 8 letters, while 0.3 already
// fails with 9.
bool tr_is_misspelling(float q) { return short_model() ? q <= 0.5f : q < 0.3f; }

// Mode 3 only counts, mode 2 builds the hint list, and other modes are ignored. tr_judge_answer
// switches state.record_mode between these two values.
void TrainerRecorder::FEHLER(an::error_kind code, int16_t count, int16_t mode) {
    if (mode == 3) {
        add_to_tally(code, count);
        return;
    }
    if (mode != 2) return;
    hint_list_t& list = judge.hint_list;
    // These codes enter the tally even in mode 2. That matters for a ratio above 0.5, where the
    // classification with record_mode 3 is left out.
    if (code >= 191 && code <= 194) {
        add_to_tally(code, count);
        // A deviating answer starts a new list; a 193 keeps the hints of a short word.
        if (!(code == 193 && short_model())) list = hint_list_t{};
    }
    // result is both the number of entries and the next free index; an eleventh hint is dropped.
    if (list.result < MAX_HINTS) list.entries[list.result++] = {code, count};
}

// Always returns 0; the outcome lies in hint_list, mismatch_ratio and the tally.
int16_t tr_judge_answer() {
    using namespace an;
    TrainerRecorder rec;
    state.record_mode = 2;

    // Pass 1, case kept: the case errors and the extra letters 195 to 198.
    reset_pair();
    Text m = make_text(trainer.model_word);
    Text p = make_text(trainer.answer_text);
    state.extra_groups_switch = 1;
    // Blanks go through the first two matches as BLANK_PROXY. Pass 2 turns them back before it
    // counts word splits, and pass 3 works without them.
    an_replace_char(m, ' ', BLANK_PROXY);
    an_replace_char(p, ' ', BLANK_PROXY);
    // m and p are used up by the matching, so c and d keep the prepared texts for the later steps
    // and the next pass.
    Text c = m, d = p;
    an_match_runs(m, p);
    Text e = c, f = d;
    an_align_fillers(e, f);
    an_build_gaps(e, f);
    an_count_case_errors(e, f, CaseRule::not_capital);
    m = c;
    p = d;
    an_fold_case(m);
    an_fold_case(p);
    reset_pair();

    // Pass 2, folded: the word splits.
    state.extra_groups_switch = 2;
    c = m;
    d = p;
    an_match_runs(m, p);
    e = c;
    f = d;
    an_align_fillers(e, f);
    an_build_gaps(e, f);
    // c and d are turned back too, because an_strip_blanks takes them next and pass 3 starts from
    // its result.
    for (Text* t : {&e, &f, &c, &d}) an_replace_char(*t, BLANK_PROXY, ' ');
    an_count_word_splits(e, f);
    an_strip_blanks(c, d);
    reset_pair();
    m = c;
    p = d;

    bool hints = true;
    // When the texts are equal here, e and f stay the pair of pass 2, and that pair is classified
    // below.
    if (same_text(m, p)) {
        state.mismatch_ratio = 0.0f;  // only case and blanks differ
    } else {
        // Pass 3, folded without blanks: the gate and the letter groups.
        an_match_runs(m, p);
        e = c;
        f = d;
        an_align_fillers(e, f);
        an_build_gaps(e, f);
        an_mismatch_gate(e, f, rec);
        // With no common run the ratio is set to 1, which also rules out the tally step below with
        // its limit of 0.5.
        if (state.match_list.runs() == 0) {
            state.mismatch_ratio = 1.0f;
            hints = false;
        } else if (!tr_is_misspelling(state.mismatch_ratio)) {
            // A long word with q = 0.4 gets no letter hints, yet it is still classified for the
            // tally.
            hints = false;
        }
    }

    hint_list_t& list = judge.hint_list;
    if (hints) {
        an_classify_pair(e, f, true, rec);
        if (state.mismatch_ratio < 0.0f || state.mismatch_ratio > 1.0f) 
            tr_line_and_key(16, 28, " q überschrieben ", tk::scr.attr_normal);
        const float q = state.mismatch_ratio;
        if (!short_model() && q < 0.3f && list.result == 0) {
            list = hint_list_t{};
            list.result = NO_SPECIFIC_HINT;
        } else if (short_model() && q <= 0.5f) {
            // FEHLER keeps earlier hints of a short word when a 193 arrives, so a list can hold a
            // 193 beside others. Two entries with the 193 in front give way to the general result.
            if (list.result == 2 && list.entries[0].code == 193) {
                list = hint_list_t{};
                list.result = NO_SPECIFIC_HINT;
            } else if (list.result == 0) {
                list.result = NO_SPECIFIC_HINT;
            }
        }
    }

    // The same pair is classified again for the tally, with a limit that does not depend on word
    // length. record_mode must return to 2 afterwards, the mode for collecting hints.
    if (state.mismatch_ratio <= 0.5f) {
        state.record_mode = 3;
        an_classify_pair(e, f, false, rec);
        state.record_mode = 2;
    }
    // An answer that differs is wrong even where no step above gave a hint (a long word
    // with q exactly 0.3 is no misspelling and is not classified for hints).
    if (list.result == 0) list.result = NO_SPECIFIC_HINT;
    return 0;
}

// Cancelled entries keep their place and result is not lowered, so a reader of the list has to
// skip CANCELLED_HINT. The codes a and b must differ, or an entry would cancel itself.
void tr_filter_hints(int16_t a, int16_t b) {
    constexpr int LOOKED_AT = MAX_HINTS - 1;
    auto& entries = judge.hint_list.entries;
    for (int i = 0; i < LOOKED_AT; ++i) {
        if (entries[i].code != a) continue;
        for (int k = 0; k < LOOKED_AT; ++k) {
            if (entries[k].code != b) continue;
            const int apart = entries[k].count - entries[i].count;
            // For 144 with count 3, a 143 with count 2, 3 or 4 is cancelled; for other pairs only
            // an equal count will do.
            if (apart == 0 || (a == 144 && b == 143 && (apart == 1 || apart == -1)))
                entries[k].code = CANCELLED_HINT;
        }
    }
}

}  // namespace tr
