// The platform's DOS text-mode stream read with every call a reader makes: the bytes come
// out as DOS gives them (CR LF as LF, nothing from 0x1A on), after any mix of seeks, pushed
// back bytes, block reads and refused writes.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_env.h"
#include "platform/dos.h"

namespace {

constexpr uint8_t CTRL_Z = 0x1A;

// The stream as DOS defines it, over the raw bytes of the file.
struct Model {
    const uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    std::vector<int> pushed;

    int getc() {
        if (!pushed.empty()) {
            const int b = pushed.back();
            pushed.pop_back();
            return b;
        }
        if (pos >= size || data[pos] == CTRL_Z) return -1;
        if (data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n') {
            pos += 2;
            return '\n';
        }
        return data[pos++];
    }
};

// One step of the reader, from one byte: the low three bits the call, the rest its argument.
void step(pc::File& file, Model& model, uint8_t op, int& last) {
    const int arg = op >> 3;
    switch (op & 7) {
    case 0:
    case 1: {
        last = file.getc();
        fz::check(last == model.getc(), "getc gives the next byte");
        fz::check(last >= 0 || file.eof(), "the end is reported");
        break;
    }
    case 2: {
        std::vector<uint8_t> got(static_cast<std::size_t>(arg) * 3);
        const std::size_t n = file.read(got.data(), got.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            const int want = model.getc();
            if (want < 0) {
                fz::check(n == i, "read stops at the end");
                break;
            }
            fz::check(i < n && got[i] == want, "read gives the next bytes");
        }
        break;
    }
    case 3:
        if (last >= 0) {
            fz::check(file.ungetc(last) == last, "a byte goes back");
            model.pushed.push_back(last);
        }
        break;
    case 4: {
        const long to = static_cast<long>(model.size) * arg / 31;
        fz::check(file.seek(to, SEEK_SET) == 0 && file.tell() == to, "seek from the start");
        model.pos = static_cast<std::size_t>(to);
        model.pushed.clear();
        break;
    }
    case 5: {
        const long back = -(arg % 4);
        if (!model.pushed.empty() || static_cast<long>(model.pos) + back < 0) break;
        fz::check(file.seek(back, SEEK_CUR) == 0, "seek from here");
        model.pos = static_cast<std::size_t>(static_cast<long>(model.pos) + back);
        break;
    }
    case 6:
        fz::check(file.seek(0, SEEK_END) == 0 && file.getc() < 0 && file.eof(), "seek to the end");
        model.pos = model.size;
        model.pushed.clear();
        break;
    case 7:
        fz::check(file.putc('x') < 0 && file.error(), "a read-only stream refuses writes");
        file.clear_error();
        fz::check(!file.error() && !file.eof(), "errors cleared");
        break;
    }
}

}  // namespace

// The first byte gives the number of steps, the steps follow, the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::size_t steps = std::min<std::size_t>(data[0] % 32, size - 1);
    const uint8_t* ops = data + 1;
    Model model{data + 1 + steps, size - 1 - steps, 0, {}};

    fz::reset_layer();
    const std::string path = fz::put_file("STREAM.TXT", model.data, model.size);
    auto file = pc::open_file(path, "rt");
    fz::check(file != nullptr, "the file opens");
    fz::check(file->size() == static_cast<long>(model.size), "size is the raw size");

    int last = -1;
    for (std::size_t i = 0; i < steps; ++i) step(*file, model, ops[i], last);
    // The rest of the file as a reader that reads to the end sees it.
    const std::size_t left = model.size + model.pushed.size();
    for (std::size_t n = 0; n <= left; ++n) {
        const int want = model.getc();
        fz::check(file->getc() == want, "the rest reads as DOS gives it");
        if (want < 0) break;
    }
    fz::check(file->eof() && !file->error(), "the end, without an error");
    file->close();
    return 0;
}
