/*
 * Encodes a film picture by picture through FFmpeg, pulling its content from two callbacks.
 * WriteFilm builds a Writer for a single Write call, which checks the spec, opens the encoders,
 * then the file, and writes header, pictures with their sound, and trailer in that order.
 * WritePicture and WriteSound each turn one callback's result into a frame and hand it to Encode,
 * which moves finished packets into the shared output. Failures travel upwards as non-empty texts,
 * and the first one stops the work.
 */
#include "FilmWriter.h"

#include "platform/FilmFFmpeg.h"

#include <algorithm>

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace filmwriter {

using namespace platform::ffmpeg;

// Clips the rectangle to the picture, so callers may pass one that hangs over an edge or lies
// outside. In a picture 100 wide, x = -5 and w = 10 fill columns 0 to 4; a zero or negative size
// leaves the loops empty.
void FilmPicture::FillRect(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    const int left = std::max(x, 0);
    const int right = std::min(x + w, width);
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row) {
        for (int column = left; column < right; ++column) {
            uint8_t* pixel = &rgb[(size_t(row) * width + column) * 3];
            pixel[0] = r;
            pixel[1] = g;
            pixel[2] = b;
        }
    }
}

namespace {

// Closes the file before freeing the context that holds its handle. When the file was never opened
// pb is null, which avio_closep accepts, so early failures in Write need no cleanup of their own.
struct OutputDeleter {
    void operator()(AVFormatContext* context) const {
        avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputDeleter>;

std::string ErrorText(const char* step, int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return std::string(step) + ": " + text;
}

// Width and height must be even because YUV 4:2:0 stores one colour sample for each 2 x 2 block of
// pixels. A sound rate of 0 is valid and means no sound, but the channel count is checked even
// then.
bool IsValid(const FilmSpec& filmSpec) {
    return filmSpec.container && filmSpec.width > 0 && filmSpec.height > 0 &&
           filmSpec.width % 2 == 0 && filmSpec.height % 2 == 0 && filmSpec.frameCount > 0 &&
           filmSpec.framesPerSecond > 0 && filmSpec.keyFrameInterval > 0 &&
           filmSpec.audioRate >= 0 && filmSpec.audioChannels >= 1 && filmSpec.audioChannels <= 8;
}

// One encoder and the output stream it feeds.
struct Track {
    // Stays null for the sound track of a silent film; Write tests this to decide whether there is
    // sound to encode and flush.
    CodecPtr codec;
    // Owned by the output context, which frees it; the track only borrows it.
    AVStream* stream = nullptr;
};

// Serves one film: the tracks and the running sample count carry over from step to step and are
// not reset, so Write is to be called once per object.
class Writer {
public:
    Writer(const FilmSpec& filmSpec, const DrawPicture& draw, const MakeSound& sound)
        : m_spec(filmSpec), m_draw(draw), m_sound(sound) {}

    std::string Write(const std::filesystem::path& path);

private:
    std::string OpenTrack(Track& track, const char* encoderName,
                          const std::function<void(AVCodecContext&)>& configure);
    // Sends one frame and writes every packet the encoder then has ready; a null frame drains it
    // at the end.
    std::string Encode(Track& track, const AVFrame* frame);
    std::string WritePicture(int index);
    std::string WriteSound(int index);

    // The spec and both callbacks are held by reference, so they must outlive the writer.
    const FilmSpec& m_spec;
    const DrawPicture& m_draw;
    const MakeSound& m_sound;
    OutputPtr m_output;
    Track m_video;
    Track m_audio;
    ScalePtr m_scale;
    FilmPicture m_picture;
    FramePtr m_source; // the picture again, in rows swscale may read past
    FramePtr m_frame;  // what the encoder takes
    PacketPtr m_packet = MakePacket();
    // Sample frames sent so far, counted once for all channels; it is also the timestamp of the
    // next sound frame.
    int64_t m_samplesWritten = 0;
};

std::string Writer::OpenTrack(Track& track, const char* encoderName,
                              const std::function<void(AVCodecContext&)>& configure) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder) {
        return std::string("no encoder ") + encoderName;
    }
    track.codec.reset(avcodec_alloc_context3(encoder));
    track.stream = avformat_new_stream(m_output.get(), nullptr);
    if (!track.codec || !track.stream) {
        return "out of memory";
    }
    AVCodecContext& codec = *track.codec;
    // The settings have to be in place before avcodec_open2, which reads them.
    configure(codec);
    codec.flags |= AV_CODEC_FLAG_BITEXACT;
    // Such containers keep the codec's setup data in their own header. The flag must be set before
    // opening, so that the encoder puts this data in its extradata, which
    // avcodec_parameters_from_context then copies to the stream.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER) {
        codec.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int error = avcodec_open2(&codec, encoder, nullptr); error < 0) {
        return ErrorText(encoderName, error);
    }
    // Only a hint: avformat_write_header may choose another time base for the stream, which is why
    // Encode converts every packet.
    track.stream->time_base = codec.time_base;
    if (const int error = avcodec_parameters_from_context(track.stream->codecpar, &codec);
        error < 0) {
        return ErrorText(encoderName, error);
    }
    return {};
}

std::string Writer::Encode(Track& track, const AVFrame* frame) {
    if (const int error = avcodec_send_frame(track.codec.get(), frame); error < 0) {
        return ErrorText("encoding", error);
    }
    for (;;) {
        const int received = avcodec_receive_packet(track.codec.get(), m_packet.get());
        // One frame can yield no packet, one or several. EAGAIN means the encoder wants more
        // input, EOF that a drain has finished; both end the call successfully.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            return {};
        }
        if (received < 0) {
            return ErrorText("encoding", received);
        }
        // A picture lasts one tick; without it some muxers guess the last
        // picture's length and misstate the frame rate.
        if (m_packet->duration == 0 && track.codec->codec_type == AVMEDIA_TYPE_VIDEO) {
            m_packet->duration = 1;
        }
        // Encoder ticks become stream ticks. At 25 pictures per second, picture 3 has timestamp 3
        // in units of 1/25 second, which a stream counting milliseconds stores as 120.
        av_packet_rescale_ts(m_packet.get(), track.codec->time_base, track.stream->time_base);
        m_packet->stream_index = track.stream->index;
        // Takes over the packet's data and leaves m_packet blank, ready for the next receive. It
        // also orders the packets of both tracks by time.
        if (const int error = av_interleaved_write_frame(m_output.get(), m_packet.get());
            error < 0) {
            return ErrorText("writing", error);
        }
    }
}

std::string Writer::WritePicture(int index) {
    // The buffer is reused, so without this the callback would draw over the previous picture. It
    // starts from black instead.
    std::fill(m_picture.rgb.begin(), m_picture.rgb.end(), uint8_t(0));
    m_draw(index, m_picture);
    const int rowBytes = m_spec.width * 3;
    // The callback can change the size fields or the vector itself; the copy below reads exactly
    // this many bytes and would run past a smaller buffer.
    if (m_picture.width != m_spec.width || m_picture.height != m_spec.height ||
        m_picture.rgb.size() != size_t(rowBytes) * m_spec.height) {
        return "picture " + std::to_string(index) + " was drawn at another size";
    }
    // The encoder may still hold a reference to the last frame's buffer. This gives m_frame a
    // buffer of its own in that case, so that scaling does not overwrite a picture still in use.
    if (const int error = av_frame_make_writable(m_frame.get()); error < 0) {
        return ErrorText("picture", error);
    }
    av_image_copy_plane(m_source->data[0], m_source->linesize[0], m_picture.rgb.data(), rowBytes,
                        rowBytes, m_spec.height);
    sws_scale(m_scale.get(), m_source->data, m_source->linesize, 0, m_spec.height, m_frame->data,
              m_frame->linesize);
    m_frame->pts = index;
    m_frame->pict_type =
        index % m_spec.keyFrameInterval == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    return Encode(m_video, m_frame.get());
}

std::string Writer::WriteSound(int index) {
    const int64_t rate = m_spec.audioRate;
    const int64_t fps = m_spec.framesPerSecond;
    // Taking the difference of two rounded-down totals spreads the remainder without drift. At
    // 44100 Hz and 24 pictures per second, picture 0 gets 1837 - 0 = 1837 sample frames and
    // picture 1 gets 3675 - 1837 = 1838. The products are 64-bit so that long films do not
    // overflow.
    const int count = int((index + 1) * rate / fps - index * rate / fps);
    // Happens when the sound rate is below the picture rate: at 10 Hz and 25 pictures per second,
    // picture 0 gets 10 / 25 = 0 sample frames. The callback is not called for such a picture.
    if (count == 0) {
        return {};
    }
    FramePtr frame = MakeFrame();
    if (!frame) {
        return "out of memory";
    }
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = m_spec.audioRate;
    frame->nb_samples = count;
    av_channel_layout_default(&frame->ch_layout, m_spec.audioChannels);
    if (const int error = av_frame_get_buffer(frame.get(), 0); error < 0) {
        return ErrorText("sound", error);
    }
    // S16 is an interleaved format, so all channels lie in data[0]. The span covers the samples
    // alone, not any padding FFmpeg allocated after them.
    const std::span samples(reinterpret_cast<int16_t*>(frame->data[0]),
                            size_t(count) * m_spec.audioChannels);
    // A new frame buffer holds undefined values; clearing it gives silence where the callback
    // writes nothing or is not set.
    std::fill(samples.begin(), samples.end(), int16_t(0));
    if (m_sound) {
        m_sound(index, samples);
    }
    frame->pts = m_samplesWritten;
    m_samplesWritten += count;
    return Encode(m_audio, frame.get());
}

// The file is opened only after the spec, encoders and buffers have proved good, so a failure in
// those steps neither creates nor truncates it.
std::string Writer::Write(const std::filesystem::path& path) {
    if (!IsValid(m_spec)) {
        return "invalid film size, length or rates";
    }
    AVFormatContext* output = nullptr;
    if (const int error =
            avformat_alloc_output_context2(&output, nullptr, m_spec.container, nullptr);
        error < 0) {
        return ErrorText(m_spec.container, error);
    }
    m_output.reset(output);
    // Keeps varying data such as library version strings out of the container, as the encoder flag
    // in OpenTrack does for the codecs.
    m_output->flags |= AVFMT_FLAG_BITEXACT;
    std::string failure = OpenTrack(m_video, "mpeg4", [&](AVCodecContext& codec) {
        codec.width = m_spec.width;
        codec.height = m_spec.height;
        codec.time_base = {1, m_spec.framesPerSecond};
        codec.framerate = {m_spec.framesPerSecond, 1};
        codec.pix_fmt = AV_PIX_FMT_YUV420P;
        codec.gop_size = m_spec.keyFrameInterval;
        // Without B-frames the packets leave the encoder in display order.
        codec.max_b_frames = 0;
        // A fine fixed quantiser keeps flat colours flat; key frames come
        // only where the interval puts them.
        codec.flags |= AV_CODEC_FLAG_QSCALE;
        codec.global_quality = FF_QP2LAMBDA * 2;
        // sc_threshold is a private option of the encoder, not a field of the context; the search
        // flag lets the call find it there.
        av_opt_set_int(&codec, "sc_threshold", 1000000000, AV_OPT_SEARCH_CHILDREN);
    });
    if (failure.empty() && m_spec.audioRate > 0) {
        failure = OpenTrack(m_audio, "pcm_s16le", [&](AVCodecContext& codec) {
            codec.sample_fmt = AV_SAMPLE_FMT_S16;
            codec.sample_rate = m_spec.audioRate;
            codec.time_base = {1, m_spec.audioRate};
            av_channel_layout_default(&codec.ch_layout, m_spec.audioChannels);
        });
    }
    if (!failure.empty()) {
        return failure;
    }
    m_picture = {m_spec.width, m_spec.height,
                 std::vector<uint8_t>(size_t(m_spec.width) * m_spec.height * 3)};
    m_source = MakePictureFrame(AV_PIX_FMT_RGB24, m_spec.width, m_spec.height);
    m_frame = MakePictureFrame(AV_PIX_FMT_YUV420P, m_spec.width, m_spec.height);
    // Both sides have the same size, so this only converts RGB to YUV 4:2:0.
    m_scale.reset(sws_getContext(m_spec.width, m_spec.height, AV_PIX_FMT_RGB24, m_spec.width,
                                 m_spec.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND,
                                 nullptr, nullptr, nullptr));
    if (!m_scale || !m_source || !m_frame || !m_packet) {
        return "out of memory";
    }
    // With the explicit protocol, a path that contains a colon is not read by FFmpeg as a URL of
    // some other protocol.
    const std::string url = "file:" + path.string();
    if (const int error = avio_open(&m_output->pb, url.c_str(), AVIO_FLAG_WRITE); error < 0) {
        return ErrorText(path.c_str(), error);
    }
    if (const int error = avformat_write_header(m_output.get(), nullptr); error < 0) {
        return ErrorText("header", error);
    }
    // Each picture is followed by its own sound, so the two tracks advance together and the muxer
    // has little to hold back for interleaving.
    for (int index = 0; index < m_spec.frameCount && failure.empty(); ++index) {
        failure = WritePicture(index);
        if (failure.empty() && m_audio.codec) {
            failure = WriteSound(index);
        }
    }
    if (failure.empty()) {
        // Encoders may keep back packets; both must be drained before the trailer, after which
        // nothing more can be written.
        failure = Encode(m_video, nullptr);
    }
    if (failure.empty() && m_audio.codec) {
        failure = Encode(m_audio, nullptr);
    }
    if (failure.empty()) {
        if (const int error = av_write_trailer(m_output.get()); error < 0) {
            failure = ErrorText("trailer", error);
        }
    }
    return failure;
}

} // namespace

std::string WriteFilm(const std::filesystem::path& path, const FilmSpec& filmSpec,
                      const DrawPicture& draw, const MakeSound& sound) {
    return Writer(filmSpec, draw, sound).Write(path);
}

} // namespace filmwriter
