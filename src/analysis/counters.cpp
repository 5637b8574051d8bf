/*
 * Compares an aligned pair position by position and keeps the counts in state, where
 * an_classify_pair later picks them up. Case and blank counts look only at the gaps and need a
 * filled gap_table; the extra-letter and word-edge counts walk the whole texts. Case errors must
 * be counted before the texts are folded, and word splits need real blanks instead of proxies.
 * Over-sign marks are stripped from the pupil text before any alignment.
 */
#include "analysis/counters.h"

#include <algorithm>

#include "analysis/alignment.h"

namespace an {

namespace {

// Capitals and their small letters: A-Z and Ä Ö Ü.
bool is_capital(char c) { return (c >= 'A' && c <= 'Z') || c == '\x8E' || c == '\x99' || c == '\x9A'; }

// Folds a one-letter text, so that a single letter follows the same mapping as whole texts.
char small_of(char c) {
    char text[2] = {c, '\0'};
    an_fold_case(text);
    return text[0];
}

// The gap made when there is no run carries the length NO_MATCH and is looked for in the first
// entry.
bool has_common_run() { return state.gap_table.gaps[0].length != NO_MATCH; }

std::int16_t as_count(int n) { return static_cast<std::int16_t>(std::max(n, 0)); }

}  // namespace

int an_count_case_mismatch(const Text& first, const Text& second, CaseRule rule) {
    int count = 0;
    if (!has_common_run()) {
        // Only a capital against its own small letter: the texts share no run at all.
        const int len = text_len(first);
        for (int i = 0; i < len; ++i)
            if (is_capital(first[i]) && second[i] == small_of(first[i])) ++count;
        return count;
    }
    for_each_gap(text_len(first), [&](int start, int end) {
        for (int i = start; i < end; ++i) {
            if (!is_capital(first[i]) || second[i] == first[i]) continue;
            // B against D counts only under any_difference; B against d or against a filler counts
            // under both rules.
            if (rule == CaseRule::any_difference || !is_capital(second[i])) ++count;
        }
    });
    return count;
}

void an_count_case_errors(const Text& model, const Text& pupil, CaseRule rule) {
    state.case_counts = {as_count(an_count_case_mismatch(model, pupil, rule)),
                         as_count(an_count_case_mismatch(pupil, model, rule))};
}

int an_count_blank_mismatch(const Text& first, const Text& second) {
    int count = 0;
    for_each_gap(std::max(text_len(first), text_len(second)), [&](int start, int end) {
        for (int i = start; i < end; ++i)
            if (first[i] == ' ' && second[i] != ' ') ++count;
    });
    return count;
}

void an_count_word_splits(const Text& model, const Text& pupil) {
    state.split_counts = {as_count(an_count_blank_mismatch(pupil, model)),
                          as_count(an_count_blank_mismatch(model, pupil))};
}

namespace {

// an_check_word_edge on texts of known length.
void check_word_edge(const Text& model, const Text& pupil, int type, int len, int pupil_len) {
    Text m = model;
    Text p = pupil;
    if (type == 2) {
        // Turns word starts into word ends, so the loop below serves both types. Only the copies
        // are reversed.
        std::reverse(m.begin(), m.begin() + len);
        std::reverse(p.begin(), p.begin() + pupil_len);
    }
    // Where the pupil text is shorter, blanks stand in for its missing characters.
    std::fill(p.begin() + std::min(pupil_len, len), p.begin() + len, ' ');

    int count = 0;
    int part_start = 0;
    // Runs one step past the text so that the last word is closed without a blank behind it.
    for (int pos = 0; pos <= len; ++pos) {
        if (pos < len && m[pos] != ' ') continue;
        const int part_len = pos - part_start;
        // Goes back from the word end over at most half the word and stops at the first equal
        // character. For "hunde" against "hunta" it counts positions 4 and 3, giving 2; against
        // "hunda" it gives 1. Words of one letter are never checked.
        for (int k = part_len - 1; k >= part_len - part_len / 2; --k) {
            if (m[part_start + k] == p[part_start + k]) break;
            ++count;
        }
        part_start = pos + 1;
    }
    state.extra_counts[type == 1 ? 2 : 3] += static_cast<std::int16_t>(count);
}

}  // namespace

void an_count_extra_letters(const Text& model, const Text& pupil) {
    // Needed because check_word_edge adds to its counts.
    state.extra_counts = {};
    const int len = text_len(model);
    const int pupil_len = text_len(pupil);
    for (int i = 0; i < len; ++i) {
        const char m = model[i];
        const char p = pupil[i];
        // A filler against a blank is left out here, since that is a word split and no extra
        // letter.
        if (m == FILLER_BYTE && p != BLANK_PROXY && p != ' ') ++state.extra_counts[0];
        if (p == FILLER_BYTE && m != BLANK_PROXY && m != ' ') ++state.extra_counts[1];
    }
    check_word_edge(model, pupil, 1, len, pupil_len);
    check_word_edge(model, pupil, 2, len, pupil_len);
}

void an_check_word_edge(const Text& model, const Text& pupil, int type) {
    check_word_edge(model, pupil, type, text_len(model), text_len(pupil));
}

int an_strip_over_signs(std::span<char> pupil) {
    int len = text_len(pupil);
    int marks = 0;
    while (len > 0 && pupil[len - 1] == OVER_SIGN_MARK) {
        pupil[--len] = '\0';
        ++marks;
    }
    return marks;
}

}  // namespace an
