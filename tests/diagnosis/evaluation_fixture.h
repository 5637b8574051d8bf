// Evaluation tests: a clean diagnosis program with its group tables, and a pupil error file
// loaded for evaluation as the menu's chain loads it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "analysis/kinds.h"
#include "diagnosis/evaluation.h"
#include "dg_test_env.h"

class EvaluationFixture : public DiagnosisTest {
protected:
    void SetUp() override {
        DiagnosisTest::SetUp();
        an::an_build_group_tables();
    }
    // Stores the bytes as C:\DATEN\TAV_D\E.FD and loads them with their counts.
    void load(const std::vector<uint8_t>& bytes) {
        write_host("DATEN/TAV_D/E.FD", bytes);
        const th::Run r = th::run([] {
            ASSERT_EQ(dg::dg_load_analysis_file_at("C:\\DATEN\\TAV_D\\E.FD"), 0);
            dg::dg_fill_main_counts();
            dg::dg_fill_group_entries();
        });
        ASSERT_FALSE(r.waiting) << r.message;
    }
};
