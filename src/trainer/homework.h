// The teacher's ten homework texts: written and saved in HAUS_AUF.XXX, then assigned one by
// one and the assigned ones printed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tr {

constexpr int HOMEWORK_COUNT = 10;
constexpr int HOMEWORK_TEXT = 60;  // 59 characters and the NUL
constexpr std::size_t HOMEWORK_FILE_BYTES = 620;

enum homework_mark : int16_t { MARK_OPEN = 0, MARK_ASSIGNED = 1, MARK_NOT_ASSIGNED = 2 };

struct homework_entry {
    char text[HOMEWORK_TEXT] = {};
    int16_t mark = MARK_OPEN;
};

struct HomeworkState {
    std::array<homework_entry, HOMEWORK_COUNT> homework_texts{};
    std::string homework_dir;  // where HAUS_AUF.XXX lies; nothing sets it yet
};
extern HomeworkState homework;
void reset_homework_state();

// HAUS_AUF.XXX after homework_dir ("\" between them unless it is a drive's root).
std::string tr_homework_path();
// The file's byte image of homework_texts.
std::vector<uint8_t> tr_encode_homework();

// 0 when the screen was left (saved or not), 1 when the file could not be created.
int tr_homework_edit();
void tr_homework_assign();

}  // namespace tr
