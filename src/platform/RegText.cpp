/*
 * Turns the bytes of a .reg file into the text the settings store parses, and back into bytes.
 * DecodeRegText picks the form from the first bytes, and EncodeRegText is given that form to write
 * the same kind of file again. The Unicode form goes through single code points: TakeUtf8 or the
 * UTF-16 loop yields one, AppendUtf8 or AppendUtf16 spells it out. REGEDIT4 text skips all this
 * and passes byte for byte.
 */
#include "platform/RegText.h"

namespace platform {

namespace {

constexpr std::string_view kRegedit4 = "REGEDIT4";
constexpr std::string_view kUnicode5 = "Windows Registry Editor Version 5.00";
constexpr std::string_view kMarkLittle = "\xFF\xFE";
constexpr std::string_view kMarkBig = "\xFE\xFF";
constexpr char32_t kReplacement = '?';

// Makes no check of its own: its callers have already turned surrogates and values above 0x10FFFF
// into '?'.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::string& out, char32_t c) {
    const auto unit = [&](uint32_t u) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    };
    if (c < 0x10000) {
        unit(c);
        return;
    }
    // What is left fits in 20 bits, ten for each surrogate: 0x1F600 becomes 0xF600, which gives
    // the units 0xD83D and 0xDE00.
    c -= 0x10000;
    unit(0xD800 | c >> 10);
    unit(0xDC00 | (c & 0x3FF));
}

std::string Utf8FromUtf16(std::string_view bytes, bool little) {
    std::string out;
    const auto unitAt = [&](size_t i) {
        const auto a = uint8_t(bytes[i]);
        const auto b = uint8_t(bytes[i + 1]);
        return char32_t(little ? a | b << 8 : b | a << 8);
    };
    // An odd byte at the end makes no whole unit and is left out.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        // A high surrogate needs a low one right after it; the test of i + 3 comes first so that
        // unitAt finds both bytes of that second unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unitAt(i + 2) >= 0xDC00 &&
            unitAt(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10 | (unitAt(i + 2) - 0xDC00));
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// The next code point of UTF-8 text; a byte that starts no valid sequence
// stands for itself, as the 8-bit text of a REGEDIT4 file would.
char32_t TakeUtf8(std::string_view text, size_t& i) {
    const auto lead = uint8_t(text[i++]);
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || text.size() - i < extra) {
        return lead;
    }
    // The mask keeps the lead's payload bits: for C3 A9, extra is 1, 0xC3 & 0x1F is 3, and 3 << 6
    // | 0x29 gives 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (size_t k = 0; k < extra; ++k) {
        const auto next = uint8_t(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // i is still just past the lead, so the bytes after it are read again on their own.
            return lead;
        }
        c = c << 6 | (next & 0x3F);
    }
    i += extra;
    return c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? kReplacement : c;
}

// CR LF line ends as LF, the store's own; writing puts the CR back.
std::string WithoutCarriageReturns(std::string text) {
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR with no LF after it stays. out is at most i, so the text can be packed in place.
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') {
            text[out++] = text[i];
        }
    }
    text.resize(out);
    return text;
}

} // namespace

std::string ValidUtf8(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        AppendUtf8(out, TakeUtf8(text, i));
    }
    return out;
}

std::string_view RegHeaderOf(RegTextForm form) {
    return form == RegTextForm::Unicode5 ? kUnicode5 : kRegedit4;
}

RegText DecodeRegText(std::string_view bytes) {
    if (bytes.starts_with(kMarkLittle) || bytes.starts_with(kMarkBig)) {
        return {RegTextForm::Unicode5,
                WithoutCarriageReturns(Utf8FromUtf16(bytes.substr(2), bytes[0] == kMarkLittle[0]))};
    }
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    const std::string_view text = bytes.starts_with(kUtf8Mark) ? bytes.substr(3) : bytes;
    if (text.starts_with(kUnicode5)) {
        return {RegTextForm::Unicode5, WithoutCarriageReturns(ValidUtf8(text))};
    }
    // The CR LF line ends are still in here, so whoever parses this form has to cope with the CR.
    return {RegTextForm::Regedit4, std::string(bytes)};
}

std::string EncodeRegText(RegTextForm form, std::string_view text) {
    if (form == RegTextForm::Regedit4) {
        return std::string(text);
    }
    std::string out(kMarkLittle);
    for (size_t i = 0; i < text.size();) {
        const char32_t c = TakeUtf8(text, i);
        if (c == '\n') {
            AppendUtf16(out, '\r');
        }
        AppendUtf16(out, c);
    }
    return out;
}

} // namespace platform
