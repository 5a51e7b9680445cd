// Decodes one GAS2 frame record (its header and a payload in any of the
// seven formats) from the mapped file into a CFrame in the display format.
#pragma once

#include "GSI/Frame.h"

#include <cstddef>
#include <cstdint>
#include <span>

// What the frame header says, kept per frame by the animation.
struct GSI_FrameInfo {
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t xOffsetB = 0;
    int16_t yOffsetB = 0;
    int16_t xOffsetA = 0;
    int16_t yOffsetA = 0;
    bool alpha = false;
    uint16_t format = 0; // the payload format, for tools
};

// Where the record lies; path and index name it in messages. budget is
// what the decoded frame may take at most.
struct GSI_FrameSource {
    std::span<const uint8_t> file;
    uint64_t start = 0;
    const char* path = "";
    uint16_t index = 0;
    size_t budget = SIZE_MAX;
};

// Decodes the record at source.start, the paletted formats taking their
// colours from palette (256 entries, display format). Damaged records are
// fatal: "Invalid ID in load header", "Unknown Format type", "UnpackM2
// Failed" for any block that does not unpack (each with the file's path on
// the next line), and a message naming the file for a record or payload
// reaching past the file, a payload shorter than its frame, an alpha stream
// longer than its frame can need, a frame too large for the decode buffer or
// one that could take more memory than the budget, checked before any is
// taken.
WRef<CFrame> GSI_DecodeFrame(const GSI_FrameSource& source, std::span<const uint16_t> palette,
                             GSI_FrameInfo& info);
