#include "analysis/alignment.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/counters.h"

namespace an {

namespace {

bool is_matched(std::uint64_t marks, int pos) { return (marks >> pos & 1u) != 0; }

void mark_run(std::uint64_t& marks, Text& text, int pos, int length) {
    for (int k = pos; k < pos + length; ++k) {
        marks |= std::uint64_t{1} << k;
        text[k] = ' ';
    }
}

// Moves the text from pos on `count` places to the right and fills the hole with fillers.
void insert_fillers(Text& text, int pos, int count) {
    const int len = text_len(text);
    count = std::min(count, TEXT_CAP - 1 - len);
    if (count <= 0 || pos > len) return;
    std::copy_backward(text.begin() + pos, text.begin() + len + 1, text.begin() + len + 1 + count);
    std::fill(text.begin() + pos, text.begin() + pos + count, FILLER_BYTE);
}

void pad_to(Text& text, int len) {
    const int own = text_len(text);
    insert_fillers(text, own, len - own);
}

}  // namespace

void an_reset_pair() {
    state.match_list = MatchList{};
    state.gap_table = GapTable{};
    state.matched_model = 0;
    state.matched_pupil = 0;
}

int an_run_length(int i, int j, const Text& model, const Text& pupil) {
    int n = 1;
    while (i + n < TEXT_CAP && j + n < TEXT_CAP) {
        const char m = model[i + n];
        if (m != pupil[j + n] || m == '\0' || is_matched(state.matched_model, i + n) ||
            is_matched(state.matched_pupil, j + n))
            break;
        ++n;
    }
    return n;
}

void an_find_longest_run(const Text& model, const Text& pupil) {
    Run& best = state.best_run;
    best = Run{};
    MatchList& list = state.match_list;
    if (list.used == 0) {
        list.entries[0] = {RUN_SENTINEL, static_cast<std::int16_t>(text_len(model)),
                           static_cast<std::int16_t>(text_len(pupil))};
        list.used = 1;
    }
    const int model_len = text_len(model);
    const int pupil_len = text_len(pupil);
    int model_from = 0;
    int pupil_from = 0;
    for (int k = 0; k < list.used; ++k) {
        const Run& next = list.entries[k];
        const int model_to = std::min<int>(next.model_pos, model_len);
        const int pupil_to = std::min<int>(next.pupil_pos, pupil_len);
        for (int i = model_from; i < model_to; ++i) {
            for (int j = pupil_from; j < pupil_to; ++j) {
                if (model[i] != pupil[j]) continue;
                const int n = an_run_length(i, j, model, pupil);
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
        model_from = next.model_pos + next.length;
        pupil_from = next.pupil_pos + next.length;
    }
    if (best.length > 0) an_insert_match();
}

void an_insert_match() {
    const Run& run = state.best_run;
    MatchList& list = state.match_list;
    if (run.length <= 0 || list.runs() >= MAX_RUNS || list.used == 0) return;
    int k = 0;
    while (k < list.used - 1 && list.entries[k].model_pos <= run.model_pos) ++k;
    std::copy_backward(list.entries.begin() + k, list.entries.begin() + list.used,
                       list.entries.begin() + list.used + 1);
    list.entries[k] = run;
    ++list.used;
}

void an_match_runs(Text& model, Text& pupil) {
    MatchList& list = state.match_list;
    do {
        an_find_longest_run(model, pupil);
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
    const int last = list.used - 1;  // the end entry
    for (int k = 0; k <= last; ++k) {
        Run& run = list.entries[k];
        if (run.pupil_pos < run.model_pos) {
            const int diff = run.model_pos - run.pupil_pos;
            insert_fillers(f, run.pupil_pos, diff);
            for (int later = k; later < last; ++later) list.entries[later].pupil_pos += diff;
        } else if (run.pupil_pos > run.model_pos) {
            const int diff = run.pupil_pos - run.model_pos;
            insert_fillers(e, run.model_pos, diff);
            for (int later = k; later < last; ++later) list.entries[later].model_pos += diff;
        } else if (k == last || list.entries[k + 1].model_pos >= NO_MATCH) {
            const int len = std::max(text_len(e), text_len(f));
            pad_to(e, len);
            pad_to(f, len);
        }
    }
    if (state.extra_groups_switch == 1) an_count_extra_letters(e, f);
}

void an_build_gaps(const Text& e, const Text& f) {
    GapTable& table = state.gap_table;
    table = GapTable{};
    const MatchList& list = state.match_list;
    if (list.runs() == 0) {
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
