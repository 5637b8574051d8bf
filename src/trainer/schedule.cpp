#include "trainer/schedule.h"

#include <algorithm>
#include <cstring>

#include "graphics/graf_bib.h"
#include "graphics/graf_windows.h"
#include "platform/random.h"
#include "trainer/card_box.h"
#include "trainer/exercise.h"
#include "trainer/judge.h"

namespace tr {

namespace {

// Bounds the search for a word other than the last one; in a block of a single word it would
// otherwise never end.
constexpr int MAX_DRAWS = 30;

int16_t& compartment(int i) { return trainer.exercise_words[i].compartment; }

int16_t finish() {
    static constexpr const char* lines[] = {" Gut gemacht!       ", "", " Du bist mit dieser ", "",
                                            " Übung fertig !"};
    for (int k = 0; k < 5; ++k) gr::gmsg_lines[k] = lines[k];
    const int first = static_cast<int>(std::strlen(lines[0]));
    gr::r_GMLDG(5, 2, gr::g_grid().columns / 2 - first / 2, 4, 1);
    trainer.header.finished = 1;
    return 1;
}

// Returns lo to hi - 1 and needs hi > lo, as it divides by the difference.
int draw(int lo, int hi) {
    int r = lo;
    for (int k = 0; k < MAX_DRAWS; ++k) {
        r = lo + pc::random_next() % (hi - lo);
        if (r != trainer.last_pick) break;
    }
    return r;
}

}  // namespace

int16_t tr_next_word() {
    exercise_header& h = trainer.header;
    const int n_words = std::min<int>(h.word_count, MAXWORTZAHL);
    if (n_words <= 0) return 1;  // nothing to practise; never divides by zero
    if (h.type == DIKTAT_OHNE) {
        h.dictation_progress = static_cast<int16_t>(std::max<int>(h.dictation_progress, 0) + 1);
        if (h.dictation_progress > n_words) return finish();
        trainer.current_word = static_cast<int16_t>(h.dictation_progress - 1);
        return 0;
    }
    // A block outside the list (a damaged file) starts again at the first one.
    if (h.block < 0 || WORD_BLOCK * h.block >= n_words) h.block = 0;
    const bool in_order = h.type == DIKTAT_MIT || h.type == ARBEITSBLATT;
    for (;;) {
        const int lo = WORD_BLOCK * h.block;
        const int hi = std::min(lo + WORD_BLOCK, n_words);
        int r = lo;
        if (!in_order) {
            r = draw(lo, hi);
            trainer.last_pick = static_cast<int16_t>(r);
            trainer.current_word = static_cast<int16_t>(r);
            // The first word in a lower compartment replaces the draw, not the lowest one: with
            // compartments 2, 1, 0 and index 0 drawn, index 1 is taken. last_pick still holds the
            // draw.
            for (int i = lo; i < hi; ++i)
                if (compartment(i) < compartment(r)) {
                    trainer.current_word = static_cast<int16_t>(i);
                    return 0;
                }
        }
        // After a draw no word of the block lies lower than the drawn one, so if any is below
        // h.compartments the drawn word is too and may stay. Dictations and worksheets take the
        // first such word.
        for (int i = lo; i < hi; ++i)
            if (compartment(i) < h.compartments) {
                if (in_order) trainer.current_word = static_cast<int16_t>(i);
                return 0;
            }
        if (hi == n_words) return finish();
        ++h.block;
    }
}

int16_t tr_type_for_card() {
    exercise_header& h = trainer.header;
    const int c = std::clamp<int>(compartment(std::clamp<int>(trainer.current_word, 0, MAXWORTZAHL - 1)),
                                  0, CARD_ROWS - 1);
    const card_row& row = h.card_rows[c];
    int16_t type = row.type;
    // A row of a type no card can take (a damaged file) shows the word until Space; a
    // dictation row dictates.
    const bool presentable = (type >= EIGENSTART && type <= DIKTAT_MIT) ||
                             (type >= VIELWORT && type <= ABSCHREIBEN);
    if (!presentable) type = EIGENSTART;
    h.type = type;
    if (type == BLITZLICHT || type == ZEITLUPE || type == WORTTEILEBLITZ)
        trainer.present_param = row.param;
    else if (type == VIELWORT)
        trainer.many_count = row.param;
    return type;
}

void tr_move_card() {
    const int i = std::clamp<int>(trainer.current_word, 0, MAXWORTZAHL - 1);
    const int n = trainer.header.compartments;
    int c = compartment(i);
    const int from = c + 1;
    // A positive result moves the card one compartment down, and in compartment 0 nothing is
    // drawn. Otherwise it rises to at most n, where tr_next_word counts it as done. The drawing
    // counts compartments from 1.
    if (judge.hint_list.result > 0) {
        if (c <= 0) return;
        --c;
    } else if (c < n) {
        ++c;
    }
    compartment(i) = static_cast<int16_t>(c);
    tr_draw_card_box(CARD_BOX_TOP, CARD_BOX_LEFT, CARD_BOX_WIDTH, n, from, c + 1);
}

}  // namespace tr
