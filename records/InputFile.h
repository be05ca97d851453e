// Reading an input file (a state, a design) with a bound, so that a mistaken
// path such as /dev/zero or a huge file ends promptly with a message.
#pragma once

#include <cstddef>
#include <string>

// No state or design file comes near this.
inline constexpr std::size_t MostInputBytes = 1 << 20;

// The first MostInputBytes + 1 bytes of the file at `path` (the one more
// tells a file that is too long). Throws std::system_error with the
// system's reason when it cannot be read.
std::string ReadInputFile(const std::string& path);
