// The text files of the data set: the credits (UTF-16 LE, CR LF), the
// subtitles (UTF-8, as written) and the CD folder's autorun.inf.
#pragma once

#include "Generator.h"

namespace datagen {

// UTF-8 text as UTF-16 LE bytes with a byte-order mark; every LF becomes CR LF.
std::vector<uint8_t> ToUtf16Lines(std::string_view utf8);

// Maker of "text" records: the source= file of the sources folder, converted
// to UTF-16 lines, or copied unchanged with encoding=utf8.
std::string MakeText(const FileRecord& file, const Context& context,
                     const std::filesystem::path& target);
// Maker of "other" records that this generator writes (autorun.inf).
std::string MakeOtherFile(const FileRecord& file, const Context& context,
                          const std::filesystem::path& target);

} // namespace datagen
