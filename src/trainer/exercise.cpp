/*
 * Holds the one trainer object and turns its header and word records into the bytes of a result
 * file and back. One field list per record serves both directions, so writing and reading cannot
 * drift apart. The order and widths in these lists are the file layout; changing them makes
 * existing files unreadable.
 */
#include "trainer/exercise.h"

#include "toolkit/record_fields.h"

namespace tr {

TrainerState trainer;

void reset_trainer_state() { trainer = TrainerState{}; }

// Mode 1 keeps compartments, totals and kept spellings for the next session. Mode 2 leaves
// current_word, many_count and last_pick as they are, whereas reset_trainer_state resets these
// too.
void tr_clear_data(int mode) {
    if (mode == 1) {
        for (exercise_word& w : trainer.exercise_words) {
            w.session_passes = 0;
            w.session_errors = 0;
            w.session_corrections = 0;
        }
        trainer.header.session = session_figures{};
    } else if (mode == 2) {
        trainer.exercise_words.fill(exercise_word{});
        trainer.header = exercise_header{};
        trainer.present_param = 0;
    }
}

namespace {

constexpr auto header_fields = [](auto& io, auto& h) {
    io.text(h.title, sizeof h.title);
    io.u8(h.title_mark);
    io.i16(h.word_count);
    io.text(h.surname, sizeof h.surname);
    io.text(h.first_name, sizeof h.first_name);
    io.text(h.class_name, sizeof h.class_name);
    io.text(h.pupil_no, sizeof h.pupil_no);
    io.text(h.date, sizeof h.date);
    io.text(h.run_no, sizeof h.run_no);
    io.text(h.word_file_name, sizeof h.word_file_name);
    io.text(h.file_name, sizeof h.file_name);
    // Starts at byte 109, the sum of the fields above: 25 + 1 + 2 + 19 + 19 + 5 + 4 + 9 + 3 + 13 +
    // 9.
    io.bytes(h.reserved_109, sizeof h.reserved_109);
    for (auto& entry : h.tally) {
        io.i16(entry.code);
        io.i16(entry.count);
    }
    io.i16(h.reserved_510);
    for (auto& total : h.tally_totals) io.i16(total);
    io.u8(h.trainer_flag);
    io.u8(h.reserved_519);
    io.i16(h.finished);
    io.i16(h.state);
    io.i16(h.block);
    io.i16(h.compartments);
    io.i16(h.dictation_progress);
    io.i16(h.type);
    io.i16(h.auswahl_marker);
    for (auto& row : h.card_rows) {
        io.i16(row.type);
        io.i16(row.param);
    }
    io.i16(h.reserved_558);
    io.i16(h.spelling_help);
    io.i16(h.optical_help);
    auto& s = h.session;
    // Eleven figures here and ten in the totals, which have no passes_per_minute, take 42 bytes
    // and bring the image from 564 to 606.
    for (auto* f : {&s.passes, &s.errors, &s.corrections, &s.words_worked,
                    &s.passes_and_corrections, &s.points, &s.fq1, &s.fq2,
                    &s.passes_per_minute, &s.minutes, &s.f2_presses})
        io.i16(*f);
    auto& t = h.totals;
    for (auto* f : {&t.passes, &t.errors, &t.corrections, &t.words_worked,
                    &t.passes_and_corrections, &t.points, &t.fq1, &t.fq2, &t.minutes,
                    &t.f2_presses})
        io.i16(*f);
};

constexpr auto word_fields = [](auto& io, auto& w) {
    io.i16(w.number);
    io.text(w.word, sizeof w.word);
    io.text(w.kept_spelling, sizeof w.kept_spelling);
    io.i16(w.session_passes);
    io.i16(w.session_errors);
    io.i16(w.session_corrections);
    // Stands at byte 64; this field and those after it take 2 + 4 + 2 + 3 * 2 = 14 bytes and
    // complete the 78.
    io.i16(w.reserved_64);
    io.f32(w.kept_q);
    io.i16(w.compartment);
    io.i16(w.total_passes);
    io.i16(w.total_errors);
    io.i16(w.total_corrections);
};

}  // namespace

void tr_encode_header(const exercise_header& h, std::vector<uint8_t>& out) {
    tk::encode_record(h, out, header_fields);
}

bool tr_decode_header(const uint8_t* bytes, std::size_t size, exercise_header& h) {
    return tk::decode_record(bytes, size, EXERCISE_HEADER_BYTES, h, header_fields,
                             tk::TextEnd::forced);
}

void tr_encode_word(const exercise_word& w, std::vector<uint8_t>& out) {
    tk::encode_record(w, out, word_fields);
}

bool tr_decode_word(const uint8_t* bytes, std::size_t size, exercise_word& w) {
    return tk::decode_record(bytes, size, EXERCISE_WORD_BYTES, w, word_fields,
                             tk::TextEnd::forced);
}

}  // namespace tr
