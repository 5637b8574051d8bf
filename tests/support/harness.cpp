#include "harness.h"

#include <stdexcept>

#include "platform/cp437.h"
#include "platform/headless.h"
#include "platform/key_names.h"
#include "platform/pc.h"
#include "platform/printer.h"

namespace th {

void reset() { pc::reset_for_test(); }

void key(std::string_view name) {
    const auto k = pc::key_by_name(name);
    if (!k) throw std::invalid_argument("unknown key name: " + std::string(name));
    pc::headless::key(k->word, k->shift);
}

void keys(std::initializer_list<std::string_view> names) {
    for (auto n : names) key(n);
}

void key_word(uint16_t word, uint8_t shift) { pc::headless::key(word, shift); }

namespace {

void type_keys(std::string_view cp437, pc::headless::Arrival rest) {
    auto arrival = pc::headless::Arrival::own_step;
    for (char c : cp437) {
        const auto k = pc::key_for_char(static_cast<uint8_t>(c));
        if (!k) throw std::invalid_argument("no German key types: " + pc::cp437_to_utf8(cp437));
        pc::headless::key(k->word, k->shift, 0, arrival);
        arrival = rest;
    }
}

}  // namespace

void type(std::string_view cp437) { type_keys(cp437, pc::headless::Arrival::own_step); }

void type_at_once(std::string_view cp437) { type_keys(cp437, pc::headless::Arrival::with_previous); }

void type_utf8(std::string_view utf8) {
    bool ok = true;
    // The whole text is converted before anything is queued; a failed conversion leaves the script
    // as it was.
    const std::string text = pc::utf8_to_cp437(utf8, '?', &ok);
    if (!ok) throw std::invalid_argument("no German key types: " + std::string(utf8));
    type(text);
}

void typeahead(std::string_view name) {
    const auto k = pc::key_by_name(name);
    if (!k) throw std::invalid_argument("unknown key name: " + std::string(name));
    pc::headless::key(k->word, k->shift, 0, pc::headless::Arrival::while_busy);
}

void click(int row, int col) { pc::headless::click(row, col); }
void double_click(int row, int col, int gap_ms) { pc::headless::click(row, col, 0, 2, gap_ms); }
void right_click(int row, int col) { pc::headless::click(row, col, 1); }
void right_double_click(int row, int col, int gap_ms) { pc::headless::click(row, col, 1, 2, gap_ms); }
void wait(int ms) { pc::headless::wait(ms); }

Run run(const std::function<void()>& fn) {
    Run r;
    try {
        fn();
        r.message = "returned";
    } catch (const pc::ProgramExit& e) {
        r.exited = true;
        r.code = e.code;
        r.exit_byte = e.exit_byte;
        r.message = "exit " + std::to_string(e.code);
    } catch (const pc::headless::StepNotTaken& e) {
        r.waiting = true;
        r.not_taken = r.message = e.what();
    } catch (const pc::headless::ScriptExhausted& e) {
        r.waiting = true;
        r.message = e.what();
    }
    r.screen = screen();
    if (r.waiting) r.message += "\n" + r.screen;
    return r;
}

Run run_program(int (*main)(int, char**), const std::string& name, const std::vector<std::string>& args) {
    std::vector<std::string> words{name};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into words, which must not grow or change from here on.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int returned = 0;
    // Tells a plain return from pc::exit or a wait, which leave main by exception and keep this
    // false.
    bool did_return = false;
    Run r = run([&] {
        returned = main(static_cast<int>(words.size()), argv.data());
        did_return = true;
    });
    if (did_return) {
        r.exited = true;
        r.code = returned;
        // The low byte alone survives: 256 gives 0, -1 gives 255.
        r.exit_byte = returned & 0xFF;
        r.message = "exit " + std::to_string(returned);
    }
    return r;
}

std::string flush_and_read(int n) {
    std::string read;
    for (int i = 0; i < n; ++i) {
        pc::key_flush();
        const int64_t end = pc::clock_ms() + 1000;
        while (!pc::key_waiting() && pc::clock_ms() < end) pc::idle_until(pc::clock_ms() + 10);
        read += pc::key_waiting() ? static_cast<char>(pc::key_read_word() & 0xFF) : '\0';
    }
    return read;
}

std::string row(int r) {
    std::string bytes;
    // A cell holds the character in its low byte and the attribute in its high byte: 0x1F41 is 'A'
    // with attribute 0x1F.
    for (int c = 0; c < pc::TEXT_COLS; ++c) bytes += static_cast<char>(pc::cell(r * pc::TEXT_COLS + c) & 0xFF);
    return bytes;
}

std::string row_utf8(int r) { return pc::cp437_glyphs_to_utf8(row(r)); }

std::string row_text(int r) {
    std::string s = row(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string screen() {
    std::string s;
    for (int r = 0; r < pc::TEXT_ROWS; ++r) s += row_utf8(r) + "\n";
    return s;
}

uint8_t attr(int r, int c) { return static_cast<uint8_t>(pc::cell(r * pc::TEXT_COLS + c) >> 8); }

std::vector<uint8_t> attrs(int r) {
    std::vector<uint8_t> a;
    for (int c = 0; c < pc::TEXT_COLS; ++c) a.push_back(attr(r, c));
    return a;
}

Cursor cursor() {
    Cursor c{};
    pc::get_cursor(c.row, c.col);
    return c;
}

std::string printer_bytes() { return pc::captured_printer_bytes(); }

long beeps() { return pc::beep_count(); }

}  // namespace th
