// The result file (*.FC): the exercise header, a mark, the N word records, a mark. Written
// at the end of every session, read to resume an exercise or to evaluate it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "trainer/exercise.h"

namespace tr {

constexpr int RESULT_LISTS = 15;  // built-in word lists with a result file of their own

// The file name without extension: the word file's first three characters (up to its
// point), pupil_no, "_", run_no ("gw1.#wx" -> "gw1999_9").
std::string tr_result_base_name(const exercise_header& h);
// The results directory: results_mask up to its first '*'.
std::string tr_results_dir();

// The whole file image of the exercise in memory.
std::vector<uint8_t> tr_encode_result(const exercise_header& h,
                                      const std::array<exercise_word, MAXWORTZAHL>& words);

enum class ResultCheck {
    ok,
    damaged,   // too short, word count outside 1 to 300, or a type outside 1 to 13
    no_words,  // the first word is empty
};
// Decodes a file image into h and the first N records, making the values that index tables
// or divide usable (compartments, block, card-row parameters, compartment and kept_q).
ResultCheck tr_decode_result(const std::vector<uint8_t>& bytes, exercise_header& h,
                             std::array<exercise_word, MAXWORTZAHL>& words);

// 0 written; 1 not written (after a message or the directory question). A missing results
// directory is created on request with the directories above it.
int16_t tr_write_result_file(int mode);
// 0 loaded; 1 read error or no words; 2 finished exercise (message 15, data cleared);
// 3 missing, or damaged (then moved aside to the backup name); 99 the open failed after Esc.
int16_t tr_read_result_file(const std::string& path, int mode);
// Looks for the result file of built-in list index (0 to 14) in the results directory: the
// result of tr_read_result_file (0, 1, 2), 3 when the pupil starts a new exercise, -1
// cancelled.
int16_t tr_probe_results(int index);

// The pupil picks a result file of the results directory by its stored name: 0 chosen
// (path_out holds its full path, and the results directory follows the chosen file), -1
// cancelled or nothing chosen (results_mask unchanged).
int16_t tr_choose_result_file(std::string& path_out, const char* mask, int mode);

constexpr int MAX_DAMAGED_BACKUPS = 99;
// The backup name a damaged result file is moved to: extension "FC$", or "$01" to "$99" when
// earlier backups hold those; "" when all are taken.
std::string tr_damaged_backup_name(const std::string& path);

}  // namespace tr
