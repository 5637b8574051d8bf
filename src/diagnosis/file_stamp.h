// A file's DOS date and time words as the record deletion shows them.
#pragma once

#include <cstdint>

namespace dg {

constexpr int STAMP_BUF = 10;

// "DD.MM.YY" into buf (STAMP_BUF bytes); returns buf.
char* dg_format_file_date(uint16_t date, char* buf);
// "HH:MM " (with the trailing blank) into buf (STAMP_BUF bytes); returns buf.
char* dg_format_file_time(uint16_t time, char* buf);

}  // namespace dg
