// MP4 and WebM from the video module, loaded when the first video is asked
// for: programs start without FFmpeg's libraries, and where they or the module
// are missing only the videos are refused.
#include "MovieFile.h"

#include "LoadModule.h"
#include "RunCommand.h"
#include "VideoModule.h"

#include <exception>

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

// The module's encoder, its failures and those of the file it writes thrown
// again here.
class LoadedVideoEncoder : public MovieEncoder, private ModuleVideoOutput {
public:
    LoadedVideoEncoder(VideoModuleFunction makeEncoder, const char* container, MovieOutput& file) : File(file)
    {
        ModuleVideoEncoder* made = nullptr;
        const ModuleFailure failure = makeEncoder(container, *this, made);
        Encoder.reset(made);
        ThrowIfEitherFailed(failure);
    }

    void Add(const MovieFrame& frame) override { ThrowIfEitherFailed(Encoder->Add(frame)); }
    void Finish() override { ThrowIfEitherFailed(Encoder->Finish()); }

private:
    bool Write(std::string_view bytes) noexcept override
    {
        return Kept([&] { File.Write(bytes); });
    }

    bool Seek(std::int64_t offset) noexcept override
    {
        return Kept([&] { File.Seek(offset); });
    }

    // Runs `work` on the file, keeping the first failure that it throws.
    template <class Work>
    bool Kept(Work&& work) noexcept
    {
        try {
            work();
            return true;
        } catch (...) {
            if (!FileFailure) FileFailure = std::current_exception();
            return false;
        }
    }

    // The file's failure comes first: the module's is only that a write failed.
    void ThrowIfEitherFailed(const ModuleFailure& failure)
    {
        if (FileFailure) std::rethrow_exception(FileFailure);
        ThrowIfFailed<MovieError>(failure);
    }

    MovieOutput& File;
    std::exception_ptr FileFailure;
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

std::unique_ptr<MovieEncoder> MakeVideoEncoder(const std::string& path, MovieOutput& output)
{
    const VideoModule& module = LoadedVideoModule();
    if (!module.MakeEncoder) throw MovieError(module.Problem);
    return std::make_unique<LoadedVideoEncoder>(module.MakeEncoder, HasEnding(path, ".webm") ? "webm" : "mp4", output);
}
