// Exercises with practised words for the evaluation screens and printouts, and screen rows
// taken at the program's waits.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/harness.h"
#include "tr_test_env.h"
#include "trainer/exercise.h"

class EvalTest : public TrainerTest {
protected:
    // n words "Wort_1" .. practised in the session (passes 2, errors 1, corrections 1) and
    // in total (passes 3, 2, 1), compartment 1, figures to match.
    static void practised(int n) {
        std::vector<std::string> words;
        for (int i = 1; i <= n; ++i) words.push_back("Wo_rt" + std::to_string(i));
        set_words(words, 3);
        auto& h = tr::trainer.header;
        set_pupil(h);
        for (int i = 0; i < n; ++i) {
            tr::exercise_word& w = tr::trainer.exercise_words[i];
            w.session_passes = 2, w.session_errors = 1, w.session_corrections = 1;
            w.total_passes = 3, w.total_errors = 2, w.total_corrections = 1;
            w.compartment = 1;
        }
        h.session.words_worked = static_cast<int16_t>(n);
        h.totals.words_worked = static_cast<int16_t>(n);
        h.session.minutes = 2;
        h.session.points = 7;
    }

    // The 25 rows (CP437) at the program's next wait.
    using Rows = std::vector<std::string>;
    static std::shared_ptr<Rows> shot() {
        auto rows = std::make_shared<Rows>();
        pc::headless::snapshot([rows] {
            for (int r = 0; r < 25; ++r) rows->push_back(th::row(r));
        });
        return rows;
    }
};
