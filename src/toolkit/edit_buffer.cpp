/*
 * Carries out the editing keys on a line of fixed width. The edits keep the length of text_
 * unchanged: an inserted character pushes a blank out at the end and a removed one lets a blank
 * in, so pos_ stays a valid index. The deleting operations build on delete_char. Marks are plain
 * columns, which later edits do not shift.
 */
#include "toolkit/edit_buffer.h"

#include <algorithm>

namespace tk {

EditBuffer::EditBuffer(int width, std::string_view initial, bool insert)
    : text_(std::max(width, 1), ' '), insert_(insert) {
    const std::size_t n = std::min(initial.size(), text_.size());
    text_.replace(0, n, initial.substr(0, n));
}

void EditBuffer::move_to(int pos) { pos_ = std::clamp(pos, 0, width() - 1); }

void EditBuffer::move_behind_text() {
    if (!blank()) move_to(last_char() + 1);
}

int EditBuffer::last_char() const {
    const auto last = text_.find_last_not_of(' ');
    return last == std::string::npos ? -1 : static_cast<int>(last);
}

// The search begins at the cursor's own column, so a cursor on the blank before a word finds that
// word: in "ab cd" both 0 and 2 give 3.
int EditBuffer::word_right(WordChar is_word) const {
    for (int i = pos_; i + 1 < width(); ++i)
        if (text_[i] == ' ' && is_word(static_cast<unsigned char>(text_[i + 1]))) return i + 1;
    return -1;
}

int EditBuffer::word_left(WordChar is_word) const {
    for (int i = pos_; i >= 1; --i)
        if (i + 1 < width() && i + 1 != pos_ && text_[i] == ' ' &&
            is_word(static_cast<unsigned char>(text_[i + 1])))
            return i + 1;
    return -1;
}

bool EditBuffer::type(char c) {
    if (insert_) {
        if (text_.back() != ' ') return false;
        insert_blank();
        text_[pos_] = c;
    } else {
        text_[pos_] = c;
    }
    move_right();
    return true;
}

void EditBuffer::insert_blank() {
    if (text_.back() != ' ') return;
    text_.pop_back();
    text_.insert(text_.begin() + pos_, ' ');
}

void EditBuffer::delete_char() { text_.erase(pos_, 1).push_back(' '); }

bool EditBuffer::backspace() {
    if (pos_ == 0) return false;
    --pos_;
    delete_char();
    return true;
}

void EditBuffer::delete_word() {
    for (int n = width() - pos_; n > 0 && text_[pos_] != ' '; --n) delete_char();
}

void EditBuffer::clear() {
    text_.assign(text_.size(), ' ');
    pos_ = 0;
}

void EditBuffer::clear_to_end() {
    if (pos_ < width() - 1) std::fill(text_.begin() + pos_, text_.end(), ' ');
}

std::string EditBuffer::trimmed() const {
    const auto first = text_.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text_.substr(first, last_char() - first + 1);
}

// A blank text has last_char() -1, which makes the length 0.
std::string EditBuffer::right_trimmed() const { return text_.substr(0, last_char() + 1); }

void EditBuffer::mark_start() {
    mark_from_ = pos_;
    mark_to_ = width() - 1;
}

void EditBuffer::mark_end() {
    if (marked()) mark_to_ = pos_;
}

std::string EditBuffer::marked_text() const {
    if (!marked() || mark_to_ <= mark_from_) return "";
    std::string part = text_.substr(mark_from_, mark_to_ - mark_from_);
    // For an all-blank part find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase
    // leaves an empty string.
    part.erase(part.find_last_not_of(' ') + 1);
    return part;
}

}  // namespace tk
