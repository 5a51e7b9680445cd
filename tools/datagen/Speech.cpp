/*
 * Turns a named line of text into 16-bit samples through espeak-ng and, for lines to be kept,
 * writes them as a WAVE file. SpeakLine does the work for both callers: under the lock it looks up
 * the text in a cached table, starts the engine on first use and lets a callback fill the caller's
 * vector. An empty string means success, so MakeSpeech writes a file only after a line that gave
 * sound.
 */
#include "Speech.h"

#include "Encoders.h"
#include "TextLines.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include <espeak-ng/speak_lib.h>

namespace datagen {

namespace {

constexpr const char* kLanguageFile = "speech/USEnglish.tsv";

// espeak-ng keeps one global synthesiser: every use holds this lock.
std::mutex g_speechLock;
// Where Collect appends. SpeakLine sets it just for the length of one synthesis call, under the
// lock, so it does not outlive the caller's vector.
std::vector<int16_t>* g_collecting = nullptr;

// The engine delivers a line in several chunks and signals the end with null samples, hence the
// test. Returning 0 tells it to go on.
int Collect(short* samples, int count, espeak_EVENT*) {
    if (samples != nullptr && g_collecting != nullptr) {
        g_collecting->insert(g_collecting->end(), samples, samples + count);
    }
    return 0;
}

bool StartSynthesiser() {
    // The static initialiser runs once per process, so a failed start is remembered and not tried
    // again. Another sample rate counts as failure because nothing here resamples.
    static const bool started = [] {
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) !=
            kSoundRate) {
            return false;
        }
        espeak_SetSynthCallback(Collect);
        espeak_SetVoiceByName("en-us");
        espeak_SetParameter(espeakRATE, 150, 0); // unhurried, for children
        espeak_SetParameter(espeakPITCH, 60, 0);
        return true;
    }();
    return started;
}

// The lines of each sources folder, read once.
const std::map<std::string, std::string>* LinesOf(const std::filesystem::path& sources,
                                                  std::string& error) {
    // A std::map does not move its elements, so the pointers handed out stay valid as other
    // folders are added. A failed read is not cached and is tried again on the next call.
    static std::map<std::filesystem::path, std::map<std::string, std::string>> cache;
    if (const auto found = cache.find(sources); found != cache.end()) {
        return &found->second;
    }
    std::ifstream in(sources / kLanguageFile, std::ios::binary);
    if (!in) {
        error = "cannot read " + (sources / kLanguageFile).string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto lines = ParseSpeechLines(text.str(), error);
    if (!lines) {
        return nullptr;
    }
    return &cache.emplace(sources, std::move(*lines)).first->second;
}

} // namespace

std::optional<std::map<std::string, std::string>> ParseSpeechLines(std::string_view text,
                                                                   std::string& error) {
    std::map<std::string, std::string> lines;
    int number = 0;
    for (const std::string_view row : SplitLines(text)) {
        // Counted before comments and blank rows are skipped, so an error names the row's place in
        // the whole text.
        ++number;
        if (row.empty() || row[0] == '#') {
            continue;
        }
        const size_t tab = row.find('\t');
        // Only the first tab splits the row, so later tabs belong to the text; an empty name or an
        // empty text is an error.
        if (tab == std::string_view::npos || tab == 0 || tab + 1 == row.size()) {
            error = "speech row " + std::to_string(number) + " is not NAME<TAB>TEXT";
            return std::nullopt;
        }
        if (!lines.emplace(std::string(row.substr(0, tab)), std::string(row.substr(tab + 1)))
                 .second) {
            error = "speech line " + std::string(row.substr(0, tab)) + " given twice";
            return std::nullopt;
        }
    }
    return lines;
}

std::string SpeakLine(const FileRecord& file, const Context& context,
                      std::vector<int16_t>& samples) {
    const std::lock_guard lock(g_speechLock);
    std::string error;
    const auto* lines = LinesOf(context.sources, error);
    if (lines == nullptr) {
        return error;
    }
    const auto line = lines->find(file.Stem());
    if (line == lines->end()) {
        return "no text for speech line " + file.Stem();
    }
    if (!StartSynthesiser()) {
        return "espeak-ng did not start";
    }
    samples.clear();
    g_collecting = &samples;
    // The size counts the closing zero byte. In synchronous mode the call returns after Collect
    // has had the whole line, so the pointer can be cleared right after it.
    espeak_Synth(line->second.c_str(), line->second.size() + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, nullptr);
    g_collecting = nullptr;
    return samples.size() < 2 ? "espeak-ng gave no sound" : "";
}

std::string MakeSpeech(const FileRecord& file, const Context& context,
                       const std::filesystem::path& target) {
    std::vector<int16_t> samples;
    std::string error = SpeakLine(file, context, samples);
    return error.empty() ? WriteFile(target, EncodeWave(samples)) : error;
}

std::string SkipSpeech(const FileRecord& file, const Context& context) {
    std::vector<int16_t> samples;
    return SpeakLine(file, context, samples);
}

} // namespace datagen
