#include "diagnosis/pupil_header.h"

#include "diagnosis/file_fields.h"

namespace dg {

pupil_header header;

void reset_pupil_header() { header = pupil_header{}; }

void dg_encode_header(const pupil_header& h, std::vector<uint8_t>& out) {
    FieldWriter w(out);
    w.text(h.list_line, sizeof h.list_line);
    w.u8(h.file_mark);
    w.i16(h.item_count);
    w.text(h.surname, sizeof h.surname);
    w.text(h.first_name, sizeof h.first_name);
    w.text(h.class_name, sizeof h.class_name);
    w.text(h.pupil_number, sizeof h.pupil_number);
    w.text(h.test_date, sizeof h.test_date);
    w.text(h.exercise_number, sizeof h.exercise_number);
    w.text(h.word_file, sizeof h.word_file);
    w.text(h.base_name, sizeof h.base_name);
    w.i16(h.wrong_items);
    w.i16(h.main_group_sum);
    w.bytes(h.trainer_bytes, sizeof h.trainer_bytes);
    w.u8(h.trainer_mark);
    w.u8(h.spare);
}

bool dg_decode_header(const uint8_t* bytes, std::size_t size, pupil_header& h) {
    FieldReader r(bytes, size < HEADER_BYTES ? size : HEADER_BYTES);
    r.text(h.list_line, sizeof h.list_line);
    h.file_mark = r.u8();
    h.item_count = r.i16();
    r.text(h.surname, sizeof h.surname);
    r.text(h.first_name, sizeof h.first_name);
    r.text(h.class_name, sizeof h.class_name);
    r.text(h.pupil_number, sizeof h.pupil_number);
    r.text(h.test_date, sizeof h.test_date);
    r.text(h.exercise_number, sizeof h.exercise_number);
    r.text(h.word_file, sizeof h.word_file);
    r.text(h.base_name, sizeof h.base_name);
    h.wrong_items = r.i16();
    h.main_group_sum = r.i16();
    r.bytes(h.trainer_bytes, sizeof h.trainer_bytes);
    h.trainer_mark = r.u8();
    h.spare = r.u8();
    return r.ok();
}

}  // namespace dg
