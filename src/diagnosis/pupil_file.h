// The pupil error file (*.FD): header, word records, kind block and item lists, each block
// followed by BLOCK_MARK. Written at the end of every analysis run, read back for changing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnosis/pupil_header.h"
#include "diagnosis/word_table.h"
#include "platform/dos.h"
#include "toolkit/record_fields.h"

namespace dg {

constexpr int16_t BLOCK_MARK = 0x7FFF;
constexpr int WORD_RECORD_BYTES = 62;
constexpr int KIND_RECORD_WORDS = 40;
constexpr int ITEM_LIST_WORDS = 20;

// The word-file name as a pupil error file stores it: the name's last path part, only the
// characters DOS allows in a name, cut to 8.3 ("" when no name is left). The writer stores
// nothing else, so the loader, which takes only such names, reads back every file written.
std::string dg_stored_word_file_name(const char* name);
bool dg_word_file_name_ok(const char* name);
// A stored base name: empty, or a plain name without extension.
bool dg_base_name_ok(const char* base);
// The header fields every loader relies on: a surname that begins with a letter, 1 to
// MAXWORTZAHL items, and plain word-file and base names.
bool dg_header_fields_ok(const pupil_header& h);

// Base name of the file for the header's word file, pupil and exercise: "DIK12_3". Only
// characters DOS allows in a name are taken, so the name can never leave its directory.
std::string dg_pupil_base_name(const pupil_header& h);

// One stored word record; the reader fails on a text without its NUL.
void dg_read_word_record(tk::FieldReader& r, word_item& item);

// The blocks as they are stored.
void dg_encode_word_record(const word_item& item, std::vector<uint8_t>& out);
void dg_encode_kind_block(std::vector<uint8_t>& out);
void dg_encode_item_block(int n, std::vector<uint8_t>& out);

// mode 0 writes the file; mode 1 only checks that its name is free (asking to take the next
// pupil number when it is not). 0 done or name free, -1 cancelled.
int dg_write_pupil_file(int mode);
// 0 written, 1 write error.
int dg_write_kind_block(pc::File& file);
int dg_write_item_block(pc::File& file);

enum class PupilFileCheck { ok, format_error, free_text, trainer_made };
struct LoadedPupilFile {
    pupil_header header;
    std::vector<word_item> items;  // the records present, at most the header's count
};
// Checks and decodes the bytes of a file as the change of entered words needs them.
PupilFileCheck dg_decode_pupil_file(const std::vector<uint8_t>& bytes, LoadedPupilFile& out);

// Loads the chosen pupil error file into the header and the word table for changing the
// entered words; the data root moves to the file's tree. 1 loaded; 0 not loaded (the reason
// shown, the tables as they were).
int dg_load_pupil_file_at(const std::string& path);
// Lets the teacher choose a pupil error file by its stored name and loads it as above.
int dg_load_pupil_file();

}  // namespace dg
