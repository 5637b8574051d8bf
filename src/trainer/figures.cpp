/*
 * Adds up the counters of the word records into the header's session and total figures and derives
 * error quotients and points from them. Sums run in 64 bits and are limited to 16 bits when
 * stored; the quotients then work on the stored values. tr_session_figures must run before
 * tr_session_minutes in mode 2 and before tr_check_eval_data, which read its sums. The session
 * minutes must be set before tr_total_figures adds them.
 */
#include "trainer/figures.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "toolkit/screen.h"
#include "trainer/exercise.h"
#include "trainer/messages.h"

namespace tr {

namespace {

// FQ1 above each of these costs one point of 15.
constexpr int POINT_STEPS[] = {2, 6, 9, 14, 19, 24, 29, 34, 39, 44, 49, 54, 61, 67, 74};

// Sums of 300 counters can exceed 16 bits; they stop at the largest value.
int16_t saturate(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

struct Counts {
    int64_t passes = 0, errors = 0, corrections = 0, words_worked = 0;
};

template <class Figures>
void store_counts(Figures& f, const Counts& c) {
    f.passes = saturate(c.passes);
    f.errors = saturate(c.errors);
    f.corrections = saturate(c.corrections);
    f.words_worked = saturate(c.words_worked);
}

// Passes + corrections, then (when they are not 0) FQ1, points and FQ2.
template <class Figures>
void quotients(Figures& f) {
    f.passes_and_corrections = saturate(int64_t{f.passes} + f.corrections);
    // Without passes or corrections, fq1, points and fq2 keep the values they had.
    if (f.passes_and_corrections == 0) return;
    // With 8 passes, 2 errors and 3 corrections, fq1 is 25, which lies above six steps and gives 9
    // points; fq2 is 150.
    f.fq1 = tr_percent(f.errors, f.passes);
    f.points = tr_points(f.fq1);
    f.fq2 = f.errors == 0 ? 0 : tr_percent(f.corrections, f.errors);
}

int word_count() { return std::clamp<int>(trainer.header.word_count, 0, MAXWORTZAHL); }

}  // namespace

int16_t tr_percent(int part, int whole) {
    if (whole <= 0 || part < 0) return 0;
    // Exactly r(100 * part / whole) with halves rounded up, free of floating-point error.
    return saturate((200 * int64_t{part} + whole) / (2 * int64_t{whole}));
}

int16_t tr_points(int fq1) {
    int16_t points = 15;
    for (int step : POINT_STEPS)
        if (fq1 > step) --points;
    return points;
}

void tr_session_figures() {
    session_figures& s = trainer.header.session;
    // The sums start from the stored figures, so a second call without clearing them would count
    // the words twice.
    Counts c{s.passes, s.errors, s.corrections, s.words_worked};
    for (int i = 0; i < word_count(); ++i) {
        const exercise_word& w = trainer.exercise_words[i];
        c.passes += w.session_passes;
        c.errors += w.session_errors;
        c.corrections += w.session_corrections;
        if (w.session_passes > 0) ++c.words_worked;
    }
    store_counts(s, c);
    quotients(s);
}

void tr_session_minutes(int mode) {
    session_figures& s = trainer.header.session;
    // Seconds are dropped, so 200 seconds count as 3 minutes. The minimum of 1 also keeps the
    // divisor below from being zero.
    const int64_t m = std::max<int64_t>(1, (trainer.session_end_ms - trainer.session_start_ms) / 60000);
    s.minutes = saturate(m);
    if (mode == 2) s.passes_per_minute = s.passes == 0 ? 0 : saturate(s.passes_and_corrections / m);
}

void tr_total_figures() {
    exercise_header& h = trainer.header;
    Counts c;
    for (int i = 0; i < word_count(); ++i) {
        const exercise_word& w = trainer.exercise_words[i];
        c.passes += w.total_passes;
        c.errors += w.total_errors;
        c.corrections += w.total_corrections;
        if (w.total_passes > 0) ++c.words_worked;
    }
    store_counts(h.totals, c);
    h.tally_totals[0] = h.totals.passes;
    h.tally_totals[1] = h.totals.errors;
    h.tally_totals[2] = h.totals.corrections;
    // The counts are rebuilt from the words, but the minutes accumulate, so a second call for the
    // same session adds them again.
    h.totals.minutes = saturate(int64_t{h.totals.minutes} + h.session.minutes);
    quotients(h.totals);
}

int16_t tr_check_eval_data() {
    if (trainer.header.session.passes_and_corrections != 0) return 0;
    tr_normal_box(3, 13, {" ACHTUNG: Keine Auswertungsdaten verfügbar! ", ""});
    return 1;
}

}  // namespace tr
