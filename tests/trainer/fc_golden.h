// Result-file images built from the format's own offset table, independent of the codec.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fc {

// Offsets of the header fields.
enum : std::size_t {
    // HEADER is both the length of the header and the offset of the mark that follows it.
    TITLE = 0, TITLE_MARK = 25, WORD_COUNT = 26, SURNAME = 28, FIRST_NAME = 47, CLASS = 66,
    PUPIL_NO = 71, DATE = 75, RUN_NO = 84, WORD_FILE = 87, FILE_NAME = 100, TALLY = 118,
    TALLY_TOTALS = 512, TRAINER_FLAG = 518, FINISHED = 520, STATE = 522, BLOCK = 524,
    COMPARTMENTS = 526, PROGRESS = 528, TYPE = 530, AUSWAHL_MARKER = 532, CARD_ROWS = 534,
    SPELLING_HELP = 560, OPTICAL_HELP = 562, SESSION = 564, TOTALS = 586, HEADER = 606,
};
// Offsets inside a word record.
enum : std::size_t {
    W_NUMBER = 0, W_WORD = 2, W_KEPT = 30, W_S_PASSES = 58, W_S_ERRORS = 60,
    W_S_CORRECTIONS = 62, W_KEPT_Q = 66, W_COMPARTMENT = 70, W_T_PASSES = 72,
    W_T_ERRORS = 74, W_T_CORRECTIONS = 76, WORD = 78,
};

// Two bytes of mark lie between the header and the first record, so word 0 starts at 608 and word
// 1 at 686.
inline std::size_t word_at(int i) { return HEADER + 2 + WORD * static_cast<std::size_t>(i); }
// For two words: 606 + 2 + 156 + 2 = 766 bytes.
inline std::size_t file_size(int n) { return HEADER + 2 + WORD * static_cast<std::size_t>(n) + 2; }

struct Image {
    std::vector<uint8_t> bytes;
    // All fields start as zero. With n words, word_at(n) is the place just behind the last record,
    // so the closing mark fills the final two bytes of the image.
    explicit Image(int n) : bytes(file_size(n), 0) {
        i16(HEADER, 0x7FFF);
        i16(word_at(n), 0x7FFF);
        i16(WORD_COUNT, static_cast<int16_t>(n));
    }
    // Low byte first, so 0x7FFF is stored as FF 7F. An offset outside the image throws instead of
    // writing past it.
    void i16(std::size_t at, int value) {
        bytes.at(at) = static_cast<uint8_t>(value & 0xFF);
        bytes.at(at + 1) = static_cast<uint8_t>((value >> 8) & 0xFF);
    }
    // Writes no terminator; the zeros from the constructor end the text. A shorter text over a
    // longer one would leave the old tail.
    void text(std::size_t at, const std::string& s) {
        for (std::size_t k = 0; k < s.size(); ++k) bytes.at(at + k) = static_cast<uint8_t>(s[k]);
    }
    // Shifting the bits out makes the byte order the same on any host.
    void f32(std::size_t at, float value) {
        uint32_t v;
        std::memcpy(&v, &value, 4);
        for (int k = 0; k < 4; ++k) bytes.at(at + k) = static_cast<uint8_t>(v >> (8 * k));
    }
    // The cast restores the sign: FF FF reads as -1.
    int get16(std::size_t at) const {
        return static_cast<int16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
    }
};

// The pupil of the examples: Mustermann Anna on the list gw1.#wx, made by the trainer.
inline void put_pupil(Image& g) {
    g.text(TITLE, "MUSTERMANN A  9 gw1");
    g.bytes[TITLE_MARK] = 0x1E;
    g.text(SURNAME, "MUSTERMANN");
    g.text(FIRST_NAME, "ANNA");
    g.text(PUPIL_NO, "999");
    g.text(DATE, "24.12.26");
    g.text(RUN_NO, "9");
    g.text(WORD_FILE, "gw1.#wx");
    g.text(FILE_NAME, "gw1999_9");
    g.bytes[TRAINER_FLAG] = 1;
}

// "" when equal, else the first differing offset and its bytes, for readable failures.
inline std::string first_difference(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    // The common part is compared first, so a differing byte is reported even when the sizes
    // differ too.
    const std::size_t n = got.size() < want.size() ? got.size() : want.size();
    for (std::size_t i = 0; i < n; ++i)
        if (got[i] != want[i])
            return "offset " + std::to_string(i) + ": " + std::to_string(got[i]) + " instead of " +
                   std::to_string(want[i]);
    if (got.size() != want.size())
        return "size " + std::to_string(got.size()) + " instead of " + std::to_string(want.size());
    return "";
}

}  // namespace fc
