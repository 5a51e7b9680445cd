/*
 * Plays a film file forward frame by frame, with seeking, scaling to 16-bit pixels and optional
 * sound. One demuxer feeds both streams: ReadPacket queues video packets and decodes sound packets
 * at once, so asking for a picture can fill the sound queue and asking for sound can fill the
 * picture queue. DecodeFrame makes the next picture current and CopyFrame converts that picture
 * without advancing. SeekToFrame resets both streams, decodes up to the target and holds it for
 * the next DecodeFrame. All of this lives in State, which exists only while a film is open.
 */
#include "platform/FilmDecoder.h"

#include "platform/FilmAudio.h"
#include "platform/FilmFFmpeg.h"
#include "platform/FilmInput.h"

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <mutex>
#include <optional>

extern "C" {
#include <libavutil/imgutils.h>
}

namespace platform {

namespace {

constexpr int kDecoderThreads = 2;

using namespace ffmpeg;

// Video packets read ahead while the sound was wanted sooner; past this the
// film is badly interleaved and the sound waits for the pictures.
constexpr size_t kMaxQueuedVideoPackets = 256;

// Indexed by the value of FilmResult, so the order must follow the enum; the assertion below ties
// the length to NotOpen as its last value.
constexpr std::array<const char*, 9> kResultTexts{
    "ok",
    "no frame after the last one",
    "no such file",
    "the file cannot be read",
    "not a film (unknown content or no video)",
    "the film is damaged",
    "unsupported video codec or frame rate",
    "frame number or destination out of range",
    "no film is open",
};
static_assert(kResultTexts.size() == size_t(FilmResult::NotOpen) + 1);

// swscale's vector code writes whole blocks of pixels, past the end of a row
// whose width is not a multiple of the block; such rows go through a frame
// whose rows are whole blocks.
constexpr int kScaleBlockPixels = 32;
// Both destination formats take two bytes per pixel, so a block is 32 * 2 = 64 bytes.
constexpr int kScaleBlockBytes = kScaleBlockPixels * 2;

constexpr AVPixelFormat ToAvFormat(FilmPixelFormat format) {
    return format == FilmPixelFormat::Rgb555 ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB565LE;
}

bool IsValidRate(AVRational rate) {
    return rate.num > 0 && rate.den > 0;
}

// FFmpeg reports to standard error; only real errors are worth a line there.
void QuietenLibraries() {
    // The log level is one setting for the whole process, so the first film opened sets it for all
    // of them.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

} // namespace

const char* FilmResultText(FilmResult result) {
    const auto index = size_t(result);
    return index < kResultTexts.size() ? kResultTexts[index] : "unknown result";
}

// Everything that belongs to one open film. Open builds a new one and Close drops it whole, so
// nothing carries over from film to film.
struct FilmDecoder::State {
    FilmInfo info;
    InputPtr input;
    CodecPtr video;
    int videoStream = -1;
    AVRational timeBase{0, 1};
    AVRational frameRate{0, 1};
    // Timestamp of frame 0 in units of timeBase; it need not be zero, so frame numbers are counted
    // from it.
    int64_t startTime = 0;
    std::optional<FilmAudio> audio;
    int audioStream = -1;
    // Compressed pictures in file order, read but not yet decoded. ReadAudio adds to it while
    // looking for sound, and a seek empties it.
    std::deque<PacketPtr> videoPackets;
    PacketPtr packet = MakePacket();
    FramePtr frame = MakeFrame();   // the frame last given, kept past the end
    FramePtr decoded = MakeFrame(); // where the decoder writes
    // Number of the picture in frame, or -1 before the first one and after a seek that found none.
    int frameIndex = -1;
    bool targetHeld = false; // a seek left its frame here for DecodeFrame
    bool demuxEnded = false;
    bool demuxFailed = false; // ended on an error, not at the end of the file
    // The null packet that ends the stream has been sent; cleared by a seek.
    bool videoDrained = false;
    ScalePtr scale;
    FramePtr converted; // CopyFrame's rows for destinations swscale would overrun

    FilmResult OpenStreams(const std::filesystem::path& path, const FilmOpenOptions& options);
    void OpenAudio(const FilmOpenOptions& options);
    bool ReadPacket();
    FilmResult DecodeVideo();
    int IndexOf(const AVFrame& decoded) const;
    int64_t TimestampOf(int index) const;
    bool SeekNear(int index, int64_t timestamp);
};

// Fills the state in order: input, video stream, decoder, frame count, then sound. An early
// failure leaves it half filled, and Open then throws it away.
FilmResult FilmDecoder::State::OpenStreams(const std::filesystem::path& path,
                                           const FilmOpenOptions& options) {
    if (!packet || !frame || !decoded) {
        return FilmResult::Damaged;
    }
    if (const FilmResult result = OpenFilmInput(path, input); result != FilmResult::Ok) {
        return result;
    }
    videoStream = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A cover picture in a sound file also counts as a video stream, but it is no film.
    if (videoStream < 0 ||
        (input->streams[videoStream]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        return FilmResult::NotAFilm;
    }
    const AVStream& stream = *input->streams[videoStream];
    const AVCodecParameters& parameters = *stream.codecpar;
    // Frame numbers come from timestamps, so the rate they step by counts;
    // the average rate of some containers is off by the last frame's length.
    frameRate = IsValidRate(stream.r_frame_rate) ? stream.r_frame_rate : stream.avg_frame_rate;
    if (!IsValidRate(frameRate)) {
        return FilmResult::Unsupported;
    }
    const AVCodec* decoder = avcodec_find_decoder(parameters.codec_id);
    if (!decoder || !IsFilmCodec(*decoder)) {
        return FilmResult::Unsupported;
    }
    video.reset(avcodec_alloc_context3(decoder));
    if (!video || avcodec_parameters_to_context(video.get(), &parameters) < 0) {
        return FilmResult::Damaged;
    }
    video->pkt_timebase = stream.time_base;
    // A few threads keep 640x480 decoding fast; one per core would multiply
    // the frames a damaged stream can make each thread allocate.
    video->thread_count = kDecoderThreads;
    if (avcodec_open2(video.get(), decoder, nullptr) < 0 || parameters.width <= 0 ||
        parameters.height <= 0) {
        return FilmResult::Damaged;
    }
    timeBase = stream.time_base;
    startTime = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    // Some containers do not state how many frames they hold; the packets of the video stream are
    // then counted instead.
    const int64_t frames =
        stream.nb_frames > 0 ? stream.nb_frames : CountStreamPackets(path, videoStream);
    if (frames <= 0) {
        return FilmResult::NotAFilm;
    }
    info.container = input->iformat->name;
    info.videoCodec = avcodec_get_name(parameters.codec_id);
    info.width = parameters.width;
    info.height = parameters.height;
    info.frameCount = int(std::min<int64_t>(frames, INT_MAX));
    info.frameRate = {frameRate.num, frameRate.den};
    OpenAudio(options);
    // The demuxer is told to drop the streams nobody reads. This has to follow OpenAudio, which
    // sets audioStream; it stays -1 when sound is unwanted or cannot be decoded, and the sound
    // streams are then dropped as well.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (int(i) != videoStream && int(i) != audioStream) {
            input->streams[i]->discard = AVDISCARD_ALL;
        }
    }
    return FilmResult::Ok;
}

void FilmDecoder::State::OpenAudio(const FilmOpenOptions& options) {
    // Passing videoStream asks for the sound that goes with the chosen pictures.
    const int best =
        av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, videoStream, nullptr, 0);
    if (best < 0) {
        return;
    }
    const AVStream& stream = *input->streams[best];
    // Filled in before the options are looked at, so Info describes the film's sound even when it
    // is not decoded.
    info.audioCodec = avcodec_get_name(stream.codecpar->codec_id);
    info.audioRate = stream.codecpar->sample_rate;
    info.audioChannels = stream.codecpar->ch_layout.nb_channels;
    if (!options.audio) {
        return;
    }
    audio.emplace();
    if (audio->Open(stream, options.audioRate, options.audioChannels)) {
        audioStream = best;
    } else {
        // Sound that cannot be decoded does not stop the film from opening; it simply plays
        // without.
        audio.reset();
    }
}

// Reads one packet: video is queued, sound decoded at once, the rest dropped.
bool FilmDecoder::State::ReadPacket() {
    if (demuxEnded) {
        return false;
    }
    if (const int error = av_read_frame(input.get(), packet.get()); error < 0) {
        // Stays set until a seek, so later calls answer false without touching the demuxer again.
        demuxEnded = true;
        demuxFailed = error != AVERROR_EOF;
        if (audio) {
            // No more sound can come, so what the decoder and resampler hold is put in the queue
            // now.
            audio->Finish();
        }
        return false;
    }
    if (packet->stream_index == videoStream) {
        PacketPtr queued = MakePacket();
        if (queued) {
            av_packet_move_ref(queued.get(), packet.get());
            videoPackets.push_back(std::move(queued));
        }
    } else if (audio && packet->stream_index == audioStream) {
        audio->Decode(*packet);
    }
    // Does nothing for a queued packet, whose contents have moved out; for sound and other packets
    // it releases the data before the next read.
    av_packet_unref(packet.get());
    return true;
}

// Asks the decoder for a picture first and feeds it only when it wants input, because one packet
// need not yield one picture. The result is Ok with frame and frameIndex replaced, End when the
// film is over, or Damaged.
FilmResult FilmDecoder::State::DecodeVideo() {
    for (;;) {
        const int received = avcodec_receive_frame(video.get(), decoded.get());
        if (received >= 0) {
            // The old picture is released only once a new one exists, so the last picture can
            // still be copied after End.
            av_frame_unref(frame.get());
            av_frame_move_ref(frame.get(), decoded.get());
            frameIndex = IndexOf(*frame);
            return FilmResult::Ok;
        }
        if (received == AVERROR_EOF) {
            // The decoder drains in the same way after a read error as at the true end of the
            // file; the flag tells them apart.
            return demuxFailed ? FilmResult::Damaged : FilmResult::End;
        }
        if (received != AVERROR(EAGAIN)) {
            return FilmResult::Damaged;
        }
        // Reads on until a picture turns up, since several sound packets may lie in between; those
        // are decoded on the way.
        while (videoPackets.empty() && ReadPacket()) {
        }
        if (videoPackets.empty()) {
            // The null packet is sent once. A decoder that still asks for input after it ends the
            // film, where sending again could loop for ever.
            if (videoDrained) {
                return FilmResult::End;
            }
            videoDrained = true;
            avcodec_send_packet(video.get(), nullptr);
            continue;
        }
        const PacketPtr next = std::move(videoPackets.front());
        videoPackets.pop_front();
        // A packet the decoder refuses is skipped; the decoder conceals it.
        const int sent = avcodec_send_packet(video.get(), next.get());
        if (sent < 0 && sent != AVERROR_INVALIDDATA) {
            return FilmResult::Damaged;
        }
    }
}

// Frame numbers follow the presentation time, so they stay right across
// seeks; a frame without one follows its predecessor.
int FilmDecoder::State::IndexOf(const AVFrame& decoded) const {
    const int64_t timestamp = decoded.best_effort_timestamp;
    if (timestamp == AV_NOPTS_VALUE) {
        return frameIndex + 1;
    }
    // At 25 frames a second with a time base of 1/1000 and a start of 40, timestamp 120 gives (120
    // - 40) / 40 = frame 2. Rounding to the nearest absorbs coarse timestamps: at 30 frames a
    // second, 33 ms after the start is 0.99 and becomes frame 1.
    const int64_t index = av_rescale_q_rnd(timestamp - startTime, timeBase, av_inv_q(frameRate),
                                           AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    // Stops one short of the ends of int, so adding one for a following frame without a timestamp
    // still fits.
    return int(std::clamp<int64_t>(index, INT_MIN + 1, INT_MAX - 1));
}

// The way back from IndexOf: with the same numbers, frame 2 is 40 + 2 * 40 = 120.
int64_t FilmDecoder::State::TimestampOf(int index) const {
    return startTime + av_rescale_q(index, av_inv_q(frameRate), timeBase);
}

// Seeks to the key frame at or before timestamp and decodes forward until the
// frame before index. False when that overshot (or the demuxer cannot seek),
// so the caller can start again from the beginning.
bool FilmDecoder::State::SeekNear(int index, int64_t timestamp) {
    if (av_seek_frame(input.get(), videoStream, timestamp, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    // The decoder still holds pictures from the old position, and the queued packets belong there
    // too. Both must go before decoding starts again, or old pictures would be taken for new ones.
    avcodec_flush_buffers(video.get());
    videoPackets.clear();
    demuxEnded = demuxFailed = videoDrained = false;
    targetHeld = false;
    frameIndex = -1;
    if (audio) {
        // Gives the sound the target's own time, not that of the key frame, so the stretch decoded
        // on the way to the target is trimmed off.
        audio->Restart(double(TimestampOf(index)) * av_q2d(timeBase));
    }
    bool first = true;
    while (DecodeVideo() == FilmResult::Ok) {
        if (frameIndex >= index) {
            // With frame 10 wanted, a first picture numbered 12 means the seek landed too late and
            // the answer is false. The run 8, 9, 11 means that the stream has no frame 10, so 11
            // stands in for it and the answer is true.
            return !first || frameIndex == index;
        }
        first = false;
    }
    // The film ended before the frame: nothing is held.
    frameIndex = -1;
    return true;
}

// Defined here, where State is complete, because destroying the owned state needs its full
// definition.
FilmDecoder::FilmDecoder() = default;
FilmDecoder::~FilmDecoder() = default;

FilmResult FilmDecoder::Open(const std::filesystem::path& path, const FilmOpenOptions& options) {
    // The old film is closed before anything is checked, so a failed Open leaves no film open.
    Close();
    if (options.audio && (options.audioRate < 8000 || options.audioRate > 192000 ||
                          options.audioChannels < 1 || options.audioChannels > 2)) {
        return FilmResult::BadArgument;
    }
    QuietenLibraries();
    auto state = std::make_unique<State>();
    if (const FilmResult result = state->OpenStreams(path, options); result != FilmResult::Ok) {
        return result;
    }
    // Stored only when every stream is ready; an open decoder therefore has a working video
    // decoder and a frame count above zero.
    m_state = std::move(state);
    return FilmResult::Ok;
}

void FilmDecoder::Close() {
    m_state.reset();
}

bool FilmDecoder::IsOpen() const {
    return m_state != nullptr;
}

const FilmInfo& FilmDecoder::Info() const {
    // A lasting empty value to refer to when no film is open. The reference to a real film's info
    // ends with its state, at Close or the next Open.
    static const FilmInfo kNone;
    return m_state ? m_state->info : kNone;
}

FilmResult FilmDecoder::DecodeFrame() {
    if (!m_state) {
        return FilmResult::NotOpen;
    }
    // SeekToFrame has already decoded this picture, so the first call after it only hands it over.
    // After SeekToFrame(10), one call gives frame 10 and the next decodes the one after it.
    if (m_state->targetHeld) {
        m_state->targetHeld = false;
        return FilmResult::Ok;
    }
    return m_state->DecodeVideo();
}

int FilmDecoder::FrameIndex() const {
    return m_state ? m_state->frameIndex : -1;
}

// Converts and scales the current picture into the caller's memory; it may be called repeatedly
// for one picture. The pitch is in bytes, so a width of 640 needs at least 1280.
FilmResult FilmDecoder::CopyFrame(const FilmDestination& destination) {
    if (!m_state) {
        return FilmResult::NotOpen;
    }
    const AVFrame& source = *m_state->frame;
    if (m_state->frameIndex < 0 || !source.data[0] || !destination.pixels ||
        destination.width <= 0 || destination.height <= 0 ||
        destination.pitch < destination.width * 2) {
        return FilmResult::BadArgument;
    }
    // The old context is released into the call, which either returns it again when the settings
    // match or frees it and makes another. The result is owned once more by the reset below.
    SwsContext* scale = sws_getCachedContext(m_state->scale.release(), source.width, source.height,
                                             AVPixelFormat(source.format), destination.width,
                                             destination.height, ToAvFormat(destination.format),
                                             SWS_BILINEAR, nullptr, nullptr, nullptr);
    m_state->scale.reset(scale);
    if (!scale) {
        return FilmResult::Unsupported;
    }
    auto* const pixels = static_cast<uint8_t*>(destination.pixels);
    // A width of 640 is 20 whole blocks and is scaled straight into the destination; 650 is not a
    // multiple of 32 and takes the longer way.
    if (destination.width % kScaleBlockPixels == 0) {
        uint8_t* const planes[4] = {pixels};
        const int pitches[4] = {destination.pitch};
        return sws_scale(scale, source.data, source.linesize, 0, source.height, planes, pitches) > 0
                   ? FilmResult::Ok
                   : FilmResult::Damaged;
    }
    FramePtr& converted = m_state->converted;
    const AVPixelFormat format = ToAvFormat(destination.format);
    // The spare frame is kept between calls and made anew only when the destination's size or
    // format changes.
    if (!converted || converted->width != destination.width ||
        converted->height != destination.height || converted->format != format) {
        converted =
            MakePictureFrame(format, destination.width, destination.height, kScaleBlockBytes);
        if (!converted) {
            return FilmResult::Damaged;
        }
    }
    if (sws_scale(scale, source.data, source.linesize, 0, source.height, converted->data,
                  converted->linesize) <= 0) {
        return FilmResult::Damaged;
    }
    // Copies just the pixels of each row, so the bytes between the row's end and the pitch stay
    // untouched.
    av_image_copy_plane(pixels, destination.pitch, converted->data[0], converted->linesize[0],
                        destination.width * 2, destination.height);
    return FilmResult::Ok;
}

FilmResult FilmDecoder::SeekToFrame(int index) {
    if (!m_state) {
        return FilmResult::NotOpen;
    }
    State& state = *m_state;
    if (index < 0 || index >= state.info.frameCount) {
        return FilmResult::BadArgument;
    }
    // The second try starts from the beginning of the stream and is made only when the first
    // overshot or was refused. It is slower, as every frame up to the target is decoded.
    if (!state.SeekNear(index, state.TimestampOf(index)) &&
        !state.SeekNear(index, state.startTime)) {
        return FilmResult::Damaged;
    }
    // Decoding stopped before reaching the target, which can happen when the stated frame count is
    // larger than what the file yields.
    if (state.frameIndex < 0) {
        return FilmResult::End;
    }
    state.targetHeld = true;
    return FilmResult::Ok;
}

bool FilmDecoder::HasAudio() const {
    return m_state && m_state->audio;
}

int FilmDecoder::AudioChannels() const {
    return HasAudio() ? m_state->audio->Channels() : 0;
}

size_t FilmDecoder::ReadAudio(std::span<int16_t> samples) {
    if (!HasAudio()) {
        return 0;
    }
    State& state = *m_state;
    FilmAudio& audio = *state.audio;
    // Counted in sample frames, as QueuedFrames is: room for 2048 stereo samples wants 1024.
    const size_t wanted = samples.size() / size_t(audio.Channels());
    // Reads on until enough sound is queued, the sound is finished, the file ends or 256 video
    // packets are waiting. In the last three cases the answer may be short. The video packets
    // passed on the way stay queued for DecodeVideo, so no picture is lost by reading sound ahead.
    while (audio.QueuedFrames() < wanted && !audio.IsFinished() &&
           state.videoPackets.size() < kMaxQueuedVideoPackets && state.ReadPacket()) {
    }
    return audio.Read(samples);
}

} // namespace platform
