// The signal handlers of a program that writes files whole or not at all.
// Only a program's main installs them; the libraries only register their
// temporary files (FileCleanup.h), so that a host such as Python keeps its
// own handlers (Ctrl-C raising KeyboardInterrupt).
#pragma once

// Installs, once: SIGINT, SIGTERM and SIGHUP remove the temporary files and
// end the program by the same signal; SIGQUIT and SIGABRT remove them and
// end it with status 1 and one line on standard error; SIGPIPE and SIGXFSZ
// are ignored, so that the write they would interrupt fails with an error
// instead. A signal ignored from the start (nohup, a background job) stays
// ignored.
void EndCleanlyOnSignals();
