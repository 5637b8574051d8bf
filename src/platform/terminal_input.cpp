#include "platform/terminal_input.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_table.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr char ESC = '\x1B';
constexpr std::size_t MAX_SEQUENCE = 64;
constexpr int MODIFIED_KEY = 27;  // ESC [ 27 ; modifiers ; code ~  // longer "sequences" are noise and are dropped

// What one parse step found: the bytes it took (0 = unfinished, wait for more) and the
// event, if the bytes meant one.
struct Step {
    std::size_t length = 0;
    std::optional<InputEvent> event;
    int paste = 0;  // +1 pasted text begins, -1 it ends
    bool runaway = false;  // a sequence too long to be one: the rest of it is skipped too
};


constexpr int PASTE_BEGIN = 200, PASTE_END = 201;

Step unfinished() { return {}; }
Step dropped(std::size_t length) { return {length, std::nullopt}; }
Step runaway(std::size_t length) {
    Step step = dropped(length);
    step.runaway = true;
    return step;
}

Step key(std::size_t length, std::optional<KeyStroke> stroke) {
    if (!stroke) return dropped(length);
    InputEvent event;
    event.kind = InputEvent::key;
    event.word = stroke->word;
    event.shift = stroke->shift;
    return {length, event};
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
uint8_t modifiers(int param) {
    if (param < 2) return 0;
    const int bits = param - 1;
    uint8_t mods = 0;
    if (bits & 1) mods |= SHIFT_LEFT;
    if (bits & (2 | 8)) mods |= SHIFT_ALT;
    if (bits & 4) mods |= SHIFT_CTRL;
    return mods;
}

// Final bytes of CSI and SS3 sequences (cursor keys, F1 to F4, keypad).
struct FinalKey {
    char final;
    Key key;
};
constexpr FinalKey csi_finals[] = {
    {'A', Key::up},   {'B', Key::down}, {'C', Key::right}, {'D', Key::left},
    {'H', Key::home}, {'F', Key::end},  {'E', Key::kp_center},
    {'P', Key::f1},   {'Q', Key::f2},   {'R', Key::f3},    {'S', Key::f4},
};
// SS3 adds the application keypad.
constexpr FinalKey ss3_finals[] = {
    {'M', Key::kp_enter}, {'k', Key::kp_plus}, {'m', Key::kp_minus}, {'j', Key::kp_star},
    {'o', Key::kp_slash}, {'n', Key::kp_decimal}, {'l', Key::kp_decimal},
    {'p', Key::kp_0}, {'q', Key::kp_1}, {'r', Key::kp_2}, {'s', Key::kp_3}, {'t', Key::kp_4},
    {'u', Key::kp_5}, {'v', Key::kp_6}, {'w', Key::kp_7}, {'x', Key::kp_8}, {'y', Key::kp_9},
    {'I', Key::tab},
};
// CSI n ~ (VT220 keys; 1 and 4 are Home and End where the terminal sends the VT220 forms).
struct TildeKey {
    int number;
    Key key;
};
constexpr TildeKey tilde_keys[] = {
    {1, Key::home}, {2, Key::ins},  {3, Key::del},  {4, Key::end},  {5, Key::pgup},
    {6, Key::pgdn}, {7, Key::home}, {8, Key::end},  {11, Key::f1},  {12, Key::f2},
    {13, Key::f3},  {14, Key::f4},  {15, Key::f5},  {17, Key::f6},  {18, Key::f7},
    {19, Key::f8},  {20, Key::f9},  {21, Key::f10}, {23, Key::f11}, {24, Key::f12},
};

template <typename Table, typename Value>
std::optional<Key> find_key(const Table& table, Value value) {
    for (const auto& row : table)
        if (row.final == value) return row.key;
    return std::nullopt;
}

std::optional<Key> tilde_key(int number) {
    for (const TildeKey& row : tilde_keys)
        if (row.number == number) return row.key;
    return std::nullopt;
}

// A key given by its character code and modifiers, as xterm's modifyOtherKeys (ESC [ 27 ; m ;
// code ~) and the CSI u form (ESC [ code ; m u) send it: Ctrl-Enter, Shift-Tab and the like.
std::optional<KeyStroke> coded_key(int code, uint8_t mods) {
    switch (code) {
        case 13: return key_stroke(Key::enter, mods);
        case 9: return key_stroke(Key::tab, mods);
        case 27: return key_stroke(Key::esc, mods);
        case 8:
        case 127: return key_stroke(Key::backspace, mods);
        case 32: return key_stroke(Key::space, mods);
        default: break;
    }
    const int ch = code < 0x80 ? code : cp437_from_unicode(static_cast<char32_t>(code));
    if (ch < 0x20 || ch == 0x7F || ch > 0xFF) return std::nullopt;
    // Shift with a letter is its capital, as typed text gives it.
    int typed = ch;
    if ((mods & SHIFT_LEFT) && ch >= 'a' && ch <= 'z') typed = ch - 'a' + 'A';
    const bool capital = typed >= 'A' && typed <= 'Z';
    return char_stroke(static_cast<uint8_t>(typed), capital ? static_cast<uint8_t>(mods & ~SHIFT_LEFT) : mods);
}

Step mouse_report(std::size_t length, const std::vector<int>& params, char final) {
    if (params.size() != 3) return dropped(length);
    const int buttons = params[0];
    if (buttons & (32 | 64)) return dropped(length);  // motion and the wheel
    InputEvent event;
    switch (buttons & 3) {
        case 0: event.button = 0; break;
        case 2: event.button = 1; break;
        default: return dropped(length);
    }
    event.kind = final == 'M' ? InputEvent::mouse_down : InputEvent::mouse_up;
    // Driver pixels, 8 a cell; a report beyond the page is taken at its edge.
    event.x = std::clamp(params[1] - 1, 0, TEXT_COLS - 1) * 8;
    event.y = std::clamp(params[2] - 1, 0, TEXT_ROWS - 1) * 8;
    return {length, event};
}

// ESC [ ... : s starts at the ESC; alt comes from an extra ESC before it.
Step csi(std::string_view s, uint8_t alt) {
    std::size_t i = 2;
    if (i >= s.size()) return unfinished();
    if (s[i] == '[') {  // the Linux console's F1 to F5: ESC [ [ A .. E
        if (i + 1 >= s.size()) return unfinished();
        const char c = s[i + 1];
        if (c < 'A' || c > 'E') return dropped(i + 2);
        return key(i + 2, key_stroke(static_cast<Key>(static_cast<int>(Key::f1) + (c - 'A')), alt));
    }
    char marker = 0;
    if (s[i] == '<' || s[i] == '=' || s[i] == '>' || s[i] == '?') marker = s[i++];
    std::vector<int> params(1, 0);
    for (;; ++i) {
        // Cut at the same byte however the sequence arrives, so the rest always reads alike.
        if (i >= MAX_SEQUENCE) return runaway(i);
        if (i >= s.size()) return unfinished();
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            params.back() = std::min(params.back() * 10 + (c - '0'), 9999);
        } else if (c == ';' || c == ':') {
            params.push_back(0);
        } else if (c >= 0x40 && c <= 0x7E) {
            break;
        } else if (c < 0x20 || c > 0x7E) {
            return dropped(i);  // broken off: the byte starts something new
        }
    }
    const std::size_t length = i + 1;
    const char final = s[i];
    if (marker == '<' && (final == 'M' || final == 'm')) return mouse_report(length, params, final);
    if (marker != 0) return dropped(length);
    const uint8_t mods = static_cast<uint8_t>(modifiers(params.size() > 1 ? params[1] : 0) | alt);
    if (final == '~' && (params[0] == PASTE_BEGIN || params[0] == PASTE_END)) {
        Step mark = dropped(length);
        mark.paste = params[0] == PASTE_BEGIN ? 1 : -1;
        return mark;
    }
    if (final == '~' && params[0] == MODIFIED_KEY && params.size() == 3)
        return key(length, coded_key(params[2], static_cast<uint8_t>(modifiers(params[1]) | alt)));
    if (final == 'u') return key(length, coded_key(params[0], mods));
    if (final == '~') {
        const std::optional<Key> k = tilde_key(params[0]);
        return k ? key(length, key_stroke(*k, mods)) : dropped(length);
    }
    if (final == 'Z') return key(length, key_stroke(Key::tab, mods | SHIFT_LEFT));
    const std::optional<Key> k = find_key(csi_finals, final);
    return k ? key(length, key_stroke(*k, mods)) : dropped(length);
}

// ESC O [modifier digits] final.
Step ss3(std::string_view s, uint8_t alt) {
    std::size_t i = 2;
    int param = 0;
    while (i < s.size() && i < MAX_SEQUENCE && s[i] >= '0' && s[i] <= '9') param = std::min(param * 10 + (s[i++] - '0'), 99);
    if (i >= MAX_SEQUENCE) return runaway(i);
    if (i >= s.size()) return unfinished();
    const uint8_t mods = static_cast<uint8_t>(modifiers(param) | alt);
    std::optional<Key> k = find_key(csi_finals, s[i]);
    if (!k) k = find_key(ss3_finals, s[i]);
    return k ? key(i + 1, key_stroke(*k, mods)) : dropped(i + 1);
}

// Control bytes: the keys that send them, or Ctrl with the letter (Ctrl-Y 0x19 is 0x2C19).
Step control(uint8_t byte, std::size_t length, uint8_t mods) {
    switch (byte) {
        case '\r': return key(length, key_stroke(Key::enter, mods));
        case '\n': return key(length, key_stroke(Key::enter, mods | SHIFT_CTRL));
        case '\t': return key(length, key_stroke(Key::tab, mods));
        case 0x7F:
        case '\b': return key(length, key_stroke(Key::backspace, mods));
        case 0x00: return key(length, key_stroke(Key::space, mods | SHIFT_CTRL));
        default: break;
    }
    // 0x1C to 0x1F come from the keys of #, +, 6 and ß on the German layout.
    const uint8_t ch = byte <= 0x1A ? static_cast<uint8_t>('a' + byte - 1)
                                    : static_cast<uint8_t>("#+6ß"[byte - 0x1C]);
    return key(length, char_stroke(ch, mods | SHIFT_CTRL));
}

// One key that is not an escape sequence, at the start of s (after `skip` bytes).
Step plain(std::string_view s, std::size_t skip, uint8_t mods) {
    const uint8_t byte = static_cast<uint8_t>(s[skip]);
    if (byte < 0x20 || byte == 0x7F) return control(byte, skip + 1, mods);
    if (byte < 0x80) return key(skip + 1, char_stroke(byte, mods));
    const std::size_t size = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (size == 1) return dropped(skip + 1);  // a stray continuation byte
    if (s.size() < skip + size) return unfinished();
    std::size_t pos = skip;
    const char32_t cp = next_utf8(s, pos);
    const int ch = cp == 0xFFFD ? -1 : cp437_from_unicode(cp);
    if (ch < 0x20 || ch == 0x7F) return dropped(pos);  // not typeable in CP437
    return key(pos, char_stroke(static_cast<uint8_t>(ch), mods));
}

Step parse(std::string_view s) {
    if (s[0] != ESC) return plain(s, 0, 0);
    if (s.size() < 2) return unfinished();
    if (s[1] == '[') return csi(s, 0);
    if (s[1] == 'O') return ss3(s, 0);
    if (s[1] == ESC) {
        // Esc Esc [ ... is how some terminals send Alt with a function or cursor key.
        if (s.size() < 3) return unfinished();
        if (s[2] == '[' || s[2] == 'O') {
            Step step = s[2] == '[' ? csi(s.substr(1), SHIFT_ALT) : ss3(s.substr(1), SHIFT_ALT);
            if (step.length > 0) ++step.length;
            return step;
        }
        return key(1, key_stroke(Key::esc, 0));
    }
    return plain(s, 1, SHIFT_ALT);  // Esc before a key is Alt
}

}  // namespace

void TerminalDecoder::feed(std::string_view bytes, bool awaited) {
    awaited_ = awaited;
    pending_.append(bytes);
    decode();
}

void TerminalDecoder::decode() {
    while (!pending_.empty()) {
        if (skipping_) {
            // The rest of a runaway sequence: its parameter bytes and its final byte.
            const uint8_t byte = static_cast<uint8_t>(pending_[0]);
            if (byte < 0x20 || byte > 0x7E) {
                skipping_ = false;  // broken off: the byte starts something new
                continue;
            }
            pending_.erase(0, 1);
            if (byte >= 0x40) skipping_ = false;
            continue;
        }
        Step step = parse(pending_);
        if (step.length == 0) return;
        if (step.runaway) skipping_ = true;
        if (step.paste != 0) in_paste_ = step.paste > 0;
        if (step.event && in_paste_) {
            step.event->pasted = true;
            // A line break in pasted text is Enter, not the Ctrl-Enter of a typed LF.
            if (step.event->word == key_stroke(Key::enter, SHIFT_CTRL)->word) {
                step.event->word = key_stroke(Key::enter, 0)->word;
                step.event->shift = 0;
            }
        }
        if (step.event) push(*step.event);
        pending_.erase(0, step.length);
    }
}

void TerminalDecoder::push(InputEvent event) {
    event.awaited = awaited_;
    events_.push_back(event);
}

bool TerminalDecoder::peek(InputEvent& event) const {
    if (events_.empty()) return false;
    event = events_.front();
    return true;
}

bool TerminalDecoder::next(InputEvent& event) {
    if (!peek(event)) return false;
    events_.pop_front();
    return true;
}

void TerminalDecoder::expire() {
    if (pending_.empty()) return;
    // Esc on its own, possibly twice; Esc with one byte is Alt with it ("ESC [" is Alt-[).
    while (pending_.size() >= 1 && pending_[0] == ESC &&
           (pending_.size() == 1 || pending_[1] == ESC)) {
        push(*key(1, key_stroke(Key::esc, 0)).event);
        pending_.erase(0, 1);
    }
    if (pending_.size() == 2 && pending_[0] == ESC) {
        const Step step = plain(pending_, 1, SHIFT_ALT);
        if (step.event) push(*step.event);
    }
    pending_.clear();
}

}  // namespace pc
