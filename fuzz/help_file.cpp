// The help file reader and viewer: every index key is looked up and its text read to the end
// mark, each line put on the page; then the viewer shows the first key and is closed by Esc.
#include <string>

#include "fuzz_env.h"
#include "platform/headless.h"
#include "toolkit/help_file.h"
#include "toolkit/help_viewer.h"
#include "toolkit/input.h"
#include "toolkit/mouse.h"
#include "toolkit/reset.h"
#include "toolkit/windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fz::reset_layer(0);
    tk::reset_toolkit();
    const std::string path = fz::put_file("FUZZ.HLP", data, size);

    tk::HelpFile file;
    if (tk::hlp_load(path, file) != tk::HLP_OK) return 0;
    const std::vector<std::string> keys = tk::hlp_index_keys(file);
    fz::check(static_cast<int>(keys.size()) <= file.point_count, "no more keys than points");
    for (const std::string& key : keys) {
        std::size_t pos = 0;
        if (tk::hlp_find_context(file, tk::hlp_normal_context(("." + key).c_str()), pos) != tk::HLP_OK)
            continue;
        fz::check(pos >= file.text_start && pos < file.bytes.size(), "a text starts inside the file");
        std::string line;
        while (tk::hlp_read_line(file, pos, line)) {
            fz::check(line.size() <= static_cast<std::size_t>(tk::HLP_LINE_LEN), "lines of 70 at most");
            tk::hlp_put_line(4, 11, line.c_str(), 7);
            fz::check(pc::cell(4 * 80 + 75) == 0x0720, "a body line stays inside the frame");
            if (line.find(static_cast<char>(tk::HLP_TEXT_END)) != std::string::npos) break;
        }
    }
    if (!keys.empty()) {
        pc::headless::key(tk::KEY_ESC);
        pc::headless::key(tk::KEY_ESC);
        tk::hlp_show(path.c_str(), ("." + keys.front()).c_str(), 1);
        fz::check(tk::win.window_top == -1 && tk::mouse.hot_area_level == 0, "the viewer gives all back");
    }
    return 0;
}
