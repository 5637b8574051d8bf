/*
 * Books a finding twice: in the record of its error kind, with a total and references to the
 * items, and in the error list of the item being analysed. The analysis calls the object from
 * tavo_recorder, which passes on to dg::FEHLER; that function relies on records.current_item being
 * set beforehand. An index outside the tables stops the program with a message.
 */
#include "diagnosis/recorder.h"

#include <cstdio>

#include "analysis/kinds.h"
#include "diagnosis/error_records.h"
#include "platform/pc.h"
#include "toolkit/screen.h"
#include "toolkit/stops.h"

namespace dg {

namespace {

class TavoRecorder final : public an::Recorder {
public:
    void FEHLER(an::error_kind group, int16_t count, int16_t mode) override {
        // The qualified name is needed: a plain FEHLER would call this member again without end.
        dg::FEHLER(group, count, mode);
    }
};

[[noreturn]] void bad_kind(int d) {
    char text[40];
    std::snprintf(text, sizeof text, "f_g=%d FE_AZ=%d", d, KIND_COUNT - 1);
    tk::scr_goto(10, 10);
    pc::console_write(text);
    tk::stop_on_row(24, "Fehler in Modul FEHLER", tk::scr.attr_bright, tk::StopKey::any_key,
                    pc::EXIT_FATAL);
}

[[noreturn]] void bad_item(int item) {
    char text[64];
    std::snprintf(text, sizeof text, "Fehler in Modul FEHLER: wort_nr= %d\tMAXWORTZAHL=%d", item,
                  MAXWORTZAHL);
    tk::scr_goto(0, 0);
    tk::stop_console(text, tk::StopKey::any_key, pc::EXIT_FATAL);
}

}  // namespace

void FEHLER(int16_t group, int16_t count, int16_t mode) {
    if (mode != 1) return;
    const int d = an::kind_index(group);
    if (d < 0 || d >= KIND_COUNT) bad_kind(d);

    kind_record& kind = records.kind_table[d];
    kind.code = static_cast<int16_t>(group + CODE_OFFSET);
    kind.total = static_cast<int16_t>(kind.total + count);
    const int item = records.current_item;
    // Beyond 37 items the count is kept, the reference is not.
    if (kind.listed < MAX_KIND_REFS && item >= 0 && item < MAXWORTZAHL)
        kind.refs[kind.listed++] = static_cast<int16_t>(item + ITEM_OFFSET);

    // bad_item does not return, so from here on item is a valid index.
    if (item < 0 || item >= MAXWORTZAHL) bad_item(item);
    item_error_list& list = records.item_error_lists[item];
    list.item = static_cast<int16_t>(item + ITEM_OFFSET);
    const bool sum_group = an::is_sum_group(group);
    // A full list keeps its nine entries; sum groups are never listed.
    if (!sum_group && list.entries < MAX_ITEM_ENTRIES)
        list.entry[list.entries++] = {static_cast<int16_t>(group + CODE_OFFSET), count};
    // error_count grows by the full count even when the list above had no room, so it can exceed
    // the sum of the listed entries.
    if (!sum_group) {
        word_item& word = words.word_table[item];
        word.error_count = static_cast<int16_t>(word.error_count + count);
    }
}

an::Recorder& tavo_recorder() {
    static TavoRecorder recorder;
    return recorder;
}

void dg_record_over_signs(int16_t marks) {
    if (marks <= 0) return;
    kind_record& kind = records.kind_table[0];
    kind.code = CODE_OFFSET;
    // listed goes up by one per item and total by its marks: from zero, items with 2 and 3 marks
    // give listed 2 and total 5.
    ++kind.listed;
    kind.total = static_cast<int16_t>(kind.total + marks);
}

}  // namespace dg
