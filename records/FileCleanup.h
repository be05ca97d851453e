// Temporary files that a signal must not leave behind: registered while
// they exist, so that a program's signal handlers (SignalCleanup.h) can
// remove them. Registering installs nothing: a library leaves its host's
// signals alone.
#pragma once

#include <string>

// Creates a file from the mkstemp template `path` (its X's replaced),
// registered for removal; no signal can come between the two. Returns its
// descriptor, or -1 with errno set.
int CreateTemporary(std::string& path, int& registration);

// The temporary file is gone (renamed or removed): no longer to be removed.
void ForgetTemporary(int registration);

// Removes every registered temporary file. Safe to call in a signal handler.
void RemoveTemporaryFiles();
