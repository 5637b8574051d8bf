// Help keys that the toolkit's own dialogs set; both programs' help files carry the pages of
// the dialogs they use.
#pragma once

namespace tk::help_keys {

inline constexpr const char ZEIGETEXT[] = ".ZEIGETEXT";            // text viewer, "weitere Hilfe"
inline constexpr const char UNTERSTREICHEN[] = ".UNTERSTREICHEN";  // printer set-up, three fields
inline constexpr const char MARKIERFELD[] = ".MARKIERFELD";        // list field

}  // namespace tk::help_keys
