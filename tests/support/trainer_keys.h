// Keys of a pupil in MIRK that more than one whole run types.
#pragma once

#include "support/harness.h"

namespace th {

// From the list chooser of Übung starten: the test list as a new exercise for Lena Schmidt,
// Eigenstart, one compartment, started up to its first word.
inline void start_test_list_exercise() {
    keys({"End", "Enter"});  // Testübung
    key("n");                // <neue Datei anlegen>
    key("Enter");            // Eigenstart
    for (const char* name : {"Lena", "Schmidt"}) {
        key("Ctrl-Y");
        type(name);
        key("Enter");
    }
    keys({"Ctrl-Y", "1", "Enter", "n", "n", "w"});
    keys({"Enter", "Enter"});  // <Übung starten>, the welcome
}

}  // namespace th
