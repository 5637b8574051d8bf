// The rules of the trainer's shipped word lists and their information texts, apart from the
// tool that writes them, so that the tests can hand it small sources.
//
// A list source (UTF-8) holds one word a line; '_' marks the boundary of two parts and '~' an
// inner blank. Lines starting with '#' are comments, except "# Gruppe: NAME", which says what
// every word up to the next group heading shows (see the group table in the source). A list
// that marks parts at all marks spoken syllables: each part of each of its words holds one
// syllable, and its first word has a mark (the trainer looks only there for parts).
#pragma once

#include <string>
#include <string_view>

namespace wl {

struct BuildResult {
    bool ok = false;
    std::string bytes;  // the file as the trainer reads it
    std::string error;  // "line N: what is wrong"
};

// NAME.#WX: code page 437, every byte complemented except the CR LF line ends.
BuildResult build_word_list(const std::string& utf8_source);
// NAME.INF: code page 437 with CR LF.
BuildResult build_info_text(const std::string& utf8_source);

// The spoken syllables of one part (code page 437, no marks): its vowel groups, where two
// vowels that make one sound (ei, ie, au, aa ...) count once and the u of qu not at all.
int syllables_of(std::string_view part);

}  // namespace wl
