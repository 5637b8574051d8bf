/*
 * Defines the one shared analysis state; resetting assigns a default-constructed value.
 */
#include "analysis/state.h"

namespace an {

AnalysisState state;

void reset_analysis_state() { state = AnalysisState{}; }

}  // namespace an
