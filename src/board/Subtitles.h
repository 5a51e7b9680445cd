// The texts of the presenter's lines, read from one file per language
// (NAME TAB TEXT, UTF-8), shown at the foot of the board while a line is
// spoken.
#pragma once

#include "GSI/Font.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CSubtitles {
public:
    // Where the data set keeps the texts of the chosen language.
    static constexpr const char* kPath = "data/gfx/Localisation/subtitles.tsv";
    // At most this much of the file is read, so a huge file cannot stall the game.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // Longer lines are not texts of a line and are ignored.
    static constexpr size_t kMaxLineBytes = 1024;

    // Reads the file through the data folders; a missing file leaves no texts.
    void Load(const char* path = kPath);
    // Takes the file's bytes: comment lines (#), lines without a name and a
    // tab, lines that are too long or not UTF-8 are ignored; the first text
    // of a name counts.
    void Parse(std::string_view bytes);
    // The text of a line name (any letter case); empty when it has none.
    std::u16string_view Text(std::string_view name) const;

    // Queues the line's text over the back surface; nothing for a line
    // without text. Loads the texts (when not given yet) and the font on
    // first use.
    void Render(std::string_view name);

private:
    std::vector<std::u16string> WrapLines(std::u16string_view text, int64_t width) const;

    std::map<std::string, std::u16string> m_texts; // by upper-case name
    bool m_textsLoaded = false;
    CFont m_font;
    bool m_fontLoaded = false;
};
