// Signal handlers that remove the temporary files in the making.
#include "SignalCleanup.h"

#include "FileCleanup.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// Stopped on request: the shell learns which signal it was.
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// A quit or an abort (Qt's fatal errors, an uncaught exception): status 1 and a line saying so.
constexpr std::pair<int, const char*> FailSignals[] = {{SIGQUIT, "SIGQUIT"}, {SIGABRT, "SIGABRT"}};
// Writing to a closed pipe or past the file size limit: the write fails instead.
constexpr int WriteSignals[] = {SIGPIPE, SIGXFSZ};

void StopBySignal(int signal)
{
    RemoveTemporaryFiles();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void WriteError(const char* text)
{
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;  // nowhere left to say it
}

void FailBySignal(int signal)
{
    RemoveTemporaryFiles();
    for (const auto& [number, name] : FailSignals)
        if (number == signal) {
            WriteError(program_invocation_short_name);
            WriteError(": stopped by ");
            WriteError(name);
            WriteError("\n");
        }
    // The exit call itself rather than _exit, which a thread sanitizer
    // intercepts with locks that the interrupted code may be holding.
    syscall(SYS_exit_group, 1);
}

bool IgnoredFromTheStart(int signal)
{
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

void Handle(int signal, void (*handler)(int))
{
    if (IgnoredFromTheStart(signal)) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void EndCleanlyOnSignals()
{
    static const bool installed = [] {
        for (const int signal : StopSignals) Handle(signal, &StopBySignal);
        for (const auto& [signal, name] : FailSignals) Handle(signal, &FailBySignal);
        for (const int signal : WriteSignals) Handle(signal, SIG_IGN);
        return true;
    }();
    (void)installed;
}
