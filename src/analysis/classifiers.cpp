#include "analysis/classifiers.h"

#include <string_view>

#include "analysis/alignment.h"
#include "analysis/state.h"
#include "analysis/subgroup_rules.h"

namespace an {

namespace {

constexpr std::string_view vowels = "aeiou";
constexpr std::string_view vowels_and_umlauts = "aeiouäöü";
constexpr std::string_view consonants = "bcdfghjklmnpqrstvwxyzß";
constexpr std::string_view letters_of_false_double = "aeiouäöübcdfghjklmnpqrstvwxyzß";

// An aligned text with the reads the classifiers make: outside the text there is no letter.
class View {
public:
    explicit View(const Text& text) : text_(text), len_(text_len(text)) {}
    int len() const { return len_; }
    char at(int pos) const { return pos >= 0 && pos < len_ ? text_[pos] : '\0'; }
    // Position of the next character after pos that is no filler (the NUL at the end counts).
    int next_letter(int pos) const {
        int k = pos + 1;
        while (k < len_ && text_[k] == FILLER_BYTE) ++k;
        return k;
    }
    // Position of the previous character before pos that is no filler, or -1.
    int prev_letter(int pos) const {
        int k = pos - 1;
        while (k >= 0 && text_[k] == FILLER_BYTE) --k;
        return k;
    }

private:
    const Text& text_;
    int len_;
};

// A pattern letter; the end of a pattern matches nothing.
bool is(char c, char pattern_letter) { return pattern_letter != '\0' && c == pattern_letter; }

bool in(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

template <class Fn>
void for_each_gap_position(int aligned_len, Fn&& fn) {
    for_each_gap(aligned_len, [&](int start, int end) {
        for (int i = start; i < end; ++i) fn(i);
    });
}

// Positions where `doubler` doubles its letter (the next or previous non-filler is the same
// letter) and `other` has that letter at the position or beside it.
int count_doubling(const Text& doubler_text, const Text& other_text, std::string_view letters) {
    const View doubler(doubler_text);
    const View other(other_text);
    int count = 0;
    for_each_gap_position(doubler.len(), [&](int i) {
        const char letter = doubler.at(i);
        if (!in(letters, letter)) return;
        const int next = doubler.next_letter(i);
        const int prev = doubler.prev_letter(i);
        const bool doubled = doubler.at(next) == letter || doubler.at(prev) == letter;
        const bool present =
            other.at(i) == letter || other.at(next) == letter || other.at(prev) == letter;
        if (doubled && present) ++count;
    });
    return count;
}

// Reports each subgroup count as it comes and then the main group with their sum (no sum
// group while the trainer collects hints).
class GroupReport {
public:
    GroupReport(Recorder& rec, int main_group) : rec_(rec), main_group_(main_group) {}
    void subgroup(int code, int count) {
        if (count <= 0) return;
        rec_.FEHLER(static_cast<error_kind>(code), static_cast<std::int16_t>(count), state.record_mode);
        sum_ += count;
    }
    void finish() {
        if (sum_ > 0 && state.record_mode != 2)
            rec_.FEHLER(static_cast<error_kind>(main_group_), static_cast<std::int16_t>(sum_),
                        state.record_mode);
    }

private:
    Recorder& rec_;
    int main_group_;
    int sum_ = 0;
};

int count_rule(const SubgroupRule& rule, const Text& model, const Text& pupil) {
    switch (rule.counter) {
    case Counter::letter:
        return an_count_letter_subst(model, pupil, rule.a[0], rule.b[0]);
    case Counter::pattern_model_first:
        return an_count_pattern_subst(model, pupil, rule.a, rule.b, rule.type);
    case Counter::pattern_pupil_first:
        return an_count_pattern_subst(pupil, model, rule.a, rule.b, rule.type);
    }
    return 0;
}

void classify_by_rules(int main_group, const Text& model, const Text& pupil, Recorder& rec) {
    GroupReport report(rec, main_group);
    for (const SubgroupRule& rule : subgroup_rules())
        if (rule.code / 10 == main_group) report.subgroup(rule.code, count_rule(rule, model, pupil));
    report.finish();
}

}  // namespace

int an_count_vowel_h(const Text& first_text, const Text& second_text) {
    const View first(first_text);
    const View second(second_text);
    int count = 0;
    for_each_gap_position(first.len(), [&](int i) {
        if (i > 0 && first.at(i) == 'h' && second.at(i) != 'h' &&
            in(vowels_and_umlauts, first.at(first.prev_letter(i))))
            ++count;
    });
    return count;
}

int an_count_letter_subst(const Text& model, const Text& pupil, char p, char m) {
    int count = 0;
    for_each_gap(text_len(model), [&](int start, int end) {
        int unused = start;  // the pupil's letters before this one are paired already
        for (int i = start; i < end; ++i) {
            if (model[i] != m) continue;
            for (int j = unused; j < end; ++j) {
                if (pupil[j] == p) {
                    ++count;
                    unused = j + 1;
                    break;
                }
            }
        }
    });
    return count;
}

int an_count_pattern_subst(const Text& s1_text, const Text& s2_text, const char* a_pattern,
                           const char* b_pattern, int type) {
    const View s1(s1_text);
    const View s2(s2_text);
    const std::string_view pa(a_pattern);
    const std::string_view pb(b_pattern);
    const char a0 = pa.size() > 0 ? pa[0] : '\0', a1 = pa.size() > 1 ? pa[1] : '\0';
    const char b0 = pb.size() > 0 ? pb[0] : '\0', b1 = pb.size() > 1 ? pb[1] : '\0';
    const char b2 = pb.size() > 2 ? pb[2] : '\0';

    int count = 0;
    for_each_gap(s1.len(), [&](int start, int end) {
        // Occurrences of a in s2 within the gap, paired with every occurrence of b in s1.
        auto count_in_s2 = [&](auto&& matches) {
            for (int j = start; j < end; ++j)
                if (matches(j)) ++count;
        };
        auto a_pair_at = [&](int j) { return is(s2.at(j), a0) && is(s2.at(j + 1), a1); };
        if (type == 8) {
            const int e = end - 1;
            if (is(s1.at(e + 1), b0) && is(s1.at(s1.next_letter(e + 1)), b1) && is(s2.at(e), a0) &&
                is(s2.at(e + 1), a1))
                ++count;
            return;
        }
        for (int i = start; i < end; ++i) {
            const char c = s1.at(i);
            switch (type) {
            case 1:
                if (is(c, b0) && is(s1.at(i + 1), b1)) count_in_s2(a_pair_at);
                break;
            case 2:
                if (is(c, b1) && is(s1.at(s1.prev_letter(i)), b0))
                    count_in_s2([&](int j) {
                        return is(s2.at(j), a1) && is(s2.at(s2.prev_letter(j)), a0);
                    });
                break;
            case 3:
                if (is(c, b0) && is(s1.at(s1.next_letter(i)), b1))
                    count_in_s2([&](int j) {
                        return is(s2.at(j), a0) && is(s2.at(s2.next_letter(j)), a1);
                    });
                break;
            case 4:
                if (is(c, b0)) count_in_s2(a_pair_at);
                break;
            case 5:
                if (is(c, b1) && is(s1.at(s1.prev_letter(i)), b0) && is(s2.at(s2.prev_letter(i)), a0))
                    ++count;
                break;
            case 6:
                if (is(c, b0) && is(s1.at(s1.next_letter(i)), b1) && is(s2.at(s2.next_letter(i)), a0))
                    ++count;
                break;
            case 7:
                if (is(c, b0) && is(s1.at(i + 1), b1) && is(s1.at(i + 2), b2))
                    count_in_s2([&](int j) { return is(s2.at(j), a0); });
                break;
            default:
                break;
            }
        }
    });
    return count;
}

void an_classify_h(const Text& model, const Text& pupil, Recorder& rec) {
    GroupReport report(rec, 3);
    report.subgroup(31, an_count_vowel_h(pupil, model));
    report.subgroup(32, an_count_vowel_h(model, pupil));
    report.finish();
}

void an_classify_missing_double(const Text& model, const Text& pupil, Recorder& rec) {
    GroupReport report(rec, 4);
    report.subgroup(41, count_doubling(model, pupil, vowels));
    report.subgroup(42, count_doubling(model, pupil, consonants));
    report.finish();
}

void an_classify_false_double(const Text& model, const Text& pupil, Recorder& rec) {
    const int count = count_doubling(pupil, model, letters_of_false_double);
    if (count > 0) rec.FEHLER(11, static_cast<std::int16_t>(count), state.record_mode);
}

void an_classify_d_t(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(5, m, p, rec); }
void an_classify_s(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(6, m, p, rec); }
void an_classify_ie(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(7, m, p, rec); }
void an_classify_e_ae(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(8, m, p, rec); }
void an_classify_f_v(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(9, m, p, rec); }
void an_classify_k(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(10, m, p, rec); }
void an_classify_tz(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(12, m, p, rec); }
void an_classify_g(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(13, m, p, rec); }
void an_classify_b_p(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(14, m, p, rec); }
void an_classify_ts(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(15, m, p, rec); }
void an_classify_qu(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(16, m, p, rec); }
void an_classify_ch(const Text& m, const Text& p, Recorder& rec) { classify_by_rules(17, m, p, rec); }

}  // namespace an
