// Pupil error files built byte by byte from the format's field table, for comparing with
// what the program writes and for feeding its reader damaged variants.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fd {

// The defaults match the pupil of DiagnosisTest::set_pupil, so a test sets only the counts it
// needs. n is written as given and not derived from the records, so the two can be made to
// disagree.
struct Header {
    std::string list_line = "MUSTER A 3a 1 DIK";
    int n = 1;
    std::string surname = "MUSTER", first_name = "ANNA", class_name = "3a";
    std::string pupil_number = "12", test_date = "01.03.99", exercise = "1";
    std::string word_file = "DIKTAT1.#WN", base_name = "DIK12_1";
    int wrong_items = 0, main_group_sum = 0;
    uint8_t trainer_mark = 0;
};

struct Record {
    std::string model, pupil;
    int errors = 0;
    uint8_t flag = 0;
};

struct Kind {  // one record of the kind block, at its kind index
    int code = 0;  // the kind's code (stored + 1000)
    int listed = 0, total = 0;
    // At most 37 items fit: three words of numbers and 37 items fill the 80 bytes, and one more
    // would land in the next kind's record.
    std::vector<int> items;  // referenced items (stored + 500)
};

struct ItemList {
    // At most nine entries fit, since 4 bytes and nine pairs of words make up the 40 bytes of a
    // list.
    std::vector<std::pair<int, int>> entries;  // (code, count), stored code + 1000
    bool marked = false;                       // word 0 set although no entry
};

// Low byte first: code 191 is stored as 1191, 0x04A7, and becomes A7 04.
inline void put16(std::vector<uint8_t>& b, std::size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
// Writes no terminator; the zero-filled buffer supplies it while the text is shorter than its
// field. The surname at 28 has room for 18 characters and a zero before the first name at 47.
inline void put_text(std::vector<uint8_t>& b, std::size_t at, const std::string& s) {
    std::memcpy(b.data() + at, s.data(), s.size());
}

inline std::vector<uint8_t> header_bytes(const Header& h) {
    std::vector<uint8_t> b(520, 0);
    put_text(b, 0, h.list_line);
    b[25] = 0x1E;
    put16(b, 26, h.n);
    put_text(b, 28, h.surname);
    put_text(b, 47, h.first_name);
    put_text(b, 66, h.class_name);
    put_text(b, 71, h.pupil_number);
    put_text(b, 75, h.test_date);
    put_text(b, 84, h.exercise);
    put_text(b, 87, h.word_file);
    put_text(b, 100, h.base_name);
    put16(b, 114, h.wrong_items);
    put16(b, 116, h.main_group_sum);
    b[518] = h.trainer_mark;
    return b;
}

inline void mark(std::vector<uint8_t>& b) {
    b.push_back(0xFF);
    b.push_back(0x7F);
}

inline std::vector<uint8_t> record_bytes(int index, const Record& r) {
    std::vector<uint8_t> b(62, 0);
    put16(b, 0, index);
    put_text(b, 2, r.model);
    put_text(b, 30, r.pupil);
    put16(b, 58, r.errors);
    b[60] = r.flag;
    return b;
}

// header, mark, records, mark, 98 kind records of 80 bytes, mark, item lists, mark.
inline std::vector<uint8_t> file_bytes(const Header& h, const std::vector<Record>& records,
                                       const std::map<int, Kind>& kinds,
                                       const std::vector<ItemList>& lists) {
    // With one record and one list the file has 520 + 62 + 7840 + 40 bytes and four marks of 2
    // bytes, 8470 in all.
    std::vector<uint8_t> b = header_bytes(h);
    mark(b);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto r = record_bytes(static_cast<int>(i), records[i]);
        b.insert(b.end(), r.begin(), r.end());
    }
    mark(b);
    // Kinds absent from the map stay all zero, so even their code word is 0 and lacks the offset
    // of 1000.
    std::vector<uint8_t> block(98 * 80, 0);
    for (const auto& [index, k] : kinds) {
        const std::size_t at = static_cast<std::size_t>(index) * 80;
        put16(block, at, k.code + 1000);
        put16(block, at + 2, k.listed);
        put16(block, at + 4, k.total);
        for (std::size_t j = 0; j < k.items.size(); ++j)
            put16(block, at + 6 + 2 * j, k.items[j] + 500);
    }
    b.insert(b.end(), block.begin(), block.end());
    mark(b);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        std::vector<uint8_t> l(40, 0);
        const ItemList& list = lists[i];
        // Word 0 is the item's index plus 500, so 502 for the third list. An empty, unmarked list
        // leaves it 0 but still takes its 40 bytes, which keeps the later lists in place.
        if (list.marked || !list.entries.empty()) put16(l, 0, static_cast<int>(i) + 500);
        put16(l, 2, static_cast<int>(list.entries.size()));
        for (std::size_t j = 0; j < list.entries.size(); ++j) {
            put16(l, 4 + 4 * j, list.entries[j].first + 1000);
            put16(l, 6 + 4 * j, list.entries[j].second);
        }
        b.insert(b.end(), l.begin(), l.end());
    }
    mark(b);
    return b;
}

}  // namespace fd
