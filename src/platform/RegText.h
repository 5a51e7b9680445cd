// The two text forms of a .reg file: REGEDIT4 in 8-bit text, and the form
// current Windows versions export, UTF-16 with a byte-order mark under the
// header "Windows Registry Editor Version 5.00". The store works on UTF-8
// text and writes back the form it read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class RegTextForm : uint8_t { Regedit4, Unicode5 };

// The header line each form's file starts with.
std::string_view RegHeaderOf(RegTextForm form);

struct RegText {
    RegTextForm form = RegTextForm::Regedit4;
    std::string text; // UTF-8
};

// A file with a UTF-16 byte-order mark (either order) is the Unicode form,
// turned into UTF-8 with LF line ends (unpaired surrogates become '?'); a file whose first line
// is the 5.00 header without a mark is that form in 8-bit text (bytes that
// are no UTF-8 taken as Latin-1), written back as UTF-16; anything else is
// REGEDIT4, as it is.
RegText DecodeRegText(std::string_view bytes);

// text as valid UTF-8, each byte that starts no UTF-8 sequence taken as the
// Latin-1 character it is: what a text of the Unicode form reads back as.
std::string ValidUtf8(std::string_view text);

// The file's bytes: UTF-8 text as UTF-16LE with its mark and CR LF line ends
// for the Unicode form, unchanged for REGEDIT4.
std::string EncodeRegText(RegTextForm form, std::string_view text);

} // namespace platform
