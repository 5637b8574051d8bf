// What a child process costs while it waits: processor time, wake-ups and peak memory, read
// from /proc over all of its threads.
#pragma once

#include <sys/types.h>

namespace bench {

struct ProcessSample {
    double cpu_ms = 0;  // run time of all threads so far
    long wakeups = 0;   // voluntary context switches: each sleep that ended
};

ProcessSample sample(pid_t pid);
double peak_rss_mb(pid_t pid);

// The toolkit's quit question, set up as a program sets up the toolkit; it waits for input.
void idle_in_dialog();
// The toolkit's input wait with a blinking cursor on the screen (a field waiting for a key).
void idle_with_cursor();

}  // namespace bench
