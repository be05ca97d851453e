// The bounded read of an input file.
#include "InputFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

std::string ReadInputFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw std::system_error(errno, std::generic_category());
    // Filled with zeros to the limit first, then cut to the bytes read; an empty file gives an
    // empty string.
    std::string text(MostInputBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    // Taken before fclose, which may change errno.
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error != 0) throw std::system_error(error, std::generic_category());
    return text;
}
