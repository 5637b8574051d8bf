// The evaluation screens on the text screen: the short evaluation after a session, the
// tables of the words practised, the overview of the whole exercise and their header block.
#pragma once

#include <initializer_list>

namespace tr {

void tr_short_evaluation();
// with_header 1 draws the exercise header over the table, 2 draws none.
void tr_session_word_table(int with_header);
void tr_total_word_table();
void tr_total_overview();
// The exercise header on rows 1 to 6 of the open full-screen window.
void tr_eval_header(int mode);

// One label and its figure; the figure in attr_normal when emphasised, else attr_inverse.
struct figure_line {
    int row, col;
    const char* label;
    int value_col;
    int value;
    bool emphasised;
};
constexpr const char* POINTS_LINE = "    Punkt(e)  von  15  Punkten";
// The full-screen window with the exercise header, the title at (7, 21) and the lines, then
// the buttons zurück, Wörter ansehen and drucken until zurück or Esc.
void tr_eval_figures(const char* title, std::initializer_list<figure_line> lines, void (*show_words)(),
                     void (*print)());

// Shared by the figure screens: the full-screen window and text at a cell.
void tr_eval_window();
void tr_eval_text(int row, int col, const char* text, int attr);
void tr_eval_number(int row, int col, int value, int attr);
// The button bar on row 24 with these buttons; the chosen index, -1 for Esc.
int tr_eval_buttons(std::initializer_list<const char*> buttons);

}  // namespace tr
