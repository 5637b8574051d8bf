// The diagnosis program's analysis of one item: a model text and a pupil text through the
// three passes (case kept, case folded, folded for the classification), every finding
// reported to the recorder.
#pragma once

#include <cstdint>
#include <span>

#include "analysis/recorder.h"
#include "analysis/text.h"

namespace an {

constexpr char INNER_BLANK = '\xDB';  // a blank inside a stored model text

struct ItemResult {
    bool wrongly_written = false;   // the item counts as wrongly written
    std::int16_t over_sign_marks = 0;  // trailing over-sign marks; the host adds them to kind 0
};

// The texts the passes start from.
struct PreparedItem {
    Text model;  // INNER_BLANK as blanks, the stored blanks as they were
    Text pupil;  // without its over-sign marks
    std::int16_t over_sign_marks = 0;
};

// Collapses runs of blanks in both stored fields (in place, as the stored item keeps them)
// and returns the working texts.
PreparedItem an_prepare_item(std::span<char> model, std::span<char> pupil);

// Analyses one item with the state's record_mode (the diagnosis program's 1). The fields
// are the item's stored texts (NUL-terminated, at most MAX_ITEM_LEN characters); their runs
// of blanks are collapsed in place. The pair state is reset first.
ItemResult an_analyse_item(std::span<char> model, std::span<char> pupil, Recorder& rec);

}  // namespace an
