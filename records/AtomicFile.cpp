// Writing a file whole or not at all, also when the program is interrupted.
#include "AtomicFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The temporary files in the making, removed if a signal ends the program,
// so that an interrupted sweep leaves nothing behind. The signal handler may
// only read them: each slot is a fixed buffer guarded by an atomic flag.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct TemporarySlot {
    std::atomic<bool> Reserved{false};
    std::atomic<bool> Live{false};
    char Path[4096];
};
std::array<TemporarySlot, 8> TemporarySlots;

void RemoveTemporariesAndDie(int signal)
{
    for (TemporarySlot& slot : TemporarySlots)
        if (slot.Live) unlink(slot.Path);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The slot now holding `path`, or -1 when all are taken (that file is then
// left out of the clean-up on a signal).
int AddTemporary(const std::string& path)
{
    static const bool handlersInstalled = [] {
        // A signal ignored from the start (nohup, a background job) stays ignored.
        for (const int signal : EndingSignals) {
            struct sigaction current{};
            sigaction(signal, nullptr, &current);
            if (current.sa_handler != SIG_IGN) std::signal(signal, &RemoveTemporariesAndDie);
        }
        return true;
    }();
    (void)handlersInstalled;
    for (int index = 0; index < static_cast<int>(TemporarySlots.size()); ++index) {
        TemporarySlot& slot = TemporarySlots[index];
        bool expected = false;
        if (!slot.Reserved.compare_exchange_strong(expected, true)) continue;
        const std::size_t length = std::min(path.size(), sizeof slot.Path - 1);
        std::memcpy(slot.Path, path.data(), length);
        slot.Path[length] = '\0';
        slot.Live = true;
        return index;
    }
    return -1;
}

void RemoveTemporary(int index)
{
    if (index < 0) return;
    TemporarySlots[index].Live = false;
    TemporarySlots[index].Reserved = false;
}

// The mode that a plain create would give, since mkstemp makes 0600.
mode_t CreationMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileError::FileError(const std::string& path, int error)
    : std::runtime_error("cannot write " + path + ": " + std::strerror(error))
{
}

AtomicFile::AtomicFile(std::string path) : Path(std::move(path))
{
    struct stat status{};
    if (stat(Path.c_str(), &status) == 0) {
        // A directory would only fail the rename at the very end.
        if (S_ISDIR(status.st_mode)) throw FileError(Path, EISDIR);
        // A device or a pipe (/dev/null, /dev/stdout) must not be replaced
        // by a file: it is written as it is.
        if (!S_ISREG(status.st_mode)) {
            Descriptor = open(Path.c_str(), O_WRONLY | O_CLOEXEC);
            if (Descriptor < 0) throw FileError(Path, errno);
            return;
        }
    }
    // Through a symbolic link the file it points to is replaced, not the link.
    std::error_code noTarget;
    const std::filesystem::path target = std::filesystem::canonical(Path, noTarget);
    FinalPath = noTarget ? Path : target.string();
    TemporaryPath = FinalPath + ".partial-XXXXXX";
    // The signals that remove temporary files wait until this one is
    // registered, so that none can leave it behind.
    sigset_t endings;
    sigset_t previous;
    sigemptyset(&endings);
    for (const int signal : EndingSignals) sigaddset(&endings, signal);
    pthread_sigmask(SIG_BLOCK, &endings, &previous);
    Descriptor = mkstemp(TemporaryPath.data());
    const int error = errno;
    if (Descriptor >= 0) CleanupSlot = AddTemporary(TemporaryPath);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (Descriptor < 0) throw FileError(Path, error);
    if (fchmod(Descriptor, CreationMode()) != 0) Fail(errno);
}

AtomicFile::~AtomicFile()
{
    if (Descriptor >= 0) Discard();
}

void AtomicFile::Discard()
{
    close(Descriptor);
    Descriptor = -1;
    if (TemporaryPath.empty()) return;
    unlink(TemporaryPath.c_str());
    RemoveTemporary(CleanupSlot);
}

void AtomicFile::Write(std::string_view text)
{
    // Collect small writes into blocks of about 64 KB.
    Buffer.append(text);
    if (Buffer.size() >= 65536) Flush();
}

void AtomicFile::Flush()
{
    std::string_view rest = Buffer;
    while (!rest.empty()) {
        const ssize_t written = write(Descriptor, rest.data(), rest.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    Buffer.clear();
}

void AtomicFile::Commit()
{
    Flush();
    if (TemporaryPath.empty()) {
        if (close(std::exchange(Descriptor, -1)) != 0) throw FileError(Path, errno);
        return;
    }
    if (fsync(Descriptor) != 0) Fail(errno);
    const bool renamed =
        close(std::exchange(Descriptor, -1)) == 0 && rename(TemporaryPath.c_str(), FinalPath.c_str()) == 0;
    const int error = errno;
    if (!renamed) unlink(TemporaryPath.c_str());
    RemoveTemporary(CleanupSlot);
    if (!renamed) throw FileError(Path, error);
}

void AtomicFile::Fail(int error)
{
    Discard();
    throw FileError(Path, error);
}
