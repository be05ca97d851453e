// A file that appears at its path whole or not at all: written to a
// temporary file beside it and renamed over it only when complete. A device
// or a pipe at the path (/dev/null) and a path naming one of the program's
// open descriptors (/dev/stdout) are written directly.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that cannot be written; the message names the file and the
// system's reason.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, int error);
};

class AtomicFile {
public:
    // Creates the temporary file at once, so that an unwritable path is
    // found before any work is done. A file that it will replace must be
    // writable, and its permissions pass to the new file. Throws FileError.
    explicit AtomicFile(std::string path);
    // Removes the temporary file unless it was committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Throws FileError.
    void Write(std::string_view text);
    // Whether the writes can go back over what is written: a file written to
    // its temporary, not a device or a pipe.
    bool Seekable() const { return !TemporaryPath.empty(); }
    // The next writes go from `offset` of a seekable file, over what was
    // written there. Throws FileError.
    void Seek(std::int64_t offset);
    // Flushes the file to disk and renames it to its path. Throws FileError.
    void Commit();
    // What a stop signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) that comes
    // during the renames does once they are done.
    enum class AfterCommit {
        LetSignalsAct,  // it acts then, as it would have before
        HoldSignals,    // it stays held in this thread: the caller ends in success with its files committed
    };
    // Commits `files` together: every one is written out and flushed to disk
    // before the first is renamed, so a failure while writing leaves every
    // old file as it was; the stop signals are held off during the renames,
    // so that a signal cannot leave some files new and others old. Throws
    // FileError.
    static void CommitAll(std::span<AtomicFile* const> files, AfterCommit after = AfterCommit::LetSignalsAct);

private:
    // Writes out what is buffered, flushes to disk and closes.
    void Finish();
    void Flush();
    // Closes and removes the temporary file, if any is left.
    void Discard();
    [[noreturn]] void Fail(int error);

    std::string Path;           // as the user gave it, for messages
    std::string FinalPath;      // the file that the rename replaces
    std::string TemporaryPath;  // empty when writing directly
    int Descriptor = -1;
    int CleanupRegistration = -1;
    std::string Buffer;
};
