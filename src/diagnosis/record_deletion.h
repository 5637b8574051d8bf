// Dienst / Datensatz löschen: one pupil error file deleted after its data were shown and the
// deletion was confirmed twice.
#pragma once

namespace dg {

void dg_delete_record();

}  // namespace dg
