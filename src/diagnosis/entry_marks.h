// The marks the data entry leaves in the item texts: '+' joins an item with the next one,
// 0xEE marks an over-sign error, INNER_BLANK a blank inside one item.
#pragma once

namespace dg {

// When the entry screen ends: items whose pupil text holds '+' are joined with the next one;
// in mode 1 (correction) the first blank of each model text becomes INNER_BLANK.
void dg_finish_entry_marks(int mode);
// mode 0: '+' in the model texts (the pupil wrote as two words what is one); mode 1: '+' in
// the pupil texts (the pupil wrote as one word what are two). Always 0.
int dg_join_marked_items(int mode);

}  // namespace dg
