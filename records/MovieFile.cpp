// Choosing a movie's format by its ending, and the GIF encoder.
#include "MovieFile.h"

#include "GifFile.h"
#include "RunCommand.h"
#include "VisibleText.h"

namespace {

// Sends a movie's bytes from its frames to its file, with an encoder picked by the path's ending.
// MovieFile passes itself to the encoder as the output, so a frame goes from Add into the encoder
// and comes back as bytes through Write and Seek to the AtomicFile. The GIF encoder writes its
// start while it is built, then a piece for each frame, and its end in Finish; it never seeks, so
// it needs no seekable file as a video does.
class GifEncoder : public MovieEncoder {
public:
    explicit GifEncoder(MovieOutput& output) : Output(output) { Output.Write(Gif.Start()); }

    void Add(const MovieFrame& frame) override { Output.Write(Gif.Frame(frame.Pixels)); }
    void Finish() override { Output.Write(GifFile::End()); }

private:
    MovieOutput& Output;
    // GIF counts delays in hundredths of a second: at 10 frames per second, each frame stays for
    // 100 / 10 = 10 of them.
    GifFile Gif{MovieWidth, MovieHeight, MoviePalette, 100 / MovieFramesPerSecond};
};

bool IsVideo(const std::string& path)
{
    return HasEnding(path, ".mp4") || HasEnding(path, ".webm");
}

// `path`, when this build writes its format.
const std::string& CheckedPath(const std::string& path)
{
    if (const std::string problem = MovieFormatProblem(path); !problem.empty())
        throw MovieError("\"" + VisibleText(path) + "\": " + problem);
    return path;
}

std::unique_ptr<MovieEncoder> MakeEncoder(const std::string& path, const AtomicFile& file, MovieOutput& output)
{
    if (!IsVideo(path)) return std::make_unique<GifEncoder>(output);
    if (!file.Seekable())
        throw MovieError("\"" + VisibleText(path) +
                         "\": a pipe or a device, where a video cannot be finished (its container goes back to "
                         "fill in its start); allowed: a file, or a file name ending in .gif");
    return MakeVideoEncoder(path, output);
}

}  // namespace

std::string MovieFormatProblem(const std::string& path)
{
    if (IsVideo(path)) {
        const std::string problem = VideoEncoderProblem();
        return problem.empty() ? problem : problem + "; allowed: a file name ending in .gif";
    }
    if (HasEnding(path, ".gif")) return {};
    return std::string("unknown movie format; allowed: a file name ending in ") +
           (VideosAvailable() ? ".gif, .mp4 or .webm" : ".gif (this build has no FFmpeg libraries for .mp4 and .webm)");
}

// File must stay declared before Encoder: making the encoder asks the open file whether it can
// seek, and a GifEncoder already writes its start through *this into File.
MovieFile::MovieFile(const std::string& path) : File(CheckedPath(path)), Encoder(MakeEncoder(path, File, *this)) {}

void MovieFile::Add(const MovieFrame& frame)
{
    Encoder->Add(frame);
}

AtomicFile& MovieFile::Finish()
{
    Encoder->Finish();
    return File;
}

void MovieFile::Write(std::string_view bytes)
{
    File.Write(bytes);
}

void MovieFile::Seek(std::int64_t offset)
{
    File.Seek(offset);
}
