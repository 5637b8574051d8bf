// The host's recorder: every finding of the analysis leaves it through one FEHLER call.
#pragma once

#include <cstdint>

#include "analysis/kinds.h"

namespace an {

// Each program implements its own: the diagnosis program fills its kind records and item
// lists, the trainer its hint list or error tally. Calls arrive in the order in which the
// entries belong in the per-item lists. count is at least 1; mode is the record_mode of the
// analysis state, passed through unchanged.
class Recorder {
public:
    virtual void FEHLER(error_kind group, std::int16_t count, std::int16_t mode) = 0;

protected:
    ~Recorder() = default;
};

}  // namespace an
