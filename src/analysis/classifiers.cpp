/*
 * Counts, for the main groups 3 to 17, how often the pupil's letters differ from the model's in
 * one particular way, and passes the counts to the recorder. Both texts must be aligned and
 * gap_table filled first, since every View and every counter reads that shared table. Most groups
 * walk a list of rules: count_rule drops a rule early through may_count or hands it to the letter
 * or pattern counter. Groups 3, 4 and 11 have counters of their own. GroupReport sends the
 * subgroup counts as they come and their sum last.
 */
#include "analysis/classifiers.h"

#include <bitset>
#include <string_view>

#include "analysis/alignment.h"
#include "analysis/state.h"
#include "analysis/subgroup_rules.h"

namespace an {

namespace {

constexpr std::string_view vowels = "aeiou";
// The sets are searched byte by byte, so an umlaut or ß matches only where the compiled literal
// holds it as the one byte the texts use.
constexpr std::string_view vowels_and_umlauts = "aeiouäöü";
constexpr std::string_view consonants = "bcdfghjklmnpqrstvwxyzß";
constexpr std::string_view letters_of_false_double = "aeiouäöübcdfghjklmnpqrstvwxyzß";

template <class Fn>
void for_each_gap_position(int aligned_len, Fn&& fn) {
    for_each_gap(aligned_len, [&](int start, int end) {
        for (int i = start; i < end; ++i) fn(i);
    });
}

// An aligned text with the reads the classifiers make: outside the text there is no letter.
class View {
public:
    explicit View(const Text& text) : text_(text), len_(text_len(text)) {
        // Reads gap_table as it stands now, so a View must be built after an_build_gaps and
        // dropped before the next alignment pass. The gaps are cut to len_, before the closing
        // NUL, so in_gaps('\0') is false.
        for_each_gap_position(len_, [&](int i) { gap_letters_.set(static_cast<unsigned char>(text_[i])); });
    }
    const Text& text() const { return text_; }
    // The letter stands somewhere in a gap of this text.
    bool in_gaps(char c) const { return gap_letters_.test(static_cast<unsigned char>(c)); }
    int len() const { return len_; }
    // Callers rely on the range check: they pass the -1 of prev_letter, the len_ of next_letter
    // and positions such as i + 2 past the end. The NUL returned then fails both is() and in().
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
    // Held by reference, so the text must outlive the View and stay unchanged while it is used.
    const Text& text_;
    int len_;
    std::bitset<256> gap_letters_;
};

// A pattern letter; the end of a pattern matches nothing.
bool is(char c, char pattern_letter) { return pattern_letter != '\0' && c == pattern_letter; }

bool in(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

// Positions where `doubler` doubles its letter (the next or previous non-filler is the same
// letter) and `other` has that letter at the position or beside it.
int count_doubling(const View& doubler, const View& other, std::string_view letters) {
    int count = 0;
    for_each_gap_position(doubler.len(), [&](int i) {
        const char letter = doubler.at(i);
        if (!in(letters, letter)) return;
        // Both neighbours are found in the doubler, past its fillers, and the same positions are
        // then read in the other text. With doubler "kommen", other "kom?en" (? a filler) and a
        // gap at 3 only, the m at 3 has an m at 2 and the other text has one at 2 as well, so the
        // count is 1.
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
    // Must be called after the last subgroup. Subgroup counts of 2 and 1 give a main group count
    // of 3; when all were 0 nothing is sent.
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

// The vowel is looked for past fillers and may itself lie in a run. With first "fahren", second
// "fa?ren" (? a filler) and a gap at 2, the h there follows an a, so the count is 1.
int count_vowel_h(const View& first, const View& second) {
    int count = 0;
    for_each_gap_position(first.len(), [&](int i) {
        if (i > 0 && first.at(i) == 'h' && second.at(i) != 'h' &&
            in(vowels_and_umlauts, first.at(first.prev_letter(i))))
            ++count;
    });
    return count;
}

int count_letter_subst(const View& model_view, const View& pupil_view, char p, char m) {
    const Text& model = model_view.text();
    const Text& pupil = pupil_view.text();
    int count = 0;
    for_each_gap(model_view.len(), [&](int start, int end) {
        int unused = start;  // the pupil's letters before this one are paired already
        for (int i = start; i < end; ++i) {
            if (model[i] != m) continue;
            for (int j = unused; j < end; ++j) {
                if (pupil[j] == p) {
                    ++count;
                    // Each pupil letter is used at most once and pairs never cross. For d against
                    // t, a gap with model "dd" and pupil "t?" counts 1, because the second d
                    // starts its search behind the t. A model letter that finds no partner leaves
                    // unused where it was.
                    unused = j + 1;
                    break;
                }
            }
        }
    });
    return count;
}

// Types 1 to 4 and 7 look for the two patterns independently within a gap, types 5 and 6 tie them
// to one position, and type 8 tests the right edge of the gap. A pattern shorter than its type
// needs counts nothing, since its missing letters become NUL and is() refuses that.
int count_pattern_subst(const View& s1, const View& s2, std::string_view pa, std::string_view pb,
                        int type) {
    const char a0 = pa.size() > 0 ? pa[0] : '\0', a1 = pa.size() > 1 ? pa[1] : '\0';
    const char b0 = pb.size() > 0 ? pb[0] : '\0', b1 = pb.size() > 1 ? pb[1] : '\0';
    const char b2 = pb.size() > 2 ? pb[2] : '\0';
    int count = 0;
    for_each_gap(s1.len(), [&](int start, int end) {
        // Occurrences of a in s2 within the gap, paired with every occurrence of b in s1.
        auto count_in_s2 = [&](auto&& matches) {
            // Runs again for each b found in s1, so the result is a product: two b and three a in
            // one gap count 6.
            for (int j = start; j < end; ++j)
                if (matches(j)) ++count;
        };
        // Only the first letter has to stand in the gap; the second may be the character just
        // after it. A filler between the two breaks the pair.
        auto a_pair_at = [&](int j) { return is(s2.at(j), a0) && is(s2.at(j + 1), a1); };
        // Counts at most once per gap: a0 ends the gap in s2 with a1 right behind it, while b
        // begins in s1 at the first position after the gap.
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
            // Anchored at the second letter, so the first may lie before the gap with fillers
            // between. Type 3 is the mirror image: its first letter stands in the gap and its
            // second may lie behind it.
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
            // Here a0 must be the letter before position i in s2 itself. With b "ck", a "c", s1
            // "ack", s2 "ac?" and a gap at 2, the k follows a c and s2 also has a c before 2, so
            // the count is 1. Type 6 does the same with the following letters.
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

// A rule can count only where the letter it looks for in each text stands in a gap of that
// text (none to look for: '\0'); most rules are ruled out by this without walking the gaps.
bool may_count(const SubgroupRule& rule, const View& model, const View& pupil) {
    if (rule.counter == Counter::letter) return model.in_gaps(rule.b[0]) && pupil.in_gaps(rule.a[0]);
    const View& s1 = rule.counter == Counter::pattern_model_first ? model : pupil;
    const View& s2 = rule.counter == Counter::pattern_model_first ? pupil : model;
    auto letter = [](std::string_view pattern, std::size_t k) {
        return k < pattern.size() ? pattern[k] : '\0';
    };
    // Each case may demand only letters that the counter of that type needs inside the gap; one
    // demand too many would silently lose matches. A new type without a case here falls to the
    // default, which only costs the walk.
    switch (rule.type) {
    case 1: case 3: case 4: case 7:
        return s1.in_gaps(letter(rule.b, 0)) && s2.in_gaps(letter(rule.a, 0));
    case 2:
        return s1.in_gaps(letter(rule.b, 1)) && s2.in_gaps(letter(rule.a, 1));
    // Types 5 and 6 read a0 beside the position, possibly in a run, so nothing can be asked of the
    // gaps of s2.
    case 5:
        return s1.in_gaps(letter(rule.b, 1));
    case 6:
        return s1.in_gaps(letter(rule.b, 0));
    default:  // 8 looks beyond the gap
        return true;
    }
}

int count_rule(const SubgroupRule& rule, const View& model, const View& pupil) {
    if (!may_count(rule, model, pupil)) return 0;
    switch (rule.counter) {
    case Counter::letter:
        return count_letter_subst(model, pupil, rule.a[0], rule.b[0]);
    // Pattern b is looked for in the text passed first, so the order of the two texts decides
    // whose spelling holds b and whose holds a.
    case Counter::pattern_model_first:
        return count_pattern_subst(model, pupil, rule.a, rule.b, rule.type);
    case Counter::pattern_pupil_first:
        return count_pattern_subst(pupil, model, rule.a, rule.b, rule.type);
    }
    return 0;
}

void classify_by_rules(int main_group, const View& model, const View& pupil, Recorder& rec) {
    GroupReport report(rec, main_group);
    for (const SubgroupRule& rule : subgroup_rules(main_group))
        report.subgroup(rule.code, count_rule(rule, model, pupil));
    report.finish();
}

}  // namespace

int an_count_vowel_h(const Text& first, const Text& second) {
    return count_vowel_h(View(first), View(second));
}

int an_count_letter_subst(const Text& model, const Text& pupil, char p, char m) {
    return count_letter_subst(View(model), View(pupil), p, m);
}

int an_count_pattern_subst(const Text& s1, const Text& s2, std::string_view a, std::string_view b,
                           int type) {
    return count_pattern_subst(View(s1), View(s2), a, b, type);
}

namespace {

void classify_h(const View& model, const View& pupil, Recorder& rec) {
    GroupReport report(rec, 3);
    report.subgroup(31, count_vowel_h(pupil, model));
    report.subgroup(32, count_vowel_h(model, pupil));
    report.finish();
}

void classify_missing_double(const View& model, const View& pupil, Recorder& rec) {
    GroupReport report(rec, 4);
    // The two sets share no letter, so no position enters the sum twice. A doubled umlaut is in
    // neither set and counts only in group 11, when the pupil doubles it.
    report.subgroup(41, count_doubling(model, pupil, vowels));
    report.subgroup(42, count_doubling(model, pupil, consonants));
    report.finish();
}

void classify_false_double(const View& model, const View& pupil, Recorder& rec) {
    const int count = count_doubling(pupil, model, letters_of_false_double);
    // There are no subgroups to add up, so this count is sent in record_mode 2 as well.
    if (count > 0) rec.FEHLER(11, static_cast<std::int16_t>(count), state.record_mode);
}

template <int main_group>
void classify_group(const View& model, const View& pupil, Recorder& rec) {
    classify_by_rules(main_group, model, pupil, rec);
}

using Classifier = void (*)(const View&, const View&, Recorder&);

// Main groups 3 to 17 in order.
constexpr Classifier classifiers[] = {
    classify_h,          classify_missing_double, classify_group<5>,  classify_group<6>,
    classify_group<7>,   classify_group<8>,       classify_group<9>,  classify_group<10>,
    classify_false_double, classify_group<12>,    classify_group<13>, classify_group<14>,
    classify_group<15>,  classify_group<16>,      classify_group<17>,
};

void run(int main_group, const Text& model, const Text& pupil, Recorder& rec) {
    // The table begins with group 3 and the index is not checked, so main_group must be 3 to 17.
    // The temporary Views last until the classifier returns.
    classifiers[main_group - 3](View(model), View(pupil), rec);
}

}  // namespace

void an_classify_letter_groups(const Text& model, const Text& pupil, Recorder& rec) {
    // The classifiers only read the Views, so one pair serves them all and the gap letters are
    // collected once per text.
    const View m(model);
    const View p(pupil);
    for (Classifier classify : classifiers) classify(m, p, rec);
}

// Each of these single-group calls builds two new Views; to run all groups on one pair,
// an_classify_letter_groups saves that repeated work.
void an_classify_h(const Text& m, const Text& p, Recorder& rec) { run(3, m, p, rec); }
void an_classify_missing_double(const Text& m, const Text& p, Recorder& rec) { run(4, m, p, rec); }
void an_classify_d_t(const Text& m, const Text& p, Recorder& rec) { run(5, m, p, rec); }
void an_classify_s(const Text& m, const Text& p, Recorder& rec) { run(6, m, p, rec); }
void an_classify_ie(const Text& m, const Text& p, Recorder& rec) { run(7, m, p, rec); }
void an_classify_e_ae(const Text& m, const Text& p, Recorder& rec) { run(8, m, p, rec); }
void an_classify_f_v(const Text& m, const Text& p, Recorder& rec) { run(9, m, p, rec); }
void an_classify_k(const Text& m, const Text& p, Recorder& rec) { run(10, m, p, rec); }
void an_classify_false_double(const Text& m, const Text& p, Recorder& rec) { run(11, m, p, rec); }
void an_classify_tz(const Text& m, const Text& p, Recorder& rec) { run(12, m, p, rec); }
void an_classify_g(const Text& m, const Text& p, Recorder& rec) { run(13, m, p, rec); }
void an_classify_b_p(const Text& m, const Text& p, Recorder& rec) { run(14, m, p, rec); }
void an_classify_ts(const Text& m, const Text& p, Recorder& rec) { run(15, m, p, rec); }
void an_classify_qu(const Text& m, const Text& p, Recorder& rec) { run(16, m, p, rec); }
void an_classify_ch(const Text& m, const Text& p, Recorder& rec) { run(17, m, p, rec); }

}  // namespace an
