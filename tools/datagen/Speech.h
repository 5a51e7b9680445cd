// The presenter's lines, spoken by espeak-ng from data/speech/USEnglish.tsv
// (name TAB text, one line each).
#pragma once

#include "Generator.h"

#include <map>
#include <optional>
#include <vector>

namespace datagen {

// The lines of a TSV text by name; nothing when a row is malformed or a name repeats.
std::optional<std::map<std::string, std::string>> ParseSpeechLines(std::string_view text,
                                                                   std::string& error);

// espeak-ng carries state from one line into the next, so a line's samples
// depend on the lines spoken before it in the process: lines must be spoken
// in one fixed order (the manifest's) for the output to be the same each run.
// Speaks the line named by the file's stem into samples; answers an error text.
std::string SpeakLine(const FileRecord& file, const Context& context,
                      std::vector<int16_t>& samples);

// Maker of "speech" records: SpeakLine written as a WAVE file.
std::string MakeSpeech(const FileRecord& file, const Context& context,
                       const std::filesystem::path& target);

// Speaks a line that is not to be written, so the lines after it come out
// as they do in a full run.
std::string SkipSpeech(const FileRecord& file, const Context& context);

} // namespace datagen
