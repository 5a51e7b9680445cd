/*
 * Turns arbitrary bytes into a quoted JSON string. AppendJsonString consumes the input from the
 * front, one byte or one whole UTF-8 sequence per step, and MultiByteLength decides which of the
 * two applies to bytes from 0x80 up.
 */
#include "core/JsonBuilder.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

struct Escape {
    char byte;
    const char* text;
};

constexpr std::array<Escape, 7> kEscapes{{
    {'"', "\\\""},
    {'\\', "\\\\"},
    {'\b', "\\b"},
    {'\f', "\\f"},
    {'\n', "\\n"},
    {'\r', "\\r"},
    {'\t', "\\t"},
}};

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence of two or more bytes that
// starts text, or 0: no overlong forms, no surrogates, nothing past U+10FFFF.
size_t MultiByteLength(std::string_view text) {
    const auto byte = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(0);
    // Stays 0 for bytes that cannot lead a sequence: 0x80 to 0xC1 and 0xF5 upwards.
    size_t length = 0;
    uint8_t low = 0x80; // the range of the second byte
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte carries the limits: E0 A0 80 is U+0800, the first character that needs
        // three bytes, and ED 9F BF is U+D7FF, the last before the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // The size test comes before byte(1), so a sequence cut off at the end of the text is never
    // read past it.
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

void AppendCodeUnit(std::string& out, uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", value);
    out += text;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view value) {
    out += '"';
    while (!value.empty()) {
        const uint8_t byte = uint8_t(value.front());
        size_t used = 1;
        // Looked up first, since the quote and the backslash would otherwise pass as plain ASCII
        // below.
        if (const auto* escape = std::ranges::find(kEscapes, char(byte), &Escape::byte);
            escape != kEscapes.end()) {
            out += escape->text;
        } else if (byte < 0x20) {
            AppendCodeUnit(out, byte);
        } else if (byte < 0x80) {
            out += char(byte);
        } else if (const size_t length = MultiByteLength(value); length != 0) {
            out.append(value.substr(0, length));
            used = length;
        } else {
            AppendCodeUnit(out, byte);
        }
        value.remove_prefix(used);
    }
    out += '"';
}
