#include "trainer/short_evaluation.h"

#include "trainer/messages.h"

namespace tr {

// The evaluation screens come with a later part of the program.
void tr_short_evaluation() {
    tr_normal_box(10, 15, {" Die Kurzauswertung ", " ist in dieser Programmfassung noch nicht enthalten. "});
}

}  // namespace tr
