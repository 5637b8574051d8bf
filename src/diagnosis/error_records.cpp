/*
 * Puts the analysis records back to their empty defaults, whole or one table at a time.
 */
#include "diagnosis/error_records.h"

namespace dg {

ErrorRecordState records;

void reset_error_record_state() { records = ErrorRecordState{}; }

void dg_clear_item_lists() { records.item_error_lists.fill(item_error_list{}); }

void dg_clear_kind_table() { records.kind_table.fill(kind_record{}); }

}  // namespace dg
