// Word files (*.#W?): the model words of a test or exercise, in the text layout (CR LF lines)
// or the character/attribute layout of the exercise-text editor, plain or complemented
// (".#WX": the content bytes stored as 255 minus their value).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dg {

struct WordFileState {
    int word_file_inverted = 0;  // 1: the file last loaded is complemented
    int layout_flag = 0;         // 1 text layout, 0 character/attribute layout
};
extern WordFileState word_file;
void reset_word_file_state();

// The bytes of an open word file with a read position. The file is read in binary; the text
// layout sees CR LF as LF and ends at 0x1A as DOS text mode has it, the character/attribute
// layout sees every byte (an attribute 0x1A is just an attribute).
class WordSource {
public:
    explicit WordSource(std::vector<uint8_t> raw);
    int get();                   // next byte, -1 at the end
    void unget(std::size_t n);   // puts back the last n bytes read
    bool at_end() const { return pos_ >= view().size(); }
    void rewind() { pos_ = 0; }
    // From now on the text layout's view of the bytes.
    void use_text_view(bool text) { text_ = text; pos_ = 0; }
    // The first n bytes with CR LF as LF, as the layout probe looks at them.
    std::vector<uint8_t> probe_bytes(std::size_t n) const;

private:
    const std::vector<uint8_t>& view() const { return text_ ? text_bytes_ : raw_; }
    std::vector<uint8_t> raw_;
    std::vector<uint8_t> text_bytes_;
    bool text_ = false;
    std::size_t pos_ = 0;
};

// 1 layout recognised (layout_flag set), 0 refused after the format-error box. The file is
// back at its start either way.
int dg_probe_word_layout(WordSource& file, const char* name);
// Reads the next item into the 28-byte buffer: 1 when it counts, 0 otherwise. Uses
// layout_flag and word_file_inverted.
int dg_read_word_item(char* item, WordSource& file);

// Lets the teacher choose a word file and loads its items into word_table. Non-zero when the
// workflow may go on.
int dg_load_word_file();
// The loading once the file is chosen: the items, the data root moved to the file's tree,
// the header's word-file name, and the offer to list the items.
int dg_load_word_file_at(const std::string& path);

}  // namespace dg
