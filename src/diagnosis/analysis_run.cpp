#include "diagnosis/analysis_run.h"

#include <algorithm>

#include "analysis/item_analysis.h"
#include "analysis/kinds.h"
#include "diagnosis/error_records.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/recorder.h"
#include "diagnosis/word_table.h"

namespace dg {

namespace {

int16_t sum_totals(int first, int last) {
    int sum = 0;
    for (int d = first; d <= last; ++d) sum += records.kind_table[d].total;
    return static_cast<int16_t>(sum);
}

// Group 19 closes the run as a finding of the item analysed last: its total becomes the sum
// of 191 to 198, and that item one more reference of the group (its list marked), even when it
// was written right. Stored files have always carried this reference.
void close_group_19() {
    records.kind_table[an::kind_index(19)].total = 0;
    FEHLER(19, sum_totals(an::kind_index(191), an::kind_index(198)), 1);
}

}  // namespace

void dg_analyse_items() {
    records.current_item = -1;
    header.wrong_items = 0;
    header.main_group_sum = 0;
    dg_clear_kind_table();
    dg_clear_item_lists();

    const int n = std::clamp<int>(header.item_count, 0, MAXWORTZAHL);
    for (int i = 0; i < n; ++i) {
        records.current_item = static_cast<int16_t>(i);
        word_item& item = words.word_table[i];
        item.error_count = 0;
        const an::ItemResult result = an::an_analyse_item(item.model, item.pupil, tavo_recorder());
        dg_record_over_signs(result.over_sign_marks);
        if (result.wrongly_written) ++header.wrong_items;
    }
    if (n > 0) close_group_19();
    header.main_group_sum = sum_totals(1, 19);
    dg_write_pupil_file(0);
}

}  // namespace dg
