// The films: logos, the introduction and the closing film, a short film of
// every ride and show, and the four camera films of a chance drive.
#pragma once

#include "Generator.h"
#include "Track.h"

namespace datagen {

// Where the camera films show the car at picture index frame (0-based): on
// the centre of the square whose camera frame is frame mod 200, moving in a
// straight line between squares.
Point CameraPosition(const Manifest& manifest, int frame);

// Maker of "film" records (MPEG-4 Part 2 in Matroska, a key frame every 25
// frames, with a mono 16-bit PCM sound track at the effects' rate).
std::string MakeFilm(const FileRecord& file, const Context& context,
                     const std::filesystem::path& target);

} // namespace datagen
