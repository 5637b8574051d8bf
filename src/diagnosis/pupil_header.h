// The 520-byte header of a pupil error file, which is also the program's record of the
// current pupil and test. A trainer's result file begins with the same 520 bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace dg {

constexpr int HEADER_BYTES = 520;
constexpr uint8_t PUPIL_FILE_MARK = 0x1E;  // lets the name chooser recognise a pupil file
constexpr int TRAINER_BYTES = 400;

struct pupil_header {
    char list_line[25] = {};        // "%s %c %s %s %s", shown by the name chooser
    uint8_t file_mark = 0;
    int16_t item_count = 0;         // N, 1 to 300
    char surname[19] = {};
    char first_name[19] = {};
    char class_name[5] = {};
    char pupil_number[4] = {};      // decimal digits
    char test_date[9] = {};         // DD.MM.YY
    char exercise_number[3] = {};   // one digit 1 to 9
    char word_file[13] = {};        // word-file name with extension
    char base_name[14] = {};        // this file's name without extension
    int16_t wrong_items = 0;        // items written wrongly
    int16_t main_group_sum = 0;     // totals of the main groups 1 to 19
    uint8_t trainer_bytes[TRAINER_BYTES] = {};  // 0, or a trainer result's bytes
    uint8_t trainer_mark = 0;       // non-zero: made from a trainer result
    uint8_t spare = 0;
};

extern pupil_header header;
void reset_pupil_header();

// Field by field, little-endian, texts NUL-padded: exactly HEADER_BYTES bytes.
void dg_encode_header(const pupil_header& h, std::vector<uint8_t>& out);
// false when fewer than HEADER_BYTES bytes are given or a text field holds no NUL.
bool dg_decode_header(const uint8_t* bytes, std::size_t size, pupil_header& h);

}  // namespace dg
