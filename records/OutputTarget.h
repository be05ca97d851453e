// Where writing a path leads, found before anything is written: to one of
// this process's open descriptors (/dev/stdout, /dev/fd/3), or to a file at
// the end of any symbolic links, whether that file exists yet or not.
#pragma once

#include <string>

struct OutputTarget {
    int Descriptor = -1;  // the open descriptor that the path names, or -1
    std::string Path;     // otherwise the file itself, every link followed
};

// Throws FileError (a loop of links).
OutputTarget ResolveOutput(const std::string& path);

// A key that is equal for two outputs that would write the same file: the
// device and inode of an existing file, or the full path of a new one. Empty
// for a character device (a terminal, /dev/null), which outputs may share.
std::string OutputFileKey(const std::string& path);
std::string DescriptorFileKey(int descriptor);
