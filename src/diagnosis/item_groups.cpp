/*
 * Turns the stored error list of one item into lines of group name and count, on the screen or the
 * printer. Slot 0 must hold the item's own number plus ITEM_OFFSET, or the item is reported as
 * undefined. On paper each line goes through printed_line, which keeps the caller's line and sheet
 * counters in step.
 */
#include "diagnosis/item_groups.h"

#include <cstdio>

#include "analysis/kinds.h"
#include "diagnosis/analysis_print.h"
#include "diagnosis/error_records.h"
#include "diagnosis/evaluation.h"
#include "toolkit/screen.h"

namespace dg {

namespace {

constexpr int FIRST_ROW = 11, LAST_ROW = 22;
constexpr int LABEL_COL = 11, COUNT_COL = 60;
constexpr int FIRST_ENTRY_WORD = 1, LAST_ENTRY_WORD = 18;

// One counted printer line and the page check after it.
int printed_line(int16_t* lines, int16_t* sheet) {
    ++*lines;
    return dg_print_page_break(lines, sheet);
}

}  // namespace

int dg_list_word_groups(int i, int to_printer, int16_t* lines, int16_t* sheet) {
    if (i < 0 || i >= MAXWORTZAHL) return 0;
    const LoadedItemList& list = evaluation.loaded_item_lists[static_cast<std::size_t>(i)];
    if (list[0] != i + ITEM_OFFSET) {
        if (to_printer == 0) {
            tk::scr_put_text(FIRST_ROW, LABEL_COL, " -   nicht definierte Fehlergruppe",
                             tk::scr.attr_inverse);
            return 0;
        }
        tk::prt_print("\n\t -   nicht definierte Fehlergruppe\n");
        // The text above holds two line feeds; this counts the first and printed_line the second.
        ++*lines;
        return printed_line(lines, sheet);
    }
    const auto& table = an::group_tables.group_table;
    int row = FIRST_ROW;
    for (int k = FIRST_ENTRY_WORD; k <= LAST_ENTRY_WORD; ++k) {
        const int w = list[static_cast<std::size_t>(k)];
        // A group code is stored with CODE_OFFSET added and its count in the next slot. The loop
        // visits the count slots too, and this test skips values that are no code.
        if (w <= CODE_OFFSET) continue;
        const int count = list[static_cast<std::size_t>(k + 1)];
        for (std::size_t d = 1; d < table.size(); ++d) {
            const an::GroupEntry& g = table[d];
            if (g.code != w - CODE_OFFSET || an::is_sum_group(g.code)) continue;
            if (to_printer != 0) {
                tk::prt_print("\n\t%-33s %d", g.text, count);
                if (printed_line(lines, sheet) != 0) return 1;
            } else if (row <= LAST_ROW) {
                // Rows 11 to 22 hold twelve groups; further ones are left out on screen but
                // printed on paper.
                tk::scr_put_text(row, LABEL_COL, g.text, tk::scr.attr_inverse);
                tk::scr_goto(row, COUNT_COL);
                tk::scr_put_int(count, tk::scr.attr_normal);
                ++row;
            }
        }
    }
    if (to_printer == 0) return 0;
    tk::prt_print("\n\t--------------------------------------------------");
    if (printed_line(lines, sheet) != 0) return 1;
    tk::prt_print("\n");
    return printed_line(lines, sheet);
}

}  // namespace dg
