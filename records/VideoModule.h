// The video module, steeplewood-video.so: MP4 and WebM through FFmpeg's
// libraries, which a program loads only when it is first asked for a video.
#pragma once

#include "ModuleBoundary.h"
#include "MovieFile.h"

#include <cstdint>
#include <string_view>

inline constexpr const char* VideoModuleName = "steeplewood-video.so";

// The movie's file as the module writes it, from across the module's
// boundary: MovieOutput's calls, each saying whether it succeeded instead of
// throwing; the program keeps the reason, to throw once the module's call
// has returned.
class ModuleVideoOutput {
public:
    virtual bool Write(std::string_view bytes) noexcept = 0;
    virtual bool Seek(std::int64_t offset) noexcept = 0;

protected:
    ~ModuleVideoOutput() = default;
};

// The encoder in the module: MovieEncoder's calls, each handing back how it
// failed instead of throwing (ModuleBoundary.h).
class ModuleVideoEncoder {
public:
    virtual ~ModuleVideoEncoder() = default;
    virtual ModuleFailure Add(const MovieFrame& frame) noexcept = 0;
    virtual ModuleFailure Finish() noexcept = 0;
};

// The name of the function that the module exports: sets `made` to a new
// encoder for FFmpeg's container `container` ("mp4" or "webm") writing to
// `output`, which the caller owns, or says why it cannot.
inline constexpr const char* VideoModuleEntry = "SteeplewoodVideoEncoder";
using VideoModuleFunction = ModuleFailure (*)(const char* container, ModuleVideoOutput& output,
                                              ModuleVideoEncoder*& made);
