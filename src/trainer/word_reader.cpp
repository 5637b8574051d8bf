/*
 * Turns a word file into the trainer's word records and the header's name and count.
 * tr_read_word_file opens the file, settles from its name whether the bytes are complemented, and
 * calls tr_read_word until the stream ends. Each call consumes one word and the separator after
 * it, so an empty result is normal and is skipped. Records and header are shared trainer state,
 * which a file that fails to open leaves unchanged.
 */
#include "trainer/word_reader.h"

#include <cstdio>
#include <cstring>

#include "toolkit/errors.h"
#include "toolkit/files.h"
#include "toolkit/messages.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "trainer/exercise.h"
#include "trainer/messages.h"
#include "trainer/word_chars.h"

namespace tr {

namespace {

constexpr int MESSAGE_TOO_MANY_WORDS = 17;

int next_char(pc::File& stream, bool complemented) {
    const int c = stream.getc();
    // The end is tested before complementing; otherwise -1 would become 0x100 and no longer look
    // like the end.
    if (c < 0) return -1;
    return complemented ? 0xFF - c : c;
}

void refused_word_box(const char* read_so_far) {
    char name_line[48];
    std::snprintf(name_line, sizeof name_line, "Das Wort heißt:  %.27s", read_so_far);
    const char* lines[] = {
        "ACHTUNG: Ein Wort der aktuellen Wortdatei ist ", "", "         größer als 27 Zeichen oder", "",
        "         die Silbenzahl ist größer als 8 !!",   "", "         Das Wort wird nicht eingelesen", "",
        name_line,
    };
    for (int i = 0; i < 9; ++i) tk::msg.msg_lines[i] = lines[i];
    const int a = tk::scr.attr_normal;
    tk::msg_box(3, 16, 9, a, a, a, 1);
}

}  // namespace

bool tr_is_complemented(const char* file_name) {
    std::string ext = tk::path_ext(file_name);
    tk::txt_upper(ext.data());
    return ext.find("#WX") != std::string::npos;
}

void tr_read_word(char* text, pc::File& stream, bool complemented) {
    text[0] = 0;
    int len = 0, parts = 1;
    bool refused = false;
    for (;;) {
        const int c = next_char(stream, complemented);
        if (c < 0 || !is_word_char(static_cast<uint8_t>(c))) break;
        if (refused) continue;  // the rest of a refused word up to the next separator
        if (c == PART_MARK) ++parts;
        // Tested before storing, so a word of exactly MAX_WORD_CHARS passes and a further word
        // character refuses it; part marks take up length too. parts starts at 1, so with a limit
        // of 8 the eighth mark refuses the word.
        if (parts > MAX_WORD_PARTS || len == MAX_WORD_CHARS) {
            refused = true;
            continue;
        }
        text[len++] = c == INNER_BLANK ? ' ' : static_cast<char>(c);
        text[len] = 0;
    }
    if (refused) {
        refused_word_box(text);
        text[0] = 0;
    }
}

int tr_read_word_file(int, const std::string& path) {
    pc::clear_error();
    auto file = pc::open_file(path, "rt");
    if (!file) {
        tk::err_report_errno();
        return 1;
    }
    exercise_header& h = trainer.header;
    const std::string name = (tk::path_stem(path) + tk::path_ext(path)).substr(0, sizeof h.word_file_name - 1);
    std::memcpy(h.word_file_name, name.c_str(), name.size() + 1);
    const bool complemented = tr_is_complemented(h.word_file_name);
    int count = 0;
    char word[WORD_FIELD];
    while (!file->eof() && !file->error()) {
        tr_read_word(word, *file, complemented);
        if (!word[0]) continue;
        // Words beyond the table are counted but not stored, which tells a full table from an
        // overfull one: MAXWORTZAHL words load silently, one more brings the message.
        if (count < MAXWORTZAHL) {
            exercise_word& w = trainer.exercise_words[count];
            w.number = static_cast<int16_t>(count + 1);
            std::memcpy(w.word, word, sizeof w.word);
            std::memcpy(w.kept_spelling, word, sizeof w.kept_spelling);
        }
        ++count;
    }
    if (count > MAXWORTZAHL) {
        h.word_count = MAXWORTZAHL;
        tr_message(MESSAGE_TOO_MANY_WORDS);
    } else {
        h.word_count = static_cast<int16_t>(count);
    }
    file->close();
    h.state = 1;
    return 0;
}

}  // namespace tr
