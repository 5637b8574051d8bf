// The terminal byte decoder with whatever a terminal (or a paste, or line noise) may send: it
// never overruns, every event is a key word or a press inside the page, and how the bytes are
// cut into reads changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_env.h"
#include "platform/pc.h"
#include "platform/terminal_input.h"

namespace {

bool same(const pc::InputEvent& a, const pc::InputEvent& b) {
    return a.kind == b.kind && a.word == b.word && a.shift == b.shift && a.button == b.button && a.x == b.x &&
           a.y == b.y && a.pasted == b.pasted;
}

std::vector<pc::InputEvent> drain(pc::TerminalDecoder& decoder) {
    std::vector<pc::InputEvent> events;
    pc::InputEvent event;
    while (decoder.next(event)) events.push_back(event);
    return events;
}

}  // namespace

// The first byte gives the size of the reads (1 to 16 bytes), the rest is what arrives.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::size_t chunk = data[0] % 16 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    pc::TerminalDecoder whole;
    whole.feed(bytes);
    std::vector<pc::InputEvent> at_once = drain(whole);
    whole.expire();
    for (const pc::InputEvent& e : drain(whole)) at_once.push_back(e);
    fz::check(!whole.incomplete(), "nothing is left once the rest timed out");

    pc::TerminalDecoder cut;
    std::vector<pc::InputEvent> in_reads;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        cut.feed(bytes.substr(at, chunk));
        for (const pc::InputEvent& e : drain(cut)) in_reads.push_back(e);
    }
    cut.expire();
    for (const pc::InputEvent& e : drain(cut)) in_reads.push_back(e);

    fz::check(at_once.size() == in_reads.size(), "the reads give as many events as the whole");
    for (std::size_t i = 0; i < at_once.size(); ++i) {
        fz::check(same(at_once[i], in_reads[i]), "the reads give the same events as the whole");
        const pc::InputEvent& e = at_once[i];
        if (e.kind == pc::InputEvent::key) continue;
        fz::check(e.button == 0 || e.button == 1, "a press of the left or the right button");
        fz::check(e.x >= 0 && e.x < pc::TEXT_COLS * 8 && e.x % 8 == 0, "a press inside the page (columns)");
        fz::check(e.y >= 0 && e.y < pc::TEXT_ROWS * 8 && e.y % 8 == 0, "a press inside the page (rows)");
    }
    return 0;
}
