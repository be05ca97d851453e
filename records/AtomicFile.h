// A file that appears at its path whole or not at all: written to a
// temporary file beside it and renamed over it only when complete. A device
// or a pipe at the path (/dev/null, /dev/stdout) is written directly.
#pragma once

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
    // found before any work is done. Throws FileError.
    explicit AtomicFile(std::string path);
    // Removes the temporary file unless Commit succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Throws FileError.
    void Write(std::string_view text);
    // Flushes the file to disk and renames it to its path. Throws FileError.
    void Commit();

private:
    void Flush();
    // Removes the temporary file.
    void Discard();
    [[noreturn]] void Fail(int error);

    std::string Path;           // as the user gave it, for messages
    std::string FinalPath;      // the file that the rename replaces
    std::string TemporaryPath;  // empty when writing a device or a pipe directly
    int Descriptor = -1;
    int CleanupSlot = -1;
    std::string Buffer;
};
