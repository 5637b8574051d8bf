// Choosing a free text: the file selector, the check of the file (size, binary probe, the
// optional preview, the word count), the pupil, and the reading into the items.
#pragma once

#include "platform/dos.h"

namespace dg {

constexpr long FREE_TEXT_MIN_BYTES = 2;
constexpr long FREE_TEXT_MAX_BYTES = 32765;
constexpr int FREE_TEXT_MAX_WORDS = 299;

// path: 51 bytes. 0 ready for the correction, 1 stop.
int dg_choose_free_text(char* path);
// 0 accepted, 1 refused (after its message).
int dg_check_free_text(const char* path);
// 0 a text file, 1 refused after the box; the stream is rewound.
int dg_probe_text_file(pc::File& stream);

}  // namespace dg
