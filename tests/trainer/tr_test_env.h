// The trainer's link of the fixture chain: the analysis it carries and its own modules over
// a clean graphics layer and toolkit; drive C: in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/state.h"
#include "graphics_fixture.h"
#include "platform/dos.h"
#include "support/harness.h"
#include "support/host_files.h"
#include "support/trainer_pupil.h"
#include "toolkit/buttons.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "trainer/exercise.h"
#include "trainer/reset.h"

class TrainerTest : public gt::GraphicsTest {
public:
    void SetUp() override {
        gt::GraphicsTest::SetUp();
        an::reset_analysis_state();
        tr::reset_trainer();
        pc::map_drive('C', root_.path().string());
    }

    // An exercise of these words, all in compartment 0, n compartments, type t.
    static void set_words(const std::vector<std::string>& words, int n = 1,
                          int type = tr::EIGENSTART) {
        auto& h = tr::trainer.header;
        h.word_count = static_cast<int16_t>(words.size());
        h.compartments = static_cast<int16_t>(n);
        h.type = static_cast<int16_t>(type);
        for (std::size_t i = 0; i < words.size(); ++i) {
            tr::exercise_word& w = tr::trainer.exercise_words[i];
            w = tr::exercise_word{};
            w.number = static_cast<int16_t>(i + 1);
            std::snprintf(w.word, sizeof w.word, "%s", words[i].c_str());
            std::snprintf(w.kept_spelling, sizeof w.kept_spelling, "%s", words[i].c_str());
        }
    }

    // The pupil of the examples on gw1.#wx, as the set-up leaves the header.
    static void set_pupil(tr::exercise_header& h) {
        th::set_trainer_pupil(h, "MUSTERMANN", "24.12.26");
    }

    th::TempDir root_{"trainer"};
};
