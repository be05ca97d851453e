// The registrations of temporary files, readable from a signal handler.
#include "FileCleanup.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// A signal handler may only read the registrations: each slot is a fixed
// buffer guarded by atomic flags. All of it starts as zeros, so that the
// slots need no code at the program's start, which would touch their pages.
struct TemporarySlot {
    std::atomic<bool> Reserved{false};
    std::atomic<bool> Live{false};
    char Path[4096]{};
};
constinit std::array<TemporarySlot, 8> TemporarySlots;

}  // namespace

void RemoveTemporaryFiles()
{
    for (TemporarySlot& slot : TemporarySlots)
        if (slot.Live) unlink(slot.Path);
}

int CreateTemporary(std::string& path, int& registration)
{
    // A path too long for a slot could not be removed on a signal.
    if (path.size() >= sizeof TemporarySlots[0].Path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // Signals wait until the file is registered.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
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
