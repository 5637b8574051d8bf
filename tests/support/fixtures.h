// The fixture chain: a layer's fixture starts from the clean layer below it and resets its
// own layer as a whole, so that no test depends on what another one left behind.
#pragma once

#include <gtest/gtest.h>

#include "support/harness.h"
#include "toolkit/reset.h"

namespace th {

// A clean headless PC and a clean toolkit.
class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        tk::reset_toolkit();
    }
};

}  // namespace th
