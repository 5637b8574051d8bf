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

// Group 19 is the sum of 191 to 198. Set directly rather than through the recorder, so that
// the item analysed last is not listed under group 19 when it had no such error.
void close_group_19() {
    kind_record& kind = records.kind_table[an::kind_index(19)];
    kind.code = static_cast<int16_t>(19 + CODE_OFFSET);
    kind.total = sum_totals(an::kind_index(191), an::kind_index(198));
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
    close_group_19();
    header.main_group_sum = sum_totals(1, 19);
    dg_write_pupil_file(0);
}

}  // namespace dg
