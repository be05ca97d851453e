// Signal handlers that remove the temporary files in the making.
#include "FileCleanup.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// Stopped on request: the shell learns which signal it was.
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};
// A quit or an abort (Qt's fatal errors, an uncaught exception): status 1 and a line saying so.
constexpr std::pair<int, const char*> FailSignals[] = {{SIGQUIT, "SIGQUIT"}, {SIGABRT, "SIGABRT"}};
// Writing to a closed pipe or past the file size limit: the write fails instead.
constexpr int WriteSignals[] = {SIGPIPE, SIGXFSZ};

// The signal handler may only read the registrations: each slot is a fixed
// buffer guarded by atomic flags.
struct TemporarySlot {
    std::atomic<bool> Reserved{false};
    std::atomic<bool> Live{false};
    char Path[4096];
};
std::array<TemporarySlot, 8> TemporarySlots;

void RemoveTemporaries()
{
    for (TemporarySlot& slot : TemporarySlots)
        if (slot.Live) unlink(slot.Path);
}

void StopBySignal(int signal)
{
    RemoveTemporaries();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void WriteError(const char* text)
{
    if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;  // nowhere left to say it
}

void FailBySignal(int signal)
{
    RemoveTemporaries();
    for (const auto& [number, name] : FailSignals)
        if (number == signal) {
            WriteError(program_invocation_short_name);
            WriteError(": stopped by ");
            WriteError(name);
            WriteError("\n");
        }
    _exit(1);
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

int CreateTemporary(std::string& path, int& registration)
{
    EndCleanlyOnSignals();
    // A path too long for a slot could not be removed on a signal.
    if (path.size() >= sizeof TemporarySlots[0].Path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    sigset_t cleaning;
    sigset_t previous;
    sigemptyset(&cleaning);
    for (const int signal : StopSignals) sigaddset(&cleaning, signal);
    for (const auto& [signal, name] : FailSignals) sigaddset(&cleaning, signal);
    pthread_sigmask(SIG_BLOCK, &cleaning, &previous);
    const int descriptor = mkostemp(path.data(), O_CLOEXEC);
    const int error = errno;
    registration = -1;
    for (int index = 0; descriptor >= 0 && index < static_cast<int>(TemporarySlots.size()); ++index) {
        TemporarySlot& slot = TemporarySlots[index];
        bool expected = false;
        if (!slot.Reserved.compare_exchange_strong(expected, true)) continue;
        std::memcpy(slot.Path, path.c_str(), path.size() + 1);
        slot.Live = true;
        registration = index;
        break;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor >= 0 && registration < 0) {
        // More files at once than slots: one that a signal could leave behind is refused.
        close(descriptor);
        unlink(path.c_str());
        errno = EMFILE;
        return -1;
    }
    errno = error;
    return descriptor;
}

void ForgetTemporary(int registration)
{
    if (registration < 0) return;
    TemporarySlots[registration].Live = false;
    TemporarySlots[registration].Reserved = false;
}
