// The diagnosis program's link of the fixture chain: the analysis it carries and its own
// modules, over a clean toolkit.
#pragma once

#include "analysis/state.h"
#include "diagnosis/reset.h"
#include "support/fixtures.h"

namespace th {

class DiagnosisFixture : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        an::reset_analysis_state();
        dg::reset_diagnosis();
    }
};

}  // namespace th
