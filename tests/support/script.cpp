#include "script.h"

#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "harness.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "screen_ocr.h"

namespace th {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

int number(const std::string& s) {
    std::size_t used = 0;
    const int n = std::stoi(s, &used);
    // stoi stops at the first character it cannot use: "12x" gives 12 with 2 of 3 characters used,
    // and is refused here.
    if (used != s.size() || n < 0) throw std::invalid_argument("not a number: " + s);
    return n;
}

// remembered: the word of the last `read`, for the `answer` that follows.
void step(const std::string& line, std::ostream& out, const std::shared_ptr<std::string>& remembered) {
    const auto w = words(line);
    if (w.empty() || w[0][0] == '#') return;
    const std::string& cmd = w[0];
    if (cmd == "key" && w.size() > 1) {
        for (std::size_t i = 1; i < w.size(); ++i) key(w[i]);
    } else if (cmd == "type") {
        // The first "type" in the line is the command itself. One character after it is skipped
        // and the rest kept, so a second blank before the text is typed too.
        const auto at = line.find("type") + 4;
        type_utf8(at < line.size() ? line.substr(at + 1) : "");
    } else if (cmd == "click" && w.size() >= 3) {
        bool right = false, dbl = false;
        for (std::size_t i = 3; i < w.size(); ++i) {
            if (w[i] == "right") right = true;
            else if (w[i] == "double") dbl = true;
            else throw std::invalid_argument("click takes right and double, not " + w[i]);
        }
        pc::headless::click(number(w[1]), number(w[2]), right ? 1 : 0, dbl ? 2 : 1);
    } else if (cmd == "wait" && w.size() == 2) {
        wait(number(w[1]));
    } else if (cmd == "read" && w.size() == 1) {
        pc::headless::snapshot([word = remembered] { *word = shown_word(); });
    } else if (cmd == "answer" && w.size() == 1) {
        // The word is looked up only when this callback runs, after an earlier read has filled it;
        // without one, nothing is typed before Enter.
        pc::headless::snapshot([word = remembered] {
            type(*word);
            key("Enter");
        });
    } else if (cmd == "screen" && w.size() == 1) {
        pc::headless::snapshot([&out] { out << screen_for_print() << "\n"; });
    } else {
        throw std::invalid_argument("cannot read: " + line);
    }
}

}  // namespace

void load_script(const std::string& text, std::ostream& out) {
    std::istringstream in(text);
    int n = 0;
    const auto remembered = std::make_shared<std::string>();
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(n);
        pc::headless::label_steps(where);
        try {
            step(line, out, remembered);
        } catch (const std::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }
    pc::headless::label_steps("");
}

std::string screen_for_print() {
    if (pc::gfx::mode_on()) return graphics_for_print();
    std::string s;
    for (int r = 0; r < 25; ++r) {
        std::string line = row_utf8(r);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        s += line + "\n";
    }
    return s;
}

}  // namespace th
