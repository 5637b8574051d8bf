#include "analysis/alignment.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "analysis/counters.h"

namespace an {

namespace {

bool is_matched(std::uint64_t marks, int pos) { return (marks >> pos & 1u) != 0; }

// Takes a run out of the search, both in the mask and in the working text. Positions must stay
// below 64, the width of the mask, and the 1 is widened before the shift because an int has too
// few bits.
void mark_run(std::uint64_t& marks, Text& text, int pos, int length) {
    for (int k = pos; k < pos + length; ++k) {
        marks |= std::uint64_t{1} << k;
        text[k] = ' ';
    }
}

// A text and its length, kept up to date while fillers go in.
struct Padded {
    Text& text;
    int len;

    // Moves the text from pos on `count` places to the right and fills the hole with fillers.
    void insert_fillers(int pos, int count) {
        // One place stays reserved for the closing NUL, so a nearly full text gets fewer fillers
        // than asked for, or none.
        count = std::min(count, TEXT_CAP - 1 - len);
        if (count <= 0 || pos > len) return;
        // The range includes the NUL, and copying from the back keeps overlapping bytes intact.
        // With pos 1 and count 2, "abc" becomes "a", two fillers, "bc".
        std::copy_backward(text.begin() + pos, text.begin() + len + 1, text.begin() + len + 1 + count);
        std::fill(text.begin() + pos, text.begin() + pos + count, FILLER_BYTE);
        len += count;
    }
    // If the text is already that long, the count is zero or negative and nothing is inserted.
    void pad_to(int to) { insert_fillers(len, to - len); }
};

}  // namespace

// Needed before each new pair, as old mask bits would block positions of the new texts. best_run
// is left out because every search clears it first.
void an_reset_pair() {
    state.match_list = MatchList{};
    state.gap_table = GapTable{};
    state.matched_model = 0;
    state.matched_pupil = 0;
}

namespace {

// Model position i and pupil position j continue a common run: the same byte, no NUL, and
// neither position taken by a run found before.
bool continues(int i, int j, const Text& model, const Text& pupil) {
    if (i >= TEXT_CAP || j >= TEXT_CAP) return false;
    const char m = model[i];
    return m == pupil[j] && m != '\0' && !is_matched(state.matched_model, i) &&
           !is_matched(state.matched_pupil, j);
}

// How many positions from (i, j) on continue a run.
int continuation(int i, int j, const Text& model, const Text& pupil) {
    int n = 0;
    while (continues(i + n, j + n, model, pupil)) ++n;
    return n;
}

// Which positions of a pair agree (the same byte, neither taken by a run), built once before a
// search. Runs found later only ever lie between the stretch bounds, so within a stretch a run
// is walked on these bits up to the stretch's end.
struct RunTable {
    // Per model position, the pupil positions that agree with it, and those of them that start a
    // diagonal (the pair before them does not agree): only these can be the longest run.
    std::array<std::uint64_t, TEXT_CAP> agrees, starts;

    RunTable(const Text& model, const Text& pupil, int model_len, int pupil_len) {
        std::array<std::uint64_t, 256> where{};  // byte -> the free pupil positions holding it
        for (int j = 0; j < pupil_len; ++j)
            if (!is_matched(state.matched_pupil, j))
                where[static_cast<unsigned char>(pupil[j])] |= std::uint64_t{1} << j;
        for (int i = 0; i < model_len; ++i) {
            agrees[i] = is_matched(state.matched_model, i) ? 0 : where[static_cast<unsigned char>(model[i])];
            starts[i] = i == 0 ? agrees[0] : agrees[i] & ~(agrees[i - 1] << 1);
        }
    }
    // Length of the run from (i, j), which agree, walked no further than `limit` positions.
    int run_length(int i, int j, int limit) const {
        int n = 1;
        while (n < limit && (agrees[i + n] >> (j + n) & 1) != 0) ++n;
        return n;
    }
};

std::uint64_t bits_below(int pos) { return pos >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << pos) - 1; }

// an_find_longest_run on texts of known length (marking a run changes no length).
void find_longest_run(const RunTable& table, int model_len, int pupil_len) {
    Run& best = state.best_run;
    best = Run{};
    MatchList& list = state.match_list;
    if (list.used == 0) {
        list.entries[0] = {RUN_SENTINEL, static_cast<std::int16_t>(model_len),
                           static_cast<std::int16_t>(pupil_len)};
        list.used = 1;
    }
    int model_from = 0;
    int pupil_from = 0;
    for (int k = 0; k < list.used; ++k) {
        const Run& next = list.entries[k];
        const int model_to = std::min<int>(next.model_pos, model_len);
        const int pupil_to = std::min<int>(next.pupil_pos, pupil_len);
        if (pupil_to > pupil_from) {
            const std::uint64_t in_stretch = bits_below(pupil_to) & ~bits_below(pupil_from);
            const std::uint64_t first_column = std::uint64_t{1} << pupil_from;
            // Inside a stretch a pair whose predecessor agrees has a run one shorter than the
            // predecessor's, found earlier in the same order: it can never be taken.
            for (int i = model_from; i < model_to; ++i) {
                std::uint64_t candidates =
                    (i == model_from ? table.agrees[i] : table.starts[i] | (table.agrees[i] & first_column)) &
                    in_stretch;
                for (; candidates != 0; candidates &= candidates - 1) {
                    const int j = std::countr_zero(candidates);
                    const int limit = std::min(model_to - i, pupil_to - j);
                    if (limit < best.length) continue;
                    const int n = table.run_length(i, j, limit);
                    bool take = n > best.length;
                    if (n == best.length) {
                        const int distance = std::abs(i - j);
                        const int best_distance = std::abs(best.model_pos - best.pupil_pos);
                        take = distance < best_distance || (distance == best_distance && i < j);
                    }
                    if (take)
                        best = {static_cast<std::int16_t>(n), static_cast<std::int16_t>(i),
                                static_cast<std::int16_t>(j)};
                }
            }
        }
        model_from = next.model_pos + next.length;
        pupil_from = next.pupil_pos + next.length;
    }
    if (best.length > 0) an_insert_match();
}

}  // namespace

// Counts the pair (i, j) itself without comparing it, so the caller must know that it matches.
int an_run_length(int i, int j, const Text& model, const Text& pupil) {
    return 1 + continuation(i + 1, j + 1, model, pupil);
}

void an_find_longest_run(const Text& model, const Text& pupil) {
    const int model_len = text_len(model);
    const int pupil_len = text_len(pupil);
    find_longest_run(RunTable(model, pupil, model_len, pupil_len), model_len, pupil_len);
}

void an_insert_match() {
    const Run& run = state.best_run;
    MatchList& list = state.match_list;
    if (run.length <= 0 || list.runs() >= MAX_RUNS || list.used == 0) return;
    // Finds the place by model position and stops at the end entry, so that a run never lands
    // behind it.
    int k = 0;
    while (k < list.used - 1 && list.entries[k].model_pos <= run.model_pos) ++k;
    std::copy_backward(list.entries.begin() + k, list.entries.begin() + list.used,
                       list.entries.begin() + list.used + 1);
    list.entries[k] = run;
    ++list.used;
}

void an_match_runs(Text& model, Text& pupil) {
    MatchList& list = state.match_list;
    const int model_len = text_len(model);
    const int pupil_len = text_len(pupil);
    const RunTable table(model, pupil, model_len, pupil_len);
    do {
        find_longest_run(table, model_len, pupil_len);
        const Run& run = state.best_run;
        if (run.length == 0) break;
        mark_run(state.matched_model, model, run.model_pos, run.length);
        mark_run(state.matched_pupil, pupil, run.pupil_pos, run.length);
    } while (list.runs() < MAX_RUNS);
    Run& end = list.entries[list.used - 1];
    end.model_pos = NO_MATCH;
    end.pupil_pos = NO_MATCH;
}

void an_align_fillers(Text& e, Text& f) {
    MatchList& list = state.match_list;
    Padded model{e, text_len(e)};
    Padded pupil{f, text_len(f)};
    const int last = list.used - 1;  // the end entry
    for (int k = 0; k <= last; ++k) {
        Run& run = list.entries[k];
        // The side where the run starts earlier gets the fillers. Model 3 and pupil 1 give two
        // fillers at pupil position 1, and this run and the later ones move by 2, so that both now
        // start at 3.
        if (run.pupil_pos < run.model_pos) {
            const int diff = run.model_pos - run.pupil_pos;
            pupil.insert_fillers(run.pupil_pos, diff);
            for (int later = k; later < last; ++later) list.entries[later].pupil_pos += diff;
        } else if (run.pupil_pos > run.model_pos) {
            const int diff = run.pupil_pos - run.model_pos;
            model.insert_fillers(run.model_pos, diff);
            for (int later = k; later < last; ++later) list.entries[later].model_pos += diff;
        } else if (k == last || list.entries[k + 1].model_pos >= NO_MATCH) {
            // The end entry also comes here, its positions being equal, so both texts finish at
            // the same length.
            const int len = std::max(model.len, pupil.len);
            model.pad_to(len);
            pupil.pad_to(len);
        }
    }
    if (state.extra_groups_switch == 1) an_count_extra_letters(e, f);
}

void an_build_gaps(const Text& e, const Text& f) {
    GapTable& table = state.gap_table;
    table = GapTable{};
    const MatchList& list = state.match_list;
    if (list.runs() == 0) {
        // Without a run the whole pair is one gap of length NO_MATCH, which an_gap_sum then
        // returns.
        table.gaps[0] = {0, NO_MATCH};
        table.used = 1;
        return;
    }
    const int aligned_len = std::max(text_len(e), text_len(f));
    auto add_gap = [&](int start, int end) {
        if (end > start && table.used < MAX_GAPS)
            table.gaps[table.used++] = {static_cast<std::int16_t>(start),
                                        static_cast<std::int16_t>(end - start)};
    };
    int pos = 0;
    for (int k = 0; k < list.runs(); ++k) {
        // The model position serves for both texts, as the fillers have made the two equal. Runs
        // at 2 (length 3) and 7 (length 1) in 9 places give gaps of 2 at 0, 2 at 5 and 1 at 8, in
        // sum 5.
        const Run& run = list.entries[k];
        add_gap(pos, run.model_pos);
        pos = run.model_pos + run.length;
    }
    add_gap(pos, aligned_len);
}

int an_gap_sum() {
    int sum = 0;
    for (int g = 0; g < state.gap_table.used; ++g) sum += state.gap_table.gaps[g].length;
    return sum;
}

void an_align_pass(Text a, Text b, bool keep_proxies, Text& e, Text& f) {
    an_reset_pair();
    e = a;
    f = b;
    // Marked positions turn into blanks, so real blanks get another byte first and can still match
    // as text. e and f were copied before this and keep their blanks unless keep_proxies is set.
    an_replace_char(a, ' ', BLANK_PROXY);
    an_replace_char(b, ' ', BLANK_PROXY);
    if (keep_proxies) {
        e = a;
        f = b;
    }
    an_match_runs(a, b);
    an_align_fillers(e, f);
    an_build_gaps(e, f);
}

}  // namespace an
