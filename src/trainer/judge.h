// Judging a wrong answer with the spelling-error analysis: the hints for the pupil, the
// error tally of the exercise, and the deviation that decides whether it is a misspelling.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/recorder.h"

namespace tr {

constexpr int MAX_HINTS = 10;
constexpr int HINT_TEXTS = 80;
constexpr int16_t NO_SPECIFIC_HINT = 1000;  // hint_list result: wrong, nothing to point at
constexpr int16_t CANCELLED_HINT = 999;     // an entry's code after tr_filter_hints

struct hint_entry {
    int16_t code = 0;
    int16_t count = 0;
};

// result: 0 right, 1 to 10 entries, NO_SPECIFIC_HINT.
struct hint_list_t {
    int16_t result = 0;
    int16_t spare = 0;
    std::array<hint_entry, MAX_HINTS> entries{};
};

struct hint_text {
    int16_t code = 0;
    const char* text = nullptr;  // "51   Ersetze  d  durch  t": the hint from its sixth character
};

struct JudgeState {
    hint_list_t hint_list{};
    std::array<hint_text, HINT_TEXTS> hint_table{};
};
extern JudgeState judge;
void reset_judge_state();

// The 80 texts with their codes.
void tr_build_hint_table();

// The trainer's recorder: mode 2 collects hints, mode 3 adds to the error tally.
class TrainerRecorder : public an::Recorder {
public:
    void FEHLER(an::error_kind code, int16_t count, int16_t mode) override;
};

// Judges answer_text against model_word: sets mismatch_ratio and hint_list, adds to the
// error tally. A judged answer is never taken as right: its result is at least 1.
int16_t tr_judge_answer();
// Entries of code b with the count of an entry of code a (for 144/143 also one apart) are
// cancelled; the first nine entries count.
void tr_filter_hints(int16_t a, int16_t b);
// model_word > 8 characters: q < 0.3; else q <= 0.5.
bool tr_is_misspelling(float q);

}  // namespace tr
