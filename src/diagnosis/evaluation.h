// The data the evaluation screens work on, read back from a pupil error file: the header, the
// word table, the kind block and the item lists as stored, and the counts derived from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"

namespace dg {

constexpr int KIND_BLOCK_WORDS = 3920;  // 98 kind records of 40 words
constexpr int LOADED_LIST_WORDS = 20;

using LoadedItemList = std::array<int16_t, LOADED_LIST_WORDS>;

struct EvaluationState {
    std::array<int16_t, KIND_BLOCK_WORDS> loaded_kind_words{};
    std::array<LoadedItemList, MAXWORTZAHL> loaded_item_lists{};
    int16_t groups_touched = 0;  // groups without subgroups that have errors, group 0 aside
    std::string chosen_path;     // the file last chosen for loading, also when it was refused
};
extern EvaluationState evaluation;
void reset_evaluation_state();

// Clears the header, the kind block and the counts of the group tables.
void dg_clear_analysis();
void dg_clear_loaded_lists();
void dg_fill_main_counts();
void dg_fill_group_entries();

// What a pupil error file holds for evaluation, decoded apart from the program's tables so
// that a refused file changes nothing.
enum class AnalysisFileCheck { ok, header_error, record_error, damaged };
struct LoadedAnalysis {
    pupil_header header;
    std::vector<word_item> items;  // the records present
    std::array<int16_t, KIND_BLOCK_WORDS> kind_words{};
    std::array<LoadedItemList, MAXWORTZAHL> item_lists{};
};
AnalysisFileCheck dg_decode_analysis_file(const std::vector<uint8_t>& bytes, LoadedAnalysis& out);

// Reads the file at path into the evaluation data; a refused file shows its box. 0 loaded.
int dg_load_analysis_file_at(const std::string& path);
// The teacher chooses a pupil error file, which is read as above; the data root follows the
// file into its tree. 0 loaded, 1 not.
int dg_load_analysis_file();
// Clear, choose and load, then the panel and the counts. 0 loaded.
int dg_choose_and_load();
// force 0 keeps a loaded file that has errors. 0 data ready, 1 not.
int dg_require_analysis(int force);
// 1 when the loaded file has wrongly written words, else the message and 0.
int dg_check_has_errors();

// The count of the first group_table entry of this code (0 when there is none).
int dg_group_count(int code);
// The display indexes of main group g's subgroups in group_table; false when it has none.
bool dg_subgroup_range(int g, int& first, int& last);
// The model text as shown: inner blanks and '~' as blanks.
std::string dg_shown_model(const word_item& item);
// The shown model differs from the pupil's text.
bool dg_item_is_wrong(const word_item& item);

}  // namespace dg
