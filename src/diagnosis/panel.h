// The panel "aktuelle Dateien" on the desktop of the diagnosis program.
#pragma once

namespace dg {

void dg_show_current_files();

}  // namespace dg
