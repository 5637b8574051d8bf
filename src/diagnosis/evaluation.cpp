#include "diagnosis/evaluation.h"

#include <cstdio>
#include <cstring>

#include "analysis/kinds.h"
#include "diagnosis/data_paths.h"
#include "diagnosis/error_records.h"
#include "diagnosis/help_keys.h"
#include "diagnosis/panel.h"
#include "diagnosis/pupil_choice.h"
#include "diagnosis/pupil_file.h"
#include "diagnosis/shared_dialogs.h"
#include "platform/dos.h"
#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/input.h"
#include "toolkit/name_chooser.h"
#include "toolkit/record_fields.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dg {

EvaluationState evaluation;

void reset_evaluation_state() { evaluation = EvaluationState{}; }

namespace {

constexpr int MAIN_GROUP_FIRST = 1, MAIN_GROUP_LAST = 19;
constexpr int TOTAL_OFFSET = 2;  // a kind record's total, counted from its code field
constexpr int REFS_OFFSET = 3;   // its first item reference
constexpr int16_t NO_CODE_LIMIT = 3267;
// Room for the header, a full word table, the kind block and a 20-word list for each item, with a
// two-byte mark after each of the four sections.
constexpr std::size_t MAX_FILE_BYTES = HEADER_BYTES + 2 + WORD_RECORD_BYTES * MAXWORTZAHL + 2 +
                                       2 * KIND_BLOCK_WORDS + 2 +
                                       2 * LOADED_LIST_WORDS * MAXWORTZAHL + 2;
constexpr const char* UNNAMED = "unbenannt";

// Gives 0 past the end of the block, so a code found in the last words can be looked up at k + 2
// or k + 3 without a check by the caller.
int16_t kind_word(int k) {
    return k < KIND_BLOCK_WORDS ? evaluation.loaded_kind_words[static_cast<std::size_t>(k)] : 0;
}

// The header's count is only an upper limit: the records end at the first mark. With a count of 30
// and the mark after 12 records, item_count becomes 12, and the item lists are later read for 12
// items.
AnalysisFileCheck read_records(tk::FieldReader& r, LoadedAnalysis& out) {
    for (int i = 0; i < out.header.item_count; ++i) {
        word_item item;
        dg_read_word_record(r, item);
        // The end of the file right after a record is a file cut short as well.
        if (!r.ok() || r.left() < 2) return AnalysisFileCheck::record_error;
        out.items.push_back(item);
        // The mark is only peeked at here, so that the read after the loop consumes it whether the
        // loop broke off or ran to its full count.
        if (r.peek_i16() == BLOCK_MARK) break;
    }
    out.header.item_count = static_cast<int16_t>(out.items.size());
    return r.i16() == BLOCK_MARK ? AnalysisFileCheck::ok : AnalysisFileCheck::record_error;
}

// A mark inside the block means that words are missing and counts as damaged; a block of full
// length without its mark is a record error.
AnalysisFileCheck read_kind_block(tk::FieldReader& r, LoadedAnalysis& out) {
    for (int16_t& word : out.kind_words) {
        if (r.left() < 2) return AnalysisFileCheck::damaged;
        word = r.i16();
        if (word == BLOCK_MARK) return AnalysisFileCheck::damaged;
    }
    return r.i16() == BLOCK_MARK ? AnalysisFileCheck::ok : AnalysisFileCheck::record_error;
}

// The lists may end early: the rest stays 0.
void read_item_lists(tk::FieldReader& r, LoadedAnalysis& out) {
    const int words = LOADED_LIST_WORDS * out.header.item_count;
    for (int j = 0; j < words; ++j) {
        if (r.left() < 2) return;
        // The lists lie one after another without separators: word 45 goes to list 2, position 5.
        out.item_lists[j / LOADED_LIST_WORDS][j % LOADED_LIST_WORDS] = r.i16();
        if (r.left() < 2 || r.peek_i16() == BLOCK_MARK) return;
    }
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(tk::txt_char_upper(static_cast<unsigned char>(c)));
    return text;
}

// The mask holds a pattern, or the name of the file last written.
std::string search_pattern() {
    // A pattern is used as it stands. From a file name only the directory and the extension are
    // kept, so the chooser lists its neighbours of the same type.
    const std::string& mask = paths.pupil_mask;
    if (upper(mask).find("*.FD") != std::string::npos) return mask;
    return path_dir(mask) + "*" + path_ext(mask);
}

// Called only after a complete decode. Word table slots beyond the loaded items keep their old
// content, so header.item_count has to bound every walk through the table.
void commit(const LoadedAnalysis& loaded) {
    header = loaded.header;
    for (std::size_t i = 0; i < loaded.items.size(); ++i) words.word_table[i] = loaded.items[i];
    evaluation.loaded_kind_words = loaded.kind_words;
    evaluation.loaded_item_lists = loaded.item_lists;
}

}  // namespace

// The counts and references must go back to 0 because the fill functions skip groups the new file
// doesn't mention. The item lists are left alone here; dg_clear_loaded_lists empties those.
void dg_clear_analysis() {
    reset_pupil_header();
    evaluation.loaded_kind_words.fill(0);
    evaluation.groups_touched = 0;
    for (an::MainGroupEntry& m : an::group_tables.main_group_table) m.count = 0;
    for (an::GroupEntry& g : an::group_tables.group_table) {
        g.count = 0;
        g.word_refs.fill(0);
        g.spare = 0;
    }
}

void dg_clear_loaded_lists() {
    for (LoadedItemList& list : evaluation.loaded_item_lists) list.fill(0);
}

// Looks at every word, not just at record starts. A word from 1001 to 1019 is taken as a main
// group's code: 1007 at position 280 sets entry 7 to the total at position 282.
void dg_fill_main_counts() {
    for (int k = 0; k < KIND_BLOCK_WORDS; ++k) {
        const int w = evaluation.loaded_kind_words[static_cast<std::size_t>(k)];
        if (w >= CODE_OFFSET + MAIN_GROUP_FIRST && w <= CODE_OFFSET + MAIN_GROUP_LAST)
            an::group_tables.main_group_table[static_cast<std::size_t>(w - CODE_OFFSET)].count =
                kind_word(k + TOTAL_OFFSET);
    }
}

// Works like dg_fill_main_counts, but searches group_table for the code and also copies the item
// references. A word 1042 followed two places on by 3 gives the entry with code 42 a count of 3
// and, unless it is a sum group, adds one to groups_touched.
void dg_fill_group_entries() {
    evaluation.groups_touched = 0;
    auto& table = an::group_tables.group_table;
    for (int k = 0; k < KIND_BLOCK_WORDS; ++k) {
        const int w = evaluation.loaded_kind_words[static_cast<std::size_t>(k)];
        if (w < CODE_OFFSET || w >= NO_CODE_LIMIT) continue;
        an::GroupEntry* entry = nullptr;
        for (an::GroupEntry& g : table)
            if (g.code == w - CODE_OFFSET) {
                entry = &g;
                break;
            }
        if (entry == nullptr) continue;
        entry->count = kind_word(k + TOTAL_OFFSET);
        if (!an::is_sum_group(entry->code) && entry->count > 0) ++evaluation.groups_touched;
        // Without a first reference word_refs stays as it is, which means zeros after
        // dg_clear_analysis.
        if (kind_word(k + REFS_OFFSET) < ITEM_OFFSET) continue;
        // The listed references, up to the first unused slot or the next record's code.
        std::size_t n = 0;
        // A record with all 37 references in use has no empty slot behind them, so the following
        // code has to end the copy if word_refs isn't full before.
        for (int at = k + REFS_OFFSET; n < entry->word_refs.size(); ++at) {
            const int ref = kind_word(at);
            if (ref < ITEM_OFFSET || ref > CODE_OFFSET) break;
            entry->word_refs[n++] = static_cast<int16_t>(ref);
        }
    }
    // groups_touched leaves out the first entry, so one is taken off when that entry has a count.
    if (table[0].count > 0) --evaluation.groups_touched;
}

// One reader runs through the sections in file order, each starting where the last one stopped,
// and the first failure skips the rest. read_item_lists can't fail: a file that ends after the
// mark of the kind block still loads, with all lists 0.
AnalysisFileCheck dg_decode_analysis_file(const std::vector<uint8_t>& bytes, LoadedAnalysis& out) {
    out = LoadedAnalysis{};
    if (!dg_decode_header(bytes.data(), bytes.size(), out.header) || !dg_header_fields_ok(out.header))
        return AnalysisFileCheck::header_error;
    tk::FieldReader r(bytes.data() + HEADER_BYTES, bytes.size() - HEADER_BYTES);
    if (r.i16() != BLOCK_MARK) return AnalysisFileCheck::header_error;
    AnalysisFileCheck check = read_records(r, out);
    if (check == AnalysisFileCheck::ok) check = read_kind_block(r, out);
    if (check == AnalysisFileCheck::ok) read_item_lists(r, out);
    return check;
}

int dg_load_analysis_file_at(const std::string& path) {
    auto file = pc::open_file(path, "rb");
    if (!file) {
        tk::err_report_errno();
        return 1;
    }
    std::vector<uint8_t> bytes;
    LoadedAnalysis loaded;
    const AnalysisFileCheck check = tk::file_read_all(*file, MAX_FILE_BYTES, bytes)
                                        ? dg_decode_analysis_file(bytes, loaded)
                                        : AnalysisFileCheck::damaged;
    file->close();
    // Each refusal returns from inside the switch, so commit is reached only with ok and the
    // previous data survives a bad file.
    switch (check) {
        case AnalysisFileCheck::header_error: dg_msg_format_error(path.c_str()); return 1;
        case AnalysisFileCheck::record_error: dg_msg_format_error(UNNAMED); return 1;
        case AnalysisFileCheck::damaged: dg_msg_file_damaged(); return 1;
        case AnalysisFileCheck::ok: break;
    }
    commit(loaded);
    return 0;
}

int dg_load_analysis_file() {
    char pattern[tk::NAMED_PATH_LEN + 1] = {};
    std::snprintf(pattern, sizeof pattern, "%s", search_pattern().c_str());
    const std::string chosen = tk::f_manage(pattern, 0, 'C');
    evaluation.chosen_path.clear();
    if (tk::input.key_word == tk::KEY_ESC || chosen.empty()) return 1;
    evaluation.chosen_path = chosen;

    // A refused file leaves the root, the masks and the notes path as they were.
    const DataPathState saved = paths;
    if (upper(path_dir(chosen)) != upper(path_dir(paths.pupil_mask)))
        dg_move_root_before(chosen, "TAV_D");
    if (dg_load_analysis_file_at(chosen) != 0) {
        paths = saved;
        return 1;
    }
    paths.current_pupil_file = chosen;
    dg_build_notes_path();
    return 0;
}

// The clearing comes before the choice, so giving up in the chooser leaves no analysis loaded. The
// counts come last because they are computed from the kind words just read.
int dg_choose_and_load() {
    dg_clear_analysis();
    if (dg_load_analysis_file() != 0) return 1;
    dg_show_current_files();
    dg_fill_main_counts();
    dg_fill_group_entries();
    return 0;
}

// A loaded file without wrong items isn't kept even with force 0: 20 items and 0 wrong ones open
// the chooser again.
int dg_require_analysis(int force) {
    if (force == 0 && header.item_count > 0 && header.wrong_items != 0) return 0;
    tk::input.help_context = help_keys::DATWAHL;
    return dg_choose_and_load();
}

int dg_group_count(int code) {
    for (const an::GroupEntry& g : an::group_tables.group_table)
        if (g.code == code) return g.count;
    return 0;
}

// Both ends are inclusive: group 5 gives 10 to 13. Groups 1, 2 and 11 aren't in the table and give
// false with both ends 0.
bool dg_subgroup_range(int g, int& first, int& last) {
    struct Range {
        int group, first, last;
    };
    static constexpr Range ranges[] = {
        {3, 4, 5},     {4, 7, 8},     {5, 10, 13},   {6, 15, 22},   {7, 24, 25},   {8, 27, 31},
        {9, 33, 40},   {10, 42, 48},  {12, 51, 59},  {13, 61, 63},  {14, 65, 68},  {15, 70, 72},
        {16, 74, 81},  {17, 83, 85},  {18, 87, 88},  {19, 90, 97},
    };
    for (const Range& r : ranges)
        if (r.group == g) {
            first = r.first;
            last = r.last;
            return true;
        }
    first = last = 0;
    return false;
}

std::string dg_shown_model(const word_item& item) {
    std::string shown(item.model, strnlen(item.model, sizeof item.model));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) == INNER_BLANK || c == '~') c = ' ';
    return shown;
}

// Only the model is converted, and capitals count: the model "zu~Hause" matches the pupil's "zu
// Hause" but not "zu hause" or "zu~Hause".
bool dg_item_is_wrong(const word_item& item) {
    return dg_shown_model(item) != std::string(item.pupil, strnlen(item.pupil, sizeof item.pupil));
}

// dg_require_analysis also returns 0 for a newly chosen file without errors, so a caller that
// needs errors has to ask here as well.
int dg_check_has_errors() {
    if (header.wrong_items > 0) return 1;
    const int a = tk::scr.attr_normal;
    dg_message_box(3, 19,
                   {" In der aufgerufenen  Datei  wurden  bei ",
                    " der Analsyse keine Fehler festgestellt!"},
                   a, a, a);
    return 0;
}

}  // namespace dg
