// A movie file of frames: an animated GIF, or an MP4 or WebM video where the
// build has FFmpeg's libraries (in the video module, loaded when the first
// video is asked for), chosen by the file's ending. Written whole or not at
// all, as every file the programs write.
#pragma once

#include "AtomicFile.h"
#include "MovieFrame.h"

#include <memory>
#include <stdexcept>
#include <string>

// A movie that cannot be made; what() says why and what is allowed, in one line.
class MovieError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Frames per second, in every format.
inline constexpr int MovieFramesPerSecond = 10;

// Turns frames into a format's bytes.
class MovieEncoder {
public:
    virtual ~MovieEncoder() = default;
    // The bytes that follow from one more frame (perhaps none yet).
    virtual std::string Add(const MovieFrame& frame) = 0;
    // The rest of the file.
    virtual std::string Finish() = 0;
};

// Empty when `path` ends in a movie format that this build writes (for a
// video, once its encoder is loaded), otherwise why not and what is allowed
// (without the path).
std::string MovieFormatProblem(const std::string& path);

// The video encoder for an .mp4 or .webm path. Throws MovieError when the
// build has no FFmpeg libraries, the video module or the libraries cannot be
// loaded, or they cannot encode the format.
std::unique_ptr<MovieEncoder> MakeVideoEncoder(const std::string& path);
// Whether this build writes MP4 and WebM, without loading anything: whether
// they can be written here is VideoEncoderProblem's to say.
bool VideosAvailable();
// Empty when the video encoder is ready, loading it at the first call;
// otherwise why MP4 and WebM cannot be written and what to install, in one line.
std::string VideoEncoderProblem();

class MovieFile {
public:
    // Checks the format and opens the file before any frame, so that a bad
    // ending or path stops the work at once. Throws MovieError or FileError.
    explicit MovieFile(const std::string& path);

    // Throws FileError or MovieError.
    void Add(const MovieFrame& frame);
    // Ends the movie and returns its file, to commit alone or with others.
    AtomicFile& Finish();
    void Commit() { Finish().Commit(); }

private:
    AtomicFile File;
    std::unique_ptr<MovieEncoder> Encoder;
};
