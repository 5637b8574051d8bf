/*
 * Checks that the trainer's header and word records convert to and from their file bytes, and that
 * clearing the trainer state wipes just what each mode covers. The same values are stated twice,
 * through struct members in fill() and through byte offsets in golden(), so a change to one needs
 * the same change in the other. Encoding is compared with the hand-built image first; the image is
 * then decoded and encoded again, which catches a field that only one direction handles.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fc_golden.h"
#include "tr_test_env.h"
#include "trainer/exercise.h"

namespace {

using namespace tr;

// Every field a value of its own, so a field at the wrong offset shows.
void fill(exercise_header& h, exercise_word& w) {
    TrainerTest::set_pupil(h);
    h.word_count = 1;
    h.tally[0] = {0, 3};
    h.tally[97] = {198, 5};
    h.tally_totals[0] = 11, h.tally_totals[1] = 12, h.tally_totals[2] = 13;
    h.finished = 0, h.state = 2, h.block = 1, h.compartments = 4, h.dictation_progress = 6;
    h.type = AUSWAHL;
    h.card_rows[0] = {BLITZLICHT, 50};
    h.card_rows[5] = {VIELWORT, 4};
    h.spelling_help = 1, h.optical_help = 1;
    h.session = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    h.totals = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    w.number = 1;
    std::strcpy(w.word, "Fahr_rad");
    std::strcpy(w.kept_spelling, "Farad");
    w.session_passes = 2, w.session_errors = 1, w.session_corrections = 3;
    w.kept_q = 0.25f;
    w.compartment = 3, w.total_passes = 7, w.total_errors = 8, w.total_corrections = 9;
}

fc::Image golden() {
    fc::Image g(1);
    fc::put_pupil(g);
    // Only the count is written: the code of entry 0 is 0, so the comparison relies on the image
    // already holding zero there, as it does for finished. An entry takes four bytes, code then
    // count, which puts entry 97 at 97 * 4.
    g.i16(fc::TALLY + 2, 3);
    g.i16(fc::TALLY + 97 * 4, 198);
    g.i16(fc::TALLY + 97 * 4 + 2, 5);
    g.i16(fc::TALLY_TOTALS, 11), g.i16(fc::TALLY_TOTALS + 2, 12), g.i16(fc::TALLY_TOTALS + 4, 13);
    g.bytes[fc::TRAINER_FLAG] = 1;
    g.i16(fc::STATE, 2), g.i16(fc::BLOCK, 1), g.i16(fc::COMPARTMENTS, 4), g.i16(fc::PROGRESS, 6);
    // Types are given here as plain numbers, not enumerators, so renumbering the enum fails the
    // comparison instead of silently changing the file format.
    g.i16(fc::TYPE, 12);
    g.i16(fc::CARD_ROWS, 2), g.i16(fc::CARD_ROWS + 2, 50);
    g.i16(fc::CARD_ROWS + 20, 9), g.i16(fc::CARD_ROWS + 22, 4);
    g.i16(fc::SPELLING_HELP, 1), g.i16(fc::OPTICAL_HELP, 1);
    // Consecutive values expose swapped members: k = 10 writes 31 at offset 20, the last of the
    // eleven session fields.
    for (int k = 0; k < 11; ++k) g.i16(fc::SESSION + 2 * k, 21 + k);
    for (int k = 0; k < 10; ++k) g.i16(fc::TOTALS + 2 * k, 41 + k);
    const std::size_t w = fc::word_at(0);
    g.i16(w + fc::W_NUMBER, 1);
    g.text(w + fc::W_WORD, "Fahr_rad");
    g.text(w + fc::W_KEPT, "Farad");
    g.i16(w + fc::W_S_PASSES, 2), g.i16(w + fc::W_S_ERRORS, 1), g.i16(w + fc::W_S_CORRECTIONS, 3);
    g.f32(w + fc::W_KEPT_Q, 0.25f);
    g.i16(w + fc::W_COMPARTMENT, 3), g.i16(w + fc::W_T_PASSES, 7);
    g.i16(w + fc::W_T_ERRORS, 8), g.i16(w + fc::W_T_CORRECTIONS, 9);
    return g;
}

TEST(ExerciseCodec, RecordsAreTheFileLayoutAndReadBack) {
    exercise_header h;
    exercise_word w;
    fill(h, w);
    std::vector<uint8_t> header_bytes, word_bytes;
    tr_encode_header(h, header_bytes);
    tr_encode_word(w, word_bytes);
    ASSERT_EQ(header_bytes.size(), EXERCISE_HEADER_BYTES);
    ASSERT_EQ(word_bytes.size(), EXERCISE_WORD_BYTES);
    const fc::Image g = golden();
    EXPECT_EQ(header_bytes, std::vector<uint8_t>(g.bytes.begin(), g.bytes.begin() + fc::HEADER));
    const auto w0 = g.bytes.begin() + static_cast<long>(fc::word_at(0));
    EXPECT_EQ(word_bytes, std::vector<uint8_t>(w0, w0 + fc::WORD));

    exercise_header h2;
    exercise_word w2;
    ASSERT_TRUE(tr_decode_header(g.bytes.data(), g.bytes.size(), h2));
    ASSERT_TRUE(tr_decode_word(&*w0, fc::WORD, w2));
    std::vector<uint8_t> again;
    // Both encoders append to the vector they are given, so header and word end up behind one
    // another in again; the header must be encoded first to match the joined bytes below.
    tr_encode_header(h2, again);
    tr_encode_word(w2, again);
    header_bytes.insert(header_bytes.end(), word_bytes.begin(), word_bytes.end());
    EXPECT_EQ(again, header_bytes);
    EXPECT_FLOAT_EQ(w2.kept_q, 0.25f);
    EXPECT_EQ(h2.card_rows[5].param, 4);
}

TEST(ExerciseCodec, TextsWithoutNulAreCutAndShortInputFails) {
    fc::Image g(1);
    // Nineteen letters with no NUL among them come back as eighteen, because the decoded text
    // keeps room for its terminator.
    std::memset(&g.bytes[fc::SURNAME], 'A', 19);
    exercise_header h;
    ASSERT_TRUE(tr_decode_header(g.bytes.data(), g.bytes.size(), h));
    EXPECT_EQ(std::string(h.surname), std::string(18, 'A'));
    EXPECT_FALSE(tr_decode_header(g.bytes.data(), fc::HEADER - 1, h));
    exercise_word w;
    EXPECT_FALSE(tr_decode_word(g.bytes.data(), fc::WORD - 1, w));
}

TEST(ExerciseState, ClearDataModes) {
    reset_trainer_state();
    exercise_header h;
    exercise_word w;
    fill(h, w);
    trainer.header = h;
    // The word sits far beyond word_count, which is 1, so the test also shows that clearing does
    // not stop at the words in use.
    trainer.exercise_words[299] = w;
    trainer.present_param = 50;
    tr_clear_data(1);
    EXPECT_EQ(trainer.exercise_words[299].session_passes, 0);
    EXPECT_EQ(trainer.exercise_words[299].total_passes, 7);
    EXPECT_EQ(trainer.header.session.passes, 0);
    EXPECT_EQ(trainer.header.totals.passes, 41);
    // Mode 7 leaves the word count alone. Mode 2 has to come last, since it wipes the totals that
    // the earlier checks read.
    tr_clear_data(7);
    EXPECT_EQ(trainer.header.word_count, 1);
    tr_clear_data(2);
    EXPECT_EQ(trainer.header.word_count, 0);
    EXPECT_EQ(trainer.exercise_words[299].total_passes, 0);
    EXPECT_EQ(trainer.present_param, 0);
}

}  // namespace
