// The video module, steeplewood-video.so: MP4 and WebM through FFmpeg's
// libraries, which a program loads only when it is first asked for a video.
#pragma once

#include "MovieFile.h"

inline constexpr const char* VideoModuleName = "steeplewood-video.so";

// The name of the function that the module exports: a new encoder for FFmpeg's
// container `container` ("mp4" or "webm"), which the caller owns. Throws MovieError.
inline constexpr const char* VideoModuleEntry = "SteeplewoodVideoEncoder";
using VideoModuleFunction = MovieEncoder* (*)(const char* container);
