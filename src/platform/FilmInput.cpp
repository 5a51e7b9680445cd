#include "platform/FilmInput.h"

#include <climits>
#include <string>
#include <system_error>

namespace platform::ffmpeg {

void FormatInputDeleter::operator()(AVFormatContext* context) const {
    // The file was opened by us, so closing the demuxer leaves it open.
    AVIOContext* io = context->pb;
    avformat_close_input(&context);
    avio_closep(&io);
}

namespace {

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
        !format) {
        return FilmResult::NotAFilm;
    }
    AVFormatContext* context = avformat_alloc_context();
    if (!context) {
        return FilmResult::Damaged;
    }
    context->pb = io.get();
    context->io_open = RefuseNestedOpen;
    // On failure the context is freed here; the file stays ours.
    if (avformat_open_input(&context, "", format, nullptr) < 0) {
        return FilmResult::Damaged;
    }
    io.release();
    input.reset(context);
    return FilmResult::Ok;
}

} // namespace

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
