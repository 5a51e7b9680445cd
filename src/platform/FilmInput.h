// Opening a film file for demuxing, by its content alone: the name and its
// extension play no part, and a container is never allowed to open further
// files or URLs it names. Internal to the platform layer.
#pragma once

#include "platform/FilmDecoder.h"
#include "platform/FilmFFmpeg.h"

#include <filesystem>

namespace platform::ffmpeg {

// Opens the file and reads its stream information. Only the containers a
// film can be in are opened, and only a film's codecs decode while probing.
FilmResult OpenFilmInput(const std::filesystem::path& path, InputPtr& input);

// Whether a decoder is one of a film's codecs; no other is opened.
bool IsFilmCodec(const AVCodec& decoder);

// The number of packets of one stream, from a separate pass over the whole
// file (for containers that do not say how many frames they hold).
int CountStreamPackets(const std::filesystem::path& path, int streamIndex);

} // namespace platform::ffmpeg
