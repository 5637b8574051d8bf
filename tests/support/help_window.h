// What the help viewer shows of the page it opened.
#pragma once

#include <string>

namespace th {

// The page's title, which the viewer writes into its frame on row 2 from column 26 (CP437).
inline std::string help_window_title(const std::string& row2) {
    std::string title = row2.size() > 26 ? row2.substr(26) : "";
    title = title.substr(0, title.find('\xC4'));
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

}  // namespace th
