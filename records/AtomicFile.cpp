// Writing a file whole or not at all, also when the program is interrupted.
#include "AtomicFile.h"

#include "FileCleanup.h"
#include "OutputTarget.h"
#include "VisibleText.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The mode that a plain create would give, since mkstemp makes 0600.
mode_t CreationMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A short name beside `path`, so that a path near the longest allowed still has room for it.
std::string TemporaryBeside(const std::string& path)
{
    const std::filesystem::path directory = std::filesystem::path(path).parent_path();
    return (directory / ".partial-XXXXXX").string();
}

}  // namespace

FileError::FileError(const std::string& path, int error)
    : std::runtime_error("cannot write " + VisibleText(path) + ": " + std::strerror(error))
{
}

AtomicFile::AtomicFile(std::string path) : Path(std::move(path))
{
    const OutputTarget target = ResolveOutput(Path);
    if (target.Descriptor >= 0) {
        // Written through the descriptor, so that `>> log` appends as the shell meant.
        const int flags = fcntl(target.Descriptor, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) throw FileError(Path, EBADF);
        Descriptor = fcntl(target.Descriptor, F_DUPFD_CLOEXEC, 0);
        if (Descriptor < 0) throw FileError(Path, errno);
        return;
    }
    FinalPath = target.Path;
    mode_t mode = CreationMode();
    struct stat status {};
    if (stat(FinalPath.c_str(), &status) == 0) {
        // A directory would only fail the rename at the very end.
        if (S_ISDIR(status.st_mode)) throw FileError(Path, EISDIR);
        // A device or a pipe must not be replaced by a file: it is written as it is.
        if (!S_ISREG(status.st_mode)) {
            Descriptor = open(FinalPath.c_str(), O_WRONLY | O_CLOEXEC);
            if (Descriptor < 0) throw FileError(Path, errno);
            return;
        }
        // A file the user may not write is not replaced behind its back.
        if (access(FinalPath.c_str(), W_OK) != 0) throw FileError(Path, errno);
        mode = status.st_mode & 07777;
    }
    TemporaryPath = TemporaryBeside(FinalPath);
    // The temporary name is short; a final name too long for the directory
    // would fail only at the rename, after other files of the command.
    const std::filesystem::path directory = std::filesystem::path(FinalPath).parent_path();
    const long longestName = pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
    if (longestName > 0 && std::filesystem::path(FinalPath).filename().string().size() > std::size_t(longestName))
        throw FileError(Path, ENAMETOOLONG);
    Descriptor = CreateTemporary(TemporaryPath, CleanupRegistration);
    if (Descriptor < 0) throw FileError(Path, errno);
    if (fchmod(Descriptor, mode) != 0) Fail(errno);
}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Discard()
{
    if (Descriptor >= 0) close(std::exchange(Descriptor, -1));
    if (TemporaryPath.empty()) return;
    unlink(TemporaryPath.c_str());
    TemporaryPath.clear();
    ForgetTemporary(std::exchange(CleanupRegistration, -1));
}

void AtomicFile::Write(std::string_view text)
{
    // Collect small writes into blocks of about 64 KB.
    Buffer.append(text);
    if (Buffer.size() >= 65536) Flush();
}

void AtomicFile::Seek(std::int64_t offset)
{
    Flush();
    if (lseek(Descriptor, offset, SEEK_SET) < 0) Fail(errno);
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

void AtomicFile::Finish()
{
    Flush();
    if (!TemporaryPath.empty() && fsync(Descriptor) != 0) Fail(errno);
    if (close(std::exchange(Descriptor, -1)) != 0) Fail(errno);
}

void AtomicFile::Commit()
{
    AtomicFile* const self = this;
    CommitAll({&self, 1});
}

void AtomicFile::CommitAll(std::span<AtomicFile* const> files, AfterCommit after)
{
    for (AtomicFile* file : files) file->Finish();
    sigset_t stops;
    sigset_t previous;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&stops, signal);
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    try {
        // Renames within one directory do not run out of space; past this point
        // only a file changed by someone else meanwhile can fail.
        for (AtomicFile* file : files) {
            if (file->TemporaryPath.empty()) continue;
            if (rename(file->TemporaryPath.c_str(), file->FinalPath.c_str()) != 0) file->Fail(errno);
            ForgetTemporary(std::exchange(file->CleanupRegistration, -1));
            file->TemporaryPath.clear();
        }
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        throw;
    }
    if (after == AfterCommit::LetSignalsAct) pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void AtomicFile::Fail(int error)
{
    Discard();
    throw FileError(Path, error);
}
