// The exercise the trainer works on (header and word records, the byte image of a result
// file) and the session state that the trainer's modules share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/kinds.h"
#include "analysis/text.h"

namespace tr {

constexpr int MAXWORTZAHL = 300;
constexpr int WORD_BLOCK = 30;          // words of one block of the random schedule
constexpr int MAX_COMPARTMENTS = 6;
constexpr int CARD_ROWS = 6;            // one per compartment 0 to 5
constexpr int WORD_FIELD = an::MAX_ITEM_LEN + 1;
constexpr int16_t BLOCK_MARK = 0x7FFF;
constexpr uint8_t TITLE_MARK = 0x1E;    // the name chooser lists the title instead of the name
constexpr std::size_t EXERCISE_HEADER_BYTES = 606;
constexpr std::size_t EXERCISE_WORD_BYTES = 78;

// The number stored in `type`; a type index (the dialogs' answer) is the number minus 1.
enum exercise_type : int16_t {
    EIGENSTART = 1,
    BLITZLICHT = 2,
    ZEITLUPE = 3,
    WORTTEILEBLITZ = 4,
    FEHLBUCHSTABE = 5,
    RUECKWAERTSLESEN = 6,
    DIKTAT_MIT = 7,
    DIKTAT_OHNE = 8,
    VIELWORT = 9,
    MIXWORT = 10,
    ABSCHREIBEN = 11,
    AUSWAHL = 12,
    ARBEITSBLATT = 13,
};

// The exercise type and presentation parameter of one card-box compartment (AUSWAHL).
struct card_row {
    int16_t type = 0;
    int16_t param = 0;
};

// One entry per kind_index: the kind's code and how often it was found.
struct tally_entry {
    an::error_kind code = 0;
    int16_t count = 0;
};
using error_tally = std::array<tally_entry, an::KIND_COUNT>;

struct session_figures {
    int16_t passes = 0;
    int16_t errors = 0;        // wrong first answers
    int16_t corrections = 0;   // correction attempts
    int16_t words_worked = 0;  // words with at least one pass
    int16_t passes_and_corrections = 0;
    int16_t points = 0;
    int16_t fq1 = 0;
    int16_t fq2 = 0;
    int16_t passes_per_minute = 0;
    int16_t minutes = 0;
    int16_t f2_presses = 0;
};

struct total_figures {
    int16_t passes = 0;
    int16_t errors = 0;
    int16_t corrections = 0;
    int16_t words_worked = 0;
    int16_t passes_and_corrections = 0;
    int16_t points = 0;
    int16_t fq1 = 0;
    int16_t fq2 = 0;
    int16_t minutes = 0;
    int16_t f2_presses = 0;
};

// Field order and widths are the file's; reserved fields keep what a file held.
struct exercise_header {
    char title[25] = {};         // "%s %c %s %s %s": surname (11), initial, class, run, list
    uint8_t title_mark = 0;      // TITLE_MARK
    int16_t word_count = 0;      // N, 1 to MAXWORTZAHL
    char surname[19] = {};
    char first_name[19] = {};
    char class_name[5] = {};     // left empty by the trainer
    char pupil_no[4] = {};       // "999"
    char date[9] = {};           // DD.MM.YY of the latest session start
    char run_no[3] = {};         // "9"
    char word_file_name[13] = {};  // "gw1.#wx"
    char file_name[9] = {};      // "gw1999_9"
    uint8_t reserved_109[9] = {};  // the diagnosis program's counters sit here in its header
    error_tally tally{};
    int16_t reserved_510 = 0;
    int16_t tally_totals[3] = {};  // total passes, errors, corrections
    uint8_t trainer_flag = 0;      // 1: made by the trainer
    uint8_t reserved_519 = 0;
    int16_t finished = 0;          // 1: every word learnt, or the dictation ran out
    int16_t state = 0;             // 1 set up, 2 in a file, 3 opened for evaluation
    int16_t block = 0;             // current block of WORD_BLOCK words
    int16_t compartments = 0;      // n, 1 to MAX_COMPARTMENTS
    int16_t dictation_progress = 0;  // words taken so far in DIKTAT_OHNE
    int16_t type = 0;              // exercise_type
    int16_t auswahl_marker = 0;    // 999 while an AUSWAHL session runs
    std::array<card_row, CARD_ROWS> card_rows{};
    int16_t reserved_558 = 0;
    int16_t spelling_help = 0;
    int16_t optical_help = 0;
    session_figures session{};
    total_figures totals{};
};

struct exercise_word {
    int16_t number = 0;                 // 1 to N
    char word[WORD_FIELD] = {};         // '_' marks word-part boundaries
    char kept_spelling[WORD_FIELD] = {};  // a typical wrong spelling; a copy of word at first
    int16_t session_passes = 0;
    int16_t session_errors = 0;
    int16_t session_corrections = 0;
    int16_t reserved_64 = 0;
    float kept_q = 0.0f;                // deviation of kept_spelling; 0.0 = nothing kept
    int16_t compartment = 0;            // 0 to n (n = learnt)
    int16_t total_passes = 0;
    int16_t total_errors = 0;
    int16_t total_corrections = 0;
};

// The exercise in memory and the session state around it; one instance.
struct TrainerState {
    exercise_header header{};
    std::array<exercise_word, MAXWORTZAHL> exercise_words{};  // [i] is word i + 1

    int16_t present_param = 0;  // BLITZLICHT 1/100 s, ZEITLUPE and WORTTEILEBLITZ 1/10 s
    int16_t many_count = 0;     // words of a VIELWORT presentation; kept for the whole run
    int16_t current_word = 0;   // 0-based index of the word of the current step
    int16_t last_pick = 0;      // the last random draw, kept for the whole run

    int16_t presented_words = 0;
    int16_t correction_attempts = 0;
    int64_t session_start_ms = 0;
    int64_t session_end_ms = 0;
    int16_t exercise_loaded = 0;
    int16_t welcome_shown = 0;
    int16_t variables_change_mode = 0;
    int16_t session_graphics = 0;
    int16_t graphics_retry_blocked = 0;

    std::string results_mask;     // results directory + "*.FC", at most 50 characters
    int64_t loops_per_second = 0;

    char model_word[WORD_FIELD] = {};   // the current word without '_'
    char answer_text[WORD_FIELD] = {};  // the pupil's answer
};
extern TrainerState trainer;
void reset_trainer_state();

// 1: the session counters of all word records and the session figures; 2: every word
// record, the whole header and present_param; other modes do nothing.
void tr_clear_data(int mode);

// The byte images of the two records, field by field (exactly EXERCISE_HEADER_BYTES and
// EXERCISE_WORD_BYTES bytes). The decoders make the last byte of a text field without NUL
// its NUL and fail only when too few bytes are given.
void tr_encode_header(const exercise_header& h, std::vector<uint8_t>& out);
bool tr_decode_header(const uint8_t* bytes, std::size_t size, exercise_header& h);
void tr_encode_word(const exercise_word& w, std::vector<uint8_t>& out);
bool tr_decode_word(const uint8_t* bytes, std::size_t size, exercise_word& w);

}  // namespace tr
