// A movie file of frames: an animated GIF, or an MP4 or WebM video where the
// build has FFmpeg's libraries (in the video module, loaded when the first
// video is asked for), chosen by the file's ending. Written as the frames
// come, and whole or not at all, as every file the programs write.
#pragma once

#include "AtomicFile.h"
#include "MovieFrame.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A movie that cannot be made; what() says why and what is allowed, in one line.
class MovieError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Frames per second, in every format.
inline constexpr int MovieFramesPerSecond = 10;

// Where an encoder writes a movie as it goes, so that no more than a frame is
// held. A video's container goes back at its end to fill in what it learns
// only then (sizes, where each frame is).
class MovieOutput {
public:
    virtual void Write(std::string_view bytes) = 0;
    // The next bytes go from `offset`, over what is written there.
    virtual void Seek(std::int64_t offset) = 0;

protected:
    ~MovieOutput() = default;
};

// Turns frames into a format's bytes, written to the output it was made with.
class MovieEncoder {
public:
    virtual ~MovieEncoder() = default;
    // Writes what follows from one more frame (perhaps nothing yet).
    virtual void Add(const MovieFrame& frame) = 0;
    // Writes the rest of the file.
    virtual void Finish() = 0;
};

// Empty when `path` ends in a movie format that this build writes (for a
// video, once its encoder is loaded), otherwise why not and what is allowed
// (without the path).
std::string MovieFormatProblem(const std::string& path);

// The video encoder for an .mp4 or .webm path, writing to `output`. Throws
// MovieError when the build has no FFmpeg libraries, the video module or the
// libraries cannot be loaded, or they cannot encode the format.
std::unique_ptr<MovieEncoder> MakeVideoEncoder(const std::string& path, MovieOutput& output);
// Whether this build writes MP4 and WebM, without loading anything: whether
// they can be written here is VideoEncoderProblem's to say.
bool VideosAvailable();
// Empty when the video encoder is ready, loading it at the first call;
// otherwise why MP4 and WebM cannot be written and what to install, in one line.
std::string VideoEncoderProblem();

// A movie written frame by frame into its file's temporary, which is renamed
// to its path when committed.
class MovieFile : private MovieOutput {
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
    void Write(std::string_view bytes) override;
    void Seek(std::int64_t offset) override;

    AtomicFile File;
    std::unique_ptr<MovieEncoder> Encoder;
};
