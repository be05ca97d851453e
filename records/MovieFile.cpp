// Choosing a movie's format by its ending, and the GIF encoder.
#include "MovieFile.h"

#include "GifFile.h"
#include "RunCommand.h"
#include "VisibleText.h"

namespace {

class GifEncoder : public MovieEncoder {
public:
    std::string Add(const MovieFrame& frame) override
    {
        std::string bytes = Started ? "" : Gif.Start();
        Started = true;
        return bytes + Gif.Frame(frame.Pixels);
    }

    std::string Finish() override { return (Started ? "" : Gif.Start()) + GifFile::End(); }

private:
    GifFile Gif{MovieWidth, MovieHeight, MoviePalette, 100 / MovieFramesPerSecond};
    bool Started = false;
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

std::unique_ptr<MovieEncoder> MakeEncoder(const std::string& path)
{
    if (IsVideo(path)) return MakeVideoEncoder(path);
    return std::make_unique<GifEncoder>();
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

MovieFile::MovieFile(const std::string& path) : File(CheckedPath(path)), Encoder(MakeEncoder(path)) {}

void MovieFile::Add(const MovieFrame& frame)
{
    File.Write(Encoder->Add(frame));
}

AtomicFile& MovieFile::Finish()
{
    File.Write(Encoder->Finish());
    return File;
}
