/*
 * Turns source texts into the bytes of output files. MakeText reads the whole source and either
 * writes its bytes untouched or passes them through ToUtf16Lines, which takes one code point at a
 * time from NextCodePoint and appends it in 16-bit units with PutUnit. The byte offset handed over
 * by reference is all the decoder carries from one call to the next. Both makers answer a string,
 * which is either their own error message or whatever WriteFile returned.
 */
#include "Texts.h"

#include <fstream>
#include <sstream>

namespace datagen {

namespace {

// Low byte first. Bits above 16 are dropped, so the caller must split larger code points into
// surrogates beforehand.
void PutUnit(std::vector<uint8_t>& out, uint32_t unit) {
    out.push_back(uint8_t(unit));
    out.push_back(uint8_t(unit >> 8));
}

// Decodes one UTF-8 sequence at i; malformed bytes become U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return uint8_t(text[k]); };
    const uint8_t lead = byte(i);
    // The top bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A
    // continuation byte such as 0x82 matches no row and gives 0.
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 0;
    // Stepping over just one byte lets decoding resume at the next possible lead, and guarantees
    // progress for the caller's loop. The size check also keeps the reads below inside the text.
    if (length == 0 || i + size_t(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead: for E2 82 AC that is 2, which the loop extends to 0x82
    // and then to 0x20AC.
    uint32_t code = length == 1 ? lead : uint32_t(lead & (0x7F >> length));
    for (int k = 1; k < length; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + size_t(k)) & 0x3F);
    }
    i += size_t(length);
    return code;
}

} // namespace

std::vector<uint8_t> ToUtf16Lines(std::string_view utf8) {
    std::vector<uint8_t> out;
    PutUnit(out, 0xFEFF);
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t code = NextCodePoint(utf8, i);
        if (code == '\r') {
            continue; // line ends are written as CR LF below, whatever the source used
        }
        if (code == '\n') {
            PutUnit(out, '\r');
        }
        if (code >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its low ten bits
            // 0xDE00.
            PutUnit(out, 0xD800 + ((code - 0x10000) >> 10));
            PutUnit(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            PutUnit(out, code);
        }
    }
    return out;
}

std::string MakeText(const FileRecord& file, const Context& context,
                     const std::filesystem::path& target) {
    const std::filesystem::path source = context.sources / file.attributes.Text("source");
    std::ifstream in(source, std::ios::binary);
    if (!file.attributes.Has("source") || !in) {
        return "cannot read the source text " + source.string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    if (file.attributes.Text("encoding") == "utf8") {
        return WriteFile(target,
                         std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }
    return WriteFile(target, ToUtf16Lines(bytes));
}

std::string MakeOtherFile(const FileRecord& file, const Context&,
                          const std::filesystem::path& target) {
    if (file.path != "autorun.inf") {
        return "no writer for " + file.path;
    }
    // The CR LF pairs are spelt out because these bytes go straight to WriteFile, without
    // ToUtf16Lines.
    constexpr std::string_view kAutorun = "[autorun]\r\nlabel=Tollbury Tykelet\r\n";
    return WriteFile(target,
                     std::span(reinterpret_cast<const uint8_t*>(kAutorun.data()), kAutorun.size()));
}

} // namespace datagen
