// The short analysis: the summary of the loaded pupil error file on one screen and on the
// printer, and the pupil title row that every evaluation screen shows.
#pragma once

namespace dg {

// The figures of the summary, all read from the evaluation data.
struct ShortFigures {
    int words = 0;          // N
    int over_sign = 0;      // group 0
    int wrong = 0;          // wrongly written items
    int non_agreement[3] = {};
    int wrong_words = 0;    // falsely inserted or missing words
    int category_sum = 0;   // the main groups' sum the analysis run stored
    int groups_touched = 0;
};
ShortFigures dg_short_figures();

// Row 0: the exercise, the pupil, the pupil number and the exercise number.
void dg_draw_pupil_title();
void dg_short_analysis();
// The summary lines; with summary_only 0 also the main groups and the page end.
void dg_print_short_analysis(int summary_only);

}  // namespace dg
