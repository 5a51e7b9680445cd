#include "platform/FilmInput.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::ffmpeg {

void FormatInputDeleter::operator()(AVFormatContext* context) const {
    // The file was opened by us, so closing the demuxer leaves it open.
    AVIOContext* io = context->pb;
    avformat_close_input(&context);
    avio_closep(&io);
}

namespace {

// The containers a film of the game or of the free data set comes in: Bink,
// Matroska, AVI, and MPEG-4 with QuickTime (FFmpeg's names for their
// demuxers). Anything else at a film's name (a picture, a playlist, a text)
// is not a film, however FFmpeg could read it.
constexpr std::string_view kFilmContainers[] = {"bink", "matroska,webm", "avi",
                                                "mov,mp4,m4a,3gp,3g2,mj2"};

// Their video and sound codecs, by FFmpeg's decoder names: nothing else is
// opened, not even to probe the streams.
constexpr std::string_view kFilmCodecs[] = {
    "binkvideo",  "binkaudio_rdft", "binkaudio_dct", "mpeg4",   "h264",      "hevc",
    "mpeg1video", "mpeg2video",     "mjpeg",         "cinepak", "msmpeg4",   "vp8",
    "vp9",        "theora",         "pcm_s16le",     "pcm_u8",  "pcm_s24le", "pcm_f32le",
    "adpcm_ms",   "adpcm_ima_wav",  "mp3",           "aac",     "vorbis",    "opus",
    "flac"};

template <size_t N>
bool Listed(const std::string_view (&list)[N], std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

// The lists as FFmpeg's comma-separated whitelists.
std::string CodecWhitelist() {
    std::string list;
    for (const std::string_view codec : kFilmCodecs) {
        list += (list.empty() ? "" : ",") + std::string(codec);
    }
    return list;
}

// A film is one file: playlists, references and external data are refused.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

FilmResult OpenDemuxer(const std::filesystem::path& path, InputPtr& input) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return FilmResult::NotFound;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return FilmResult::CannotRead;
    }
    // The protocol prefix keeps any name a plain local file ("http:...",
    // "concat:..." and names with a colon are not URLs here).
    const std::string url = "file:" + path.string();
    AVIOContext* rawIo = nullptr;
    if (avio_open2(&rawIo, url.c_str(), AVIO_FLAG_READ, nullptr, nullptr) < 0) {
        return FilmResult::CannotRead;
    }
    IoPtr io(rawIo);
    // An empty name leaves the extension out of the probe. A weak match is
    // what FFmpeg itself keeps looking past: noise that resembles MPEG audio.
    const AVInputFormat* format = nullptr;
    if (av_probe_input_buffer2(io.get(), &format, "", nullptr, 0, 0) <= AVPROBE_SCORE_RETRY ||
        !format || !Listed(kFilmContainers, format->name)) {
        return FilmResult::NotAFilm;
    }
    AVFormatContext* context = avformat_alloc_context();
    if (!context) {
        return FilmResult::Damaged;
    }
    context->pb = io.get();
    context->io_open = RefuseNestedOpen;
    context->codec_whitelist = av_strdup(CodecWhitelist().c_str());
    if (!context->codec_whitelist) {
        avformat_free_context(context);
        return FilmResult::Damaged;
    }
    // On failure the context is freed here; the file stays ours.
    if (avformat_open_input(&context, "", format, nullptr) < 0) {
        return FilmResult::Damaged;
    }
    io.release();
    input.reset(context);
    return FilmResult::Ok;
}

} // namespace

bool IsFilmCodec(const AVCodec& decoder) {
    return Listed(kFilmCodecs, decoder.name);
}

FilmResult OpenFilmInput(const std::filesystem::path& path, InputPtr& input) {
    InputPtr opened;
    if (const FilmResult result = OpenDemuxer(path, opened); result != FilmResult::Ok) {
        return result;
    }
    if (avformat_find_stream_info(opened.get(), nullptr) < 0) {
        return FilmResult::Damaged;
    }
    input = std::move(opened);
    return FilmResult::Ok;
}

int CountStreamPackets(const std::filesystem::path& path, int streamIndex) {
    InputPtr input;
    if (OpenDemuxer(path, input) != FilmResult::Ok) {
        return 0;
    }
    PacketPtr packet = MakePacket();
    if (!packet) {
        return 0;
    }
    int count = 0;
    while (count < INT_MAX && av_read_frame(input.get(), packet.get()) >= 0) {
        count += packet->stream_index == streamIndex;
        av_packet_unref(packet.get());
    }
    return count;
}

} // namespace platform::ffmpeg
