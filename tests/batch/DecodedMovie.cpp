// Decoding a movie with FFmpeg's libraries, independently of the encoder.
#include "DecodedMovie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>
#include <stdexcept>

namespace {

// FFmpeg's free functions take the address of a pointer and null it. Here that is the deleter's
// own copy, which unique_ptr no longer needs.
template <typename T, void (*Free)(T**)>
struct Freed {
    void operator()(T* pointer) const { Free(&pointer); }
};
using Input = std::unique_ptr<AVFormatContext, Freed<AVFormatContext, avformat_close_input>>;
using Decoder = std::unique_ptr<AVCodecContext, Freed<AVCodecContext, avcodec_free_context>>;
using Packet = std::unique_ptr<AVPacket, Freed<AVPacket, av_packet_free>>;
using Frame = std::unique_ptr<AVFrame, Freed<AVFrame, av_frame_free>>;

// FFmpeg reports failure as a negative number. Zero and above pass, so a stream's index can be
// checked here too.
void Check(int result, const std::string& doing)
{
    if (result < 0) throw std::runtime_error("FFmpeg failed " + doing);
}

}  // namespace

DecodedMovie DecodeMovie(const std::string& path)
{
    AVFormatContext* opened = nullptr;
    Check(avformat_open_input(&opened, path.c_str(), nullptr, nullptr), "opening " + path);
    // Ownership starts only after the check: when opening fails, FFmpeg has freed the context
    // itself and `opened` is null.
    const Input input(opened);
    Check(avformat_find_stream_info(input.get(), nullptr), "reading the streams of " + path);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    Check(stream, "finding the video of " + path);
    const Decoder decoder(avcodec_alloc_context3(codec));
    const Packet packet(av_packet_alloc());
    const Frame frame(av_frame_alloc());
    if (!decoder || !packet || !frame) throw std::bad_alloc();
    Check(avcodec_parameters_to_context(decoder.get(), input->streams[stream]->codecpar), "setting the decoder up");
    Check(avcodec_open2(decoder.get(), codec, nullptr), "opening the decoder");

    DecodedMovie movie{input->iformat->name};
    // Takes out all the frames that are ready after each packet, as a decoder with waiting output
    // may refuse the next packet.
    const auto send = [&](const AVPacket* sent) {
        Check(avcodec_send_packet(decoder.get(), sent), "decoding " + path);
        while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) ++movie.Frames;
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) send(packet.get());
        // The one packet is reused, so its data is released each time round, for packets of other
        // streams too.
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that the input has ended; the frames it still held back come
    // out and are counted.
    send(nullptr);
    return movie;
}
