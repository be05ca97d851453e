// The video module, steeplewood-video.so: MP4 and WebM through FFmpeg's
// libraries, which a program loads only when it is first asked for a video.
#pragma once

#include "ModuleBoundary.h"
#include "MovieFile.h"

inline constexpr const char* VideoModuleName = "steeplewood-video.so";

// The encoder in the module: MovieEncoder's calls, each handing back how it
// failed instead of throwing (ModuleBoundary.h).
class ModuleVideoEncoder {
public:
    virtual ~ModuleVideoEncoder() = default;
    virtual ModuleFailure Add(const MovieFrame& frame, std::string& bytes) noexcept = 0;
    virtual ModuleFailure Finish(std::string& bytes) noexcept = 0;
};

// The name of the function that the module exports: sets `made` to a new
// encoder for FFmpeg's container `container` ("mp4" or "webm"), which the
// caller owns, or says why it cannot.
inline constexpr const char* VideoModuleEntry = "SteeplewoodVideoEncoder";
using VideoModuleFunction = ModuleFailure (*)(const char* container, ModuleVideoEncoder*& made);
