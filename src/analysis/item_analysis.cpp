#include "analysis/item_analysis.h"

#include "analysis/alignment.h"
#include "analysis/classify.h"
#include "analysis/counters.h"
#include "analysis/state.h"

namespace an {

PreparedItem an_prepare_item(std::span<char> model, std::span<char> pupil) {
    PreparedItem item;
    an_collapse_blanks(pupil);
    item.model = make_text(text_view(model));
    an_replace_char(item.model, INNER_BLANK, ' ');
    an_collapse_blanks(model);
    item.pupil = make_text(text_view(pupil));
    item.over_sign_marks = static_cast<std::int16_t>(an_strip_over_signs(item.pupil));
    return item;
}

ItemResult an_analyse_item(std::span<char> model, std::span<char> pupil, Recorder& rec) {
    an_reset_pair();
    const std::int16_t mode = state.record_mode;
    if (text_len(pupil) == 0) {
        rec.FEHLER(192, 1, mode);
        rec.FEHLER(19, 1, mode);
        return {.wrongly_written = true};
    }
    const PreparedItem item = an_prepare_item(model, pupil);
    ItemResult result{.over_sign_marks = item.over_sign_marks};
    // Over-sign errors alone do not make the item wrongly written.
    if (text_view(item.model) == text_view(item.pupil)) return result;
    result.wrongly_written = true;

    Text e, f;
    // Pass 1, case kept: the case errors.
    an_align_pass(item.model, item.pupil, true, e, f);
    an_count_case_errors(e, f, CaseRule::any_difference);

    // Pass 2, case folded: the word splits.
    Text a = item.model;
    Text b = item.pupil;
    an_fold_case(a);
    an_fold_case(b);
    an_align_pass(a, b, true, e, f);
    an_replace_char(e, BLANK_PROXY, ' ');
    an_replace_char(f, BLANK_PROXY, ' ');
    an_count_word_splits(e, f);
    an_reset_pair();

    if (text_view(a) == text_view(b)) {
        state.mismatch_ratio = 0.0f;  // differs in case only
    } else {
        // Pass 3, folded with blanks: 195 to 198, the gate and the classification.
        an_align_pass(a, b, false, e, f);
        if (an_mismatch_gate(e, f, rec) == GATE_STOP) return result;
    }
    an_classify_pair(e, f, false, rec);
    return result;
}

}  // namespace an
