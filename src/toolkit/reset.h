// The toolkit's state as a whole: every module's state back to its start, for a new run.
#pragma once

namespace tk {

void reset_toolkit();

}  // namespace tk
