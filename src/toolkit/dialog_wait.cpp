/*
 * Finds a label's hot key; a mark at the very end has no letter behind it and gives 0.
 */
#include "toolkit/dialog_wait.h"

#include <cstring>

#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace tk {

int hot_letter(const char* label) {
    const char* mark = std::strchr(label, static_cast<char>(HOTKEY_MARK));
    if (mark == nullptr || mark[1] == '\0') return 0;
    return txt_char_upper(static_cast<unsigned char>(mark[1]));
}

}  // namespace tk
