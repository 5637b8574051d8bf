// The diagnosis program's recorder: each finding of the analysis goes into the record of its
// error kind and into the error list of the item being analysed.
#pragma once

#include <cstdint>

#include "analysis/recorder.h"

namespace dg {

// Records count findings of group for records.current_item; any mode other than 1 is ignored.
void FEHLER(int16_t group, int16_t count, int16_t mode);
// The recorder object the analysis calls.
an::Recorder& tavo_recorder();
// Over-sign errors of one item: record 0 counts them without item references.
void dg_record_over_signs(int16_t marks);

}  // namespace dg
