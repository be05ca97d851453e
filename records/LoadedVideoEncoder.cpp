// MP4 and WebM from the video module, loaded when the first video is asked
// for: programs start without FFmpeg's libraries, and where they or the module
// are missing only the videos are refused.
#include "MovieFile.h"

#include "LoadModule.h"
#include "RunCommand.h"
#include "VideoModule.h"

namespace {

struct VideoModule {
    VideoModuleFunction MakeEncoder = nullptr;
    std::string Problem;
};

// Loaded once, at the first call, whatever the thread.
const VideoModule& LoadedVideoModule()
{
    static const VideoModule module = [] {
        VideoModule loaded;
        try {
            loaded.MakeEncoder =
                reinterpret_cast<VideoModuleFunction>(LoadModuleFunction(VideoModuleName, VideoModuleEntry));
        } catch (const ModuleUnavailable& error) {
            loaded.Problem = std::string("MP4 and WebM movies are not available: ") + error.what() +
                             " (they need FFmpeg's libraries: apt-get install " FFMPEG_PACKAGES ")";
        }
        return loaded;
    }();
    return module;
}

// The module's encoder, its failures thrown again here.
class LoadedVideoEncoder : public MovieEncoder {
public:
    explicit LoadedVideoEncoder(std::unique_ptr<ModuleVideoEncoder> encoder) : Encoder(std::move(encoder)) {}

    std::string Add(const MovieFrame& frame) override
    {
        std::string bytes;
        ThrowIfFailed<MovieError>(Encoder->Add(frame, bytes));
        return bytes;
    }

    std::string Finish() override
    {
        std::string bytes;
        ThrowIfFailed<MovieError>(Encoder->Finish(bytes));
        return bytes;
    }

private:
    std::unique_ptr<ModuleVideoEncoder> Encoder;
};

}  // namespace

bool VideosAvailable()
{
    return true;
}

std::string VideoEncoderProblem()
{
    return LoadedVideoModule().Problem;
}

std::unique_ptr<MovieEncoder> MakeVideoEncoder(const std::string& path)
{
    const VideoModule& module = LoadedVideoModule();
    if (!module.MakeEncoder) throw MovieError(module.Problem);
    ModuleVideoEncoder* made = nullptr;
    const ModuleFailure failure = module.MakeEncoder(HasEnding(path, ".webm") ? "webm" : "mp4", made);
    std::unique_ptr<ModuleVideoEncoder> encoder(made);
    ThrowIfFailed<MovieError>(failure);
    return std::make_unique<LoadedVideoEncoder>(std::move(encoder));
}
