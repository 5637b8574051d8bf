/*
 * Holds the current pupil's record and turns it into its stored bytes and back; both directions
 * run the same field list, so they cannot drift apart.
 */
#include "diagnosis/pupil_header.h"

#include "toolkit/record_fields.h"

namespace dg {

pupil_header header;

void reset_pupil_header() { header = pupil_header{}; }

namespace {

// The order of these calls is the stored layout, without padding: 114 bytes up to and including
// base_name, 4 for the two counters, 400 trainer bytes and 2 single bytes make 520.
constexpr auto header_fields = [](auto& io, auto& h) {
    io.text(h.list_line, sizeof h.list_line);
    io.u8(h.file_mark);
    io.i16(h.item_count);
    io.text(h.surname, sizeof h.surname);
    io.text(h.first_name, sizeof h.first_name);
    io.text(h.class_name, sizeof h.class_name);
    io.text(h.pupil_number, sizeof h.pupil_number);
    io.text(h.test_date, sizeof h.test_date);
    io.text(h.exercise_number, sizeof h.exercise_number);
    io.text(h.word_file, sizeof h.word_file);
    io.text(h.base_name, sizeof h.base_name);
    io.i16(h.wrong_items);
    io.i16(h.main_group_sum);
    io.bytes(h.trainer_bytes, sizeof h.trainer_bytes);
    io.u8(h.trainer_mark);
    io.u8(h.spare);
};

}  // namespace

void dg_encode_header(const pupil_header& h, std::vector<uint8_t>& out) {
    tk::encode_record(h, out, header_fields);
}

bool dg_decode_header(const uint8_t* bytes, std::size_t size, pupil_header& h) {
    return tk::decode_record(bytes, size, HEADER_BYTES, h, header_fields);
}

}  // namespace dg
