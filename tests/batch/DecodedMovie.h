// A movie decoded by FFmpeg's libraries as a player shows it: frames that the
// container marks to be left out (outside an MP4's edit list) are left out.
#pragma once

#include <string>

struct DecodedMovie {
    std::string Container;  // FFmpeg's name of the format it read
    int Frames = 0;
};

// Throws std::runtime_error when the file cannot be read as a movie.
DecodedMovie DecodeMovie(const std::string& path);
