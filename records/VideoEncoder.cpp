// The video module: MP4 and WebM through FFmpeg's libraries, each frame's
// palette turned into the codec's colours, encoded with the container's usual
// codec, and muxed into memory, since the container is finished by going back
// to its start.
#include "VideoModule.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstring>

namespace {

std::string FfmpegText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// The file's bytes as the muxer writes and rewrites them.
struct MemoryOutput {
    std::string Bytes;
    std::int64_t Position = 0;

    static int Write(void* opaque, const std::uint8_t* data, int size)
    {
        auto* self = static_cast<MemoryOutput*>(opaque);
        const auto end = static_cast<std::size_t>(self->Position) + static_cast<std::size_t>(size);
        if (self->Bytes.size() < end) self->Bytes.resize(end);
        std::memcpy(self->Bytes.data() + self->Position, data, static_cast<std::size_t>(size));
        self->Position = static_cast<std::int64_t>(end);
        return size;
    }

    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence)
    {
        auto* self = static_cast<MemoryOutput*>(opaque);
        const auto size = static_cast<std::int64_t>(self->Bytes.size());
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE: return size;
        case SEEK_SET: self->Position = offset; break;
        case SEEK_CUR: self->Position += offset; break;
        case SEEK_END: self->Position = size + offset; break;
        default: return -1;
        }
        return self->Position;
    }
};

class VideoEncoder : public MovieEncoder {
public:
    explicit VideoEncoder(const char* container)
    {
        try {
            Open(container);
        } catch (...) {
            Release();
            throw;
        }
    }

    ~VideoEncoder() override { Release(); }

    std::string Add(const MovieFrame& frame) override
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
        return {};
    }

    std::string Finish() override
    {
        Encode(nullptr);
        Check(av_write_trailer(Muxer), "finishing the video");
        avio_flush(Muxer->pb);
        return std::move(Output.Bytes);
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
        if (Muxer->oformat->flags & AVFMT_GLOBALHEADER) Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Check(avcodec_open2(Codec, codec, nullptr), "opening the video encoder");
        Check(avcodec_parameters_from_context(Stream->codecpar, Codec), "setting the video stream up");
        Stream->time_base = Codec->time_base;

        constexpr int BufferSize = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
        Muxer->pb = avio_alloc_context(
            buffer, BufferSize, 1, &Output, nullptr,
            // FFmpeg's later versions pass the data as const.
            [](void* opaque, auto* data, int size) { return MemoryOutput::Write(opaque, data, size); },
            &MemoryOutput::Seek);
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
            av_packet_rescale_ts(Packet, Codec->time_base, Stream->time_base);
            Packet->stream_index = Stream->index;
            Check(av_interleaved_write_frame(Muxer, Packet), "writing a frame");
        }
    }

    MemoryOutput Output;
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
    explicit CaughtVideoEncoder(const char* container) : Encoder(container) {}

    ModuleFailure Add(const MovieFrame& frame, std::string& bytes) noexcept override
    {
        return CatchForProgram([&] { bytes = Encoder.Add(frame); });
    }

    ModuleFailure Finish(std::string& bytes) noexcept override
    {
        return CatchForProgram([&] { bytes = Encoder.Finish(); });
    }

private:
    VideoEncoder Encoder;
};

}  // namespace

extern "C" ModuleFailure SteeplewoodVideoEncoder(const char* container, ModuleVideoEncoder*& made)
{
    return CatchForProgram([&] { made = new CaughtVideoEncoder(container); });
}
static_assert(std::is_same_v<decltype(&SteeplewoodVideoEncoder), VideoModuleFunction>);
