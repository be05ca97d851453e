// The video module: MP4 and WebM through FFmpeg's libraries, each frame's
// palette turned into the codec's colours, encoded with the container's usual
// codec, and muxed into the movie's file as the frames come.
#include "VideoModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace {

std::string FfmpegText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// The muxer's writes and seeks, passed on to the movie's file; a failure
// there (a full disk) is the program's to tell, and FFmpeg is told only that
// the write failed.
struct MuxerOutput {
    explicit MuxerOutput(ModuleVideoOutput& file) : File(file) {}

    ModuleVideoOutput& File;
    std::int64_t Position = 0;
    std::int64_t Size = 0;

    static int Write(void* opaque, const std::uint8_t* data, int size)
    {
        auto* self = static_cast<MuxerOutput*>(opaque);
        if (!self->File.Write({reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)}))
            return AVERROR(EIO);
        self->Position += size;
        self->Size = std::max(self->Size, self->Position);
        return size;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* self = static_cast<MuxerOutput*>(opaque);
        std::int64_t position = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return self->Size;
        case SEEK_SET: position = offset; break;
        case SEEK_CUR: position = self->Position + offset; break;
        case SEEK_END: position = self->Size + offset; break;
        default: return AVERROR(EINVAL);
        }
        if (!self->File.Seek(position)) return AVERROR(EIO);
        return self->Position = position;
    }
};

class VideoEncoder {
public:
    VideoEncoder(const char* container, ModuleVideoOutput& file) : Output(file)
    {
        try {
            Open(container);
        } catch (...) {
            Release();
            throw;
        }
    }

    ~VideoEncoder() { Release(); }

    void Add(const MovieFrame& frame)
    {
        Rgb.resize(frame.Pixels.size() * 3);
        for (std::size_t i = 0; i < frame.Pixels.size(); ++i) {
            const ::Rgb& colour = MoviePalette[frame.Pixels[i]];
            Rgb[3 * i] = colour.Red;
            Rgb[3 * i + 1] = colour.Green;
            Rgb[3 * i + 2] = colour.Blue;
        }
        Check(av_frame_make_writable(Picture), "making a video frame");
        const std::uint8_t* source[] = {Rgb.data()};
        const int stride[] = {3 * MovieWidth};
        sws_scale(Converter, source, stride, 0, MovieHeight, Picture->data, Picture->linesize);
        Picture->pts = FrameCount++;
        Encode(Picture);
    }

    void Finish()
    {
        Encode(nullptr);
        Check(av_write_trailer(Muxer), "finishing the video");
        avio_flush(Muxer->pb);
        Check(Muxer->pb->error, "finishing the video");
    }

private:
    void Open(const char* container)
    {
        // FFmpeg's notes on the codec would read as problems on standard error; its errors pass.
        av_log_set_level(AV_LOG_ERROR);
        Check(avformat_alloc_output_context2(&Muxer, nullptr, container, nullptr), "choosing the container");
        const AVCodec* codec = avcodec_find_encoder(Muxer->oformat->video_codec);
        if (!codec)
            throw MovieError(std::string("no ") + container + " video encoder in this build's FFmpeg libraries");
        Stream = avformat_new_stream(Muxer, nullptr);
        Codec = avcodec_alloc_context3(codec);
        if (!Stream || !Codec) throw std::bad_alloc();
        Codec->width = MovieWidth;
        Codec->height = MovieHeight;
        Codec->time_base = {1, MovieFramesPerSecond};
        Codec->framerate = {MovieFramesPerSecond, 1};
        Codec->pix_fmt = AV_PIX_FMT_YUV420P;
        Codec->gop_size = MovieFramesPerSecond * 10;
        // Sharp maps at a small size: quality before bit rate, and quick. An
        // option that the codec lacks is passed over.
        av_opt_set(Codec->priv_data, "crf", "18", 0);
        av_opt_set(Codec->priv_data, "preset", "veryfast", 0);
        av_opt_set(Codec->priv_data, "deadline", "realtime", 0);
        av_opt_set(Codec->priv_data, "cpu-used", "8", 0);
        // Real time looks at no later frames anyway; without this, VP9's
        // encoder keeps room for 25 of them (30 MiB) and writes the same bytes.
        av_opt_set(Codec->priv_data, "lag-in-frames", "0", 0);
        if (Muxer->oformat->flags & AVFMT_GLOBALHEADER) Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        // The same frames give the same bytes: no random identifier or
        // library version in the file, and a fixed number of threads rather
        // than one for each core the process may use, since H.264's encoder
        // splits its work by its threads and writes their number down.
        Muxer->flags |= AVFMT_FLAG_BITEXACT;
        Codec->thread_count = 4;
        Check(avcodec_open2(Codec, codec, nullptr), "opening the video encoder");
        Check(avcodec_parameters_from_context(Stream->codecpar, Codec), "setting the video stream up");
        Stream->time_base = Codec->time_base;

        constexpr int BufferSize = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
        Muxer->pb = avio_alloc_context(
            buffer, BufferSize, 1, &Output, nullptr,
            // FFmpeg's later versions pass the data as const.
            [](void* opaque, auto* data, int size) { return MuxerOutput::Write(opaque, data, size); },
            &MuxerOutput::Seek);
        if (!buffer || !Muxer->pb) throw std::bad_alloc();
        Check(avformat_write_header(Muxer, nullptr), "starting the video");

        Picture = av_frame_alloc();
        Packet = av_packet_alloc();
        if (!Picture || !Packet) throw std::bad_alloc();
        Picture->format = Codec->pix_fmt;
        Picture->width = MovieWidth;
        Picture->height = MovieHeight;
        Check(av_frame_get_buffer(Picture, 0), "making a video frame");
        Converter = sws_getContext(MovieWidth, MovieHeight, AV_PIX_FMT_RGB24, MovieWidth, MovieHeight,
                                   AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        if (!Converter) throw MovieError("the video's colours cannot be converted");
    }

    void Release()
    {
        sws_freeContext(Converter);
        av_packet_free(&Packet);
        av_frame_free(&Picture);
        avcodec_free_context(&Codec);
        if (Muxer && Muxer->pb) {
            av_freep(&Muxer->pb->buffer);
            avio_context_free(&Muxer->pb);
        }
        avformat_free_context(Muxer);
        Muxer = nullptr;
    }

    static void Check(int result, const char* doing)
    {
        if (result < 0) throw MovieError(std::string("FFmpeg failed ") + doing + ": " + FfmpegText(result));
    }

    // Sends `picture` (nullptr: the end) and muxes every packet that comes back.
    void Encode(const AVFrame* picture)
    {
        Check(avcodec_send_frame(Codec, picture), "encoding a frame");
        for (;;) {
            const int result = avcodec_receive_packet(Codec, Packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return;
            Check(result, "encoding a frame");
            // Each frame shows for one frame's time. Without a duration the
            // container times a frame by the next one's start, so the last
            // lasts no time, and MP4's edit list, which ends at the last
            // frame's start, leaves it out.
            Packet->duration = 1;
            av_packet_rescale_ts(Packet, Codec->time_base, Stream->time_base);
            Packet->stream_index = Stream->index;
            Check(av_interleaved_write_frame(Muxer, Packet), "writing a frame");
        }
    }

    MuxerOutput Output;
    AVFormatContext* Muxer = nullptr;
    AVStream* Stream = nullptr;
    AVCodecContext* Codec = nullptr;
    AVFrame* Picture = nullptr;
    AVPacket* Packet = nullptr;
    SwsContext* Converter = nullptr;
    std::vector<std::uint8_t> Rgb;
    std::int64_t FrameCount = 0;
};

// The encoder as the program calls it, from across the module's boundary.
class CaughtVideoEncoder : public ModuleVideoEncoder {
public:
    CaughtVideoEncoder(const char* container, ModuleVideoOutput& output) : Encoder(container, output) {}

    ModuleFailure Add(const MovieFrame& frame) noexcept override
    {
        return CatchForProgram([&] { Encoder.Add(frame); });
    }

    ModuleFailure Finish() noexcept override
    {
        return CatchForProgram([&] { Encoder.Finish(); });
    }

private:
    VideoEncoder Encoder;
};

}  // namespace

extern "C" ModuleFailure SteeplewoodVideoEncoder(const char* container, ModuleVideoOutput& output,
                                                 ModuleVideoEncoder*& made)
{
    return CatchForProgram([&] { made = new CaughtVideoEncoder(container, output); });
}
static_assert(std::is_same_v<decltype(&SteeplewoodVideoEncoder), VideoModuleFunction>);
