// Turns a readable help source (UTF-8) into the viewer's help file (CP437, CR LF): an index of
// keys with the byte offsets of their texts, the end-of-index line, then the texts.
//
// Source lines:
//   # ...               a comment
//   == .KEY Title       starts the text of a key; the title is shown in the window's frame
//   ---                 the page ends after the line before
//   anything else       a body line; [[...]] shows its characters bright
#pragma once

#include <string>

namespace hb {

struct BuildResult {
    bool ok = false;
    std::string file;   // the help file's bytes
    std::string error;  // "line N (.KEY): what is wrong"
};

BuildResult build_help_file(const std::string& utf8_source);

}  // namespace hb
