// The text of a one-line editor: always exactly width characters (blanks make up the rest),
// a cursor position inside it, insert or overwrite mode and one marked range. The editors
// read the keys and draw; this holds what the keys do to the text.
#pragma once

#include <string>
#include <string_view>

namespace tk {

class EditBuffer {
public:
    using WordChar = bool (*)(int c);

    // initial is cut to width; width is at least 1.
    EditBuffer(int width, std::string_view initial, bool insert);

    const std::string& text() const { return text_; }
    int width() const { return static_cast<int>(text_.size()); }
    int pos() const { return pos_; }
    bool insert_mode() const { return insert_; }
    void toggle_insert() { insert_ = !insert_; }

    // Cursor moves stay inside the field.
    void move_to(int pos);
    void move_left() { move_to(pos_ - 1); }
    void move_right() { move_to(pos_ + 1); }
    void move_home() { pos_ = 0; }
    // Just behind the last non-blank character (onto it in the last column); a blank text
    // leaves the cursor where it is.
    void move_behind_text();
    // Index of the last non-blank character, -1 for a blank text.
    int last_char() const;
    // Start of the next / previous word from the cursor (a blank followed by a character of
    // is_word), -1 when there is none. The backward search begins at the cursor itself and
    // skips the word the cursor stands on the start of.
    int word_right(WordChar is_word) const;
    int word_left(WordChar is_word) const;

    // Types c at the cursor and moves right. In insert mode the text moves right and needs a
    // blank at its end: false (nothing changed) when there is none.
    bool type(char c);
    // Opens a blank at the cursor when the text ends in one; the cursor stays.
    void insert_blank();
    // Removes the character at the cursor; a blank enters at the end.
    void delete_char();
    // Removes the character before the cursor; false at the first column.
    bool backspace();
    // Removes the word from the cursor on, up to the next blank.
    void delete_word();
    // The whole text becomes blanks, the cursor goes home.
    void clear();
    // From the cursor to the end becomes blanks, unless the cursor is in the last column.
    void clear_to_end();

    bool blank() const { return last_char() < 0; }
    std::string trimmed() const;
    std::string right_trimmed() const;

    // Marking: start at the cursor (to the end of the field), then end it at the cursor.
    void mark_start();
    void mark_end();  // nothing without a start
    void clear_mark() { mark_from_ = mark_to_ = -1; }
    bool marked() const { return mark_from_ >= 0; }
    int mark_from() const { return mark_from_; }
    int mark_to() const { return mark_to_; }
    // The characters from the mark's start up to (not including) its end, without trailing
    // blanks; "" without a mark.
    std::string marked_text() const;

private:
    std::string text_;
    int pos_ = 0;
    bool insert_;
    int mark_from_ = -1;
    int mark_to_ = -1;
};

}  // namespace tk
