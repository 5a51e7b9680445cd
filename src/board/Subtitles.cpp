#include "board/Subtitles.h"

#include "GSI/TextQueue.h"
#include "GSI/dd/DisplayState.h"
#include "core/DataFile.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr const char* kFontPath = "data/gfx/credits/font.fnt";
// Above the bottom band: clear of the die, the wallets, the dialogs' buttons
// and the wallet's notes. No box is filled behind the text, so that the tokens
// on the squares below stay in sight; the outline keeps it readable.
constexpr platform::Rect kBox{76, 362, 564, 406};
constexpr uint32_t kTextColour = 0xFFFFFF;
constexpr uint32_t kOutlineColour = 0x000000;

std::string Upper(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return upper;
}

// Strict UTF-8 (no overlong forms, surrogates or codes above U+10FFFF) as
// UTF-16; nothing when the text is not UTF-8.
std::optional<std::u16string> FromUtf8(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = uint8_t(text[i]);
        const size_t length = lead < 0x80                   ? 1
                              : lead >= 0xC2 && lead < 0xE0 ? 2
                              : lead >= 0xE0 && lead < 0xF0 ? 3
                              : lead >= 0xF0 && lead < 0xF5 ? 4
                                                            : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = uint8_t(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            code = code << 6 | (next & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return std::nullopt;
        }
        if (code >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
        i += length;
    }
    return out;
}

} // namespace

void CSubtitles::Load(const char* path) {
    m_texts.clear();
    m_textsLoaded = true;
    CDataFile file;
    if (!file.Open(path)) {
        return;
    }
    std::string bytes(std::min<size_t>(file.GetFileSize(), kMaxFileBytes), '\0');
    uint32_t read = 0;
    if (!file.ReadFile(bytes.data(), uint32_t(bytes.size()), &read)) {
        return;
    }
    bytes.resize(read);
    Parse(bytes);
}

void CSubtitles::Parse(std::string_view bytes) {
    m_textsLoaded = true;
    bytes = bytes.substr(0, kMaxFileBytes);
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size(); // a cut last line is taken as it is
        }
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const size_t tab = line.find('\t');
        if (line.size() > kMaxLineBytes || line.empty() || line[0] == '#' || tab == 0 ||
            tab == std::string_view::npos || tab + 1 == line.size()) {
            continue;
        }
        std::optional<std::u16string> text = FromUtf8(line.substr(tab + 1));
        if (text && text->find(u'\0') == std::u16string::npos) {
            m_texts.emplace(Upper(line.substr(0, tab)), std::move(*text));
        }
    }
}

std::u16string_view CSubtitles::Text(std::string_view name) const {
    const auto found = m_texts.find(Upper(name));
    return found != m_texts.end() ? std::u16string_view(found->second) : std::u16string_view();
}

// The text broken at spaces into lines no wider than width; a word wider
// than the line stands alone on one.
std::vector<std::u16string> CSubtitles::WrapLines(std::u16string_view text, int64_t width) const {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(u' ', start);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        const std::u16string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            continue;
        }
        std::u16string longer =
            line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
        if (!line.empty() && m_font.TextWidth(longer) > width) {
            lines.push_back(std::move(line));
            line = std::u16string(word);
        } else {
            line = std::move(longer);
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

void CSubtitles::Render(std::string_view name) {
    if (!m_textsLoaded) {
        Load();
    }
    const std::u16string_view text = Text(name);
    platform::Surface* back = g_GSIDisplay.back.get();
    if (text.empty() || back == nullptr) {
        return;
    }
    if (!m_fontLoaded) {
        m_font.LoadFont(kFontPath);
        m_fontLoaded = true;
    }
    // An outline keeps the text readable over any part of the board.
    static constexpr std::array<std::pair<int32_t, int32_t>, 8> kOutline{
        {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    const std::vector<std::u16string> lines = WrapLines(text, kBox.Width());
    // Each line centred; the font draws only below the box's top edge, and
    // what does not fit the box is cut.
    int32_t top = kBox.top + 1;
    for (const std::u16string& line : lines) {
        const int32_t left =
            kBox.left + int32_t(std::max<int64_t>(0, (kBox.Width() - m_font.TextWidth(line)) / 2));
        for (const auto& [dx, dy] : kOutline) {
            const platform::Rect box{kBox.left + dx, kBox.top + dy, kBox.right + dx,
                                     kBox.bottom + dy};
            GSI_QueueText(m_font, *back, left + dx, top + dy, kOutlineColour, &box, line);
        }
        GSI_QueueText(m_font, *back, left, top, kTextColour, &kBox, line);
        top += m_font.LineHeight();
    }
}
