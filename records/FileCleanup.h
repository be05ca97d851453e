// Temporary files that never outlive the program, and the signals that would
// otherwise end it half-way through writing them.
#pragma once

#include <string>

// Installs, once, what keeps a signal from leaving a temporary file behind:
// SIGINT, SIGTERM and SIGHUP remove the temporary files and end the program
// by the same signal; SIGQUIT and SIGABRT remove them and end it with status
// 1 and one line on standard error; SIGPIPE and SIGXFSZ are ignored, so that
// the write they would interrupt fails with an error instead. A signal
// ignored from the start (nohup, a background job) stays ignored.
void EndCleanlyOnSignals();

// Creates a file from the mkstemp template `path` (its X's replaced),
// registered for removal should a signal end the program; no signal can come
// between the two. Returns its descriptor, or -1 with errno set.
int CreateTemporary(std::string& path, int& registration);

// The temporary file is gone (renamed or removed): no longer to be removed.
void ForgetTemporary(int registration);
