#include "diagnosis/entry_marks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "analysis/counters.h"
#include "diagnosis/pupil_header.h"
#include "diagnosis/shared_dialogs.h"
#include "diagnosis/word_table.h"

namespace dg {

namespace {

constexpr char JOIN_MARK = '+';

int count() { return std::clamp<int>(header.item_count, 0, MAXWORTZAHL); }

std::string without_marks(const char* text) {
    std::string out = text;
    out.erase(std::remove(out.begin(), out.end(), JOIN_MARK), out.end());
    return out;
}

// The over-sign marks of a joined pupil text go to its end, as many as there were.
std::string over_signs_last(const std::string& text) {
    // A mark 0xEE inside the joined text moves behind the last letter: a, mark, b becomes a, b,
    // mark.
    std::string out = text;
    const auto marks = std::count(out.begin(), out.end(), an::OVER_SIGN_MARK);
    out.erase(std::remove(out.begin(), out.end(), an::OVER_SIGN_MARK), out.end());
    return out + std::string(marks, an::OVER_SIGN_MARK);
}

// Items i + 2 onwards move down by one; index, error count and flag stay with their places.
void close_gap(int i) {
    const int n = count();
    // Item i + 1 has been merged into i, so its place is overwritten first and the last place, now
    // double, is cleared.
    for (int k = i + 1; k + 1 < n; ++k) {
        std::memcpy(words.word_table[k].model, words.word_table[k + 1].model, ITEM_FIELD);
        std::memcpy(words.word_table[k].pupil, words.word_table[k + 1].pupil, ITEM_FIELD);
    }
    if (n >= 1) {
        std::memset(words.word_table[n - 1].model, 0, ITEM_FIELD);
        std::memset(words.word_table[n - 1].pupil, 0, ITEM_FIELD);
    }
    // Both counters must fall together, as other code reads either of them.
    header.item_count = static_cast<int16_t>(n - 1);
    words.item_count = n - 1;
}

// Joins item i with the next one while its marked text holds a '+'; false when the joined
// texts would be too long.
bool join_next(int i, int mode) {
    word_item& a = words.word_table[i];
    const word_item& b = words.word_table[i + 1];
    char* marked = mode == 0 ? a.model : a.pupil;
    const char* marked_next = mode == 0 ? b.model : b.pupil;
    char* other = mode == 0 ? a.pupil : a.model;
    const char* other_next = mode == 0 ? b.pupil : b.model;
    if (std::strlen(marked) + std::strlen(marked_next) > MAX_ITEM_LEN ||
        std::strlen(other) + std::strlen(other_next) > MAX_ITEM_LEN - 1) {
        dg_msg_word_too_long();
        return false;
    }
    std::string joined = marked;
    joined.erase(joined.find(JOIN_MARK), 1);
    joined += marked_next;
    if (mode == 1) joined = over_signs_last(joined);
    const char separator = mode == 0 ? ' ' : static_cast<char>(INNER_BLANK);
    const std::string joined_other = std::string(other) + separator + other_next;
    dg_set_item_text(marked, joined);
    dg_set_item_text(other, joined_other);
    close_gap(i);
    return true;
}

}  // namespace

int dg_join_marked_items(int mode) {
    for (int i = 0; i < count(); ++i) {
        word_item& item = words.word_table[i];
        char* marked = mode == 0 ? item.model : item.pupil;
        while (i < count() - 1 && std::strchr(marked, JOIN_MARK))
            if (!join_next(i, mode)) break;
        dg_set_item_text(marked, without_marks(marked));
    }
    return 0;
}

void dg_finish_entry_marks(int mode) {
    for (int i = 0; i < count(); ++i) {
        // One call handles the entire list, so later passes find no '+' left. It is mode 1 here
        // whatever the screen's mode was.
        if (std::strchr(words.word_table[i].pupil, JOIN_MARK)) dg_join_marked_items(1);
        if (mode == 1)
            if (char* blank = std::strchr(words.word_table[i].model, ' '))
                *blank = static_cast<char>(INNER_BLANK);
    }
}

}  // namespace dg
