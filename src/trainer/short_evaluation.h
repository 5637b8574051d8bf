// The short evaluation offered at the end of a session.
#pragma once

namespace tr {

// The session's figures on the text screen; returns when the pupil leaves it.
void tr_short_evaluation();

}  // namespace tr
