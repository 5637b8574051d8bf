/*
 * Moves the card for a judged answer and, when the judge reported a difference, leads the pupil
 * through at most two corrections. With spelling help on a misspelling, except in type
 * ABSCHREIBEN, the first one is aided and may show hints. Otherwise, or when that one fails, a
 * loop reads plain corrections. Both paths compare trainer.answer_text with trainer.model_word and
 * count into the current word's record, so the judge must have run before tr_answer_feedback.
 */
#include "trainer/feedback.h"

#include <algorithm>
#include <cstring>

#include "analysis/state.h"
#include "analysis/text.h"
#include "graphics/graf_bib.h"
#include "trainer/card_box.h"
#include "trainer/correction.h"
#include "trainer/exercise.h"
#include "trainer/judge.h"
#include "trainer/schedule.h"
#include "trainer/word_area.h"
#include "trainer/word_step.h"

namespace tr {

namespace {

constexpr int LAST_ATTEMPT = 2;

bool answer_right() { return std::strcmp(trainer.answer_text, trainer.model_word) == 0; }

void count_attempt() {
    exercise_word& w = trainer.exercise_words[std::clamp<int>(trainer.current_word, 0, MAXWORTZAHL - 1)];
    ++w.total_corrections;
    ++w.session_corrections;
    ++trainer.correction_attempts;
}

int16_t said_right() {
    tr_show_card_box(3);
    gr::graf.current_font = 1;
    gr::g_put_text(4, 17, "richtig");
    tr_wait_space();
    return 0;
}

}  // namespace

int tr_correction_width(int attempt, bool misspelling) {
    const int len = static_cast<int>(strnlen(trainer.model_word, WORD_FIELD));
    // With help on a misspelling, a five-letter word gets 8 cells on attempt 1 and 5 on attempt 2.
    const bool wider = trainer.header.spelling_help == 1 && misspelling && attempt != LAST_ATTEMPT;
    return wider ? std::min(len + 3, an::MAX_ITEM_LEN) : len;
}

int16_t tr_answer_feedback() {
    tr_move_card();
    if (judge.hint_list.result == 0) {
        gr::graf.current_font = 1;
        tr_wait_space();
        return 0;
    }
    const bool misspelling = tr_is_misspelling(an::state.mismatch_ratio);
    int attempt = 0;
    if (trainer.header.type != ABSCHREIBEN && trainer.header.spelling_help == 1 && misspelling) {
        tr_wipe_answer();
        tr_show_correction_no(1);
        if (judge.hint_list.result != NO_SPECIFIC_HINT) tr_show_hints();
        tr_correction_input();
        count_attempt();
        // The loop below raises this to 2, so an aided correction leaves room for just one plain
        // one.
        attempt = 1;
        if (answer_right()) return said_right();
    }
    for (;;) {
        count_attempt();
        tr_wipe_answer();
        ++attempt;
        tr_show_correction_no(attempt);
        tr_choose_font_size();
        const int width = tr_fitting_width(tr_correction_width(attempt, misspelling));
        // An empty entry is asked again at no cost, as the attempt was counted before reading.
        do tr_read_answer(gr::g_grid().rows / 2 + 4, width);
        while (trainer.answer_text[0] == 0);
        if (answer_right()) return said_right();
        if (attempt >= LAST_ATTEMPT) {
            tr_wipe_answer();
            return 1;
        }
    }
}

}  // namespace tr
