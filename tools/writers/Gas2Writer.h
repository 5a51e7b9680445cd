// Writes GAS2 animation files: frames in any payload format, sequences with
// their scripts and frame sounds, the sound table and the file palette. Every
// byte the game does not read is 0.
#pragma once

#include "GSI/Gas2Format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Gas2Offsets {
    int16_t xA = 0;
    int16_t yA = 0;
    int16_t xB = 0;
    int16_t yB = 0;
};

// Where the colours of a paletted frame (formats 13 and 15) come from.
enum class Gas2Palette : uint8_t {
    Local,    // the frame's own colours, as few as fit (2 to 256)
    Local256, // the frame's own colours in a full 256-entry palette
    File,     // indices into the file palette (SetPalette), which holds every colour
};

struct Gas2Frame {
    uint16_t format = 5; // one of kGas2PayloadFormats
    uint16_t width = 0;
    uint16_t height = 0;
    std::span<const uint16_t> pixels; // width x height colours, RGB 5-6-5, row by row
    std::span<const uint8_t> alpha;   // width x height weights (0 clear, 255 opaque); empty: none
    Gas2Offsets offsets;
    uint16_t flags = 0;                       // kGas2FrameAltBlend for the other blend style
    bool packed = true;                       // formats 1 and 8: false stores the payload raw
    Gas2Palette palette = Gas2Palette::Local; // formats 13 and 15
};

// A frame sound: sound index `sound` plays on the step shown by frame
// `step` of its block (0-based within the block).
struct Gas2Cue {
    uint16_t step = 0;
    uint16_t sound = 0;
};

struct Gas2Block {
    Gas2BlockKind kind = Gas2BlockKind::PlayOnce;
    std::vector<uint16_t> frames; // kGas2NoFrame shows nothing on that step
    uint16_t repeat = 1;          // passes of Repeat and PingPong blocks; the others ignore it
    std::vector<Gas2Cue> cues;
};

// The script words of a sequence: each block's header, frames and (position,
// sound) pairs, positions counted over the frames of all blocks, pairs of one
// position side by side, the repeat word 0 where the kind ignores it. None
// when a cue lies outside its block or a count does not fit 16 bits.
std::optional<std::vector<uint16_t>> EncodeGas2Script(std::span<const Gas2Block> blocks);

class Gas2Writer {
public:
    // The 256 colours of the file palette (RGB 5-6-5); without one the header
    // stops before the palette.
    bool SetPalette(std::span<const uint16_t> colours);
    // The header's animation size (640 x 480 unless set).
    void SetSize(uint16_t width, uint16_t height);

    // Encodes a frame now (its spans need not outlive the call); answers its index.
    std::optional<uint16_t> AddFrame(const Gas2Frame& frame);
    // A name as the game plays it, at most 32 bytes; answers the sound index.
    std::optional<uint16_t> AddSound(std::string_view name);
    // A sequence named by at most 11 characters.
    bool AddSequence(std::string_view name, std::span<const Gas2Block> blocks);
    // A sequence with its script words as given, checked for nothing.
    bool AddSequenceScript(std::string_view name, std::span<const uint16_t> script);

    // Why the last call that failed did.
    const std::string& Error() const { return m_error; }

    std::vector<uint8_t> Write() const;

private:
    bool Fail(std::string text);
    std::optional<std::vector<uint8_t>> EncodePayload(const Gas2Frame& frame);
    std::optional<std::vector<uint8_t>> EncodePaletted(const Gas2Frame& frame);

    std::vector<uint16_t> m_palette; // empty or 256 colours
    uint16_t m_width = kGas2DefaultWidth;
    uint16_t m_height = kGas2DefaultHeight;
    std::vector<std::vector<uint8_t>> m_frames;    // whole frame records
    std::vector<std::vector<uint8_t>> m_sequences; // whole sequence records
    std::vector<std::string> m_sounds;
    std::string m_error;
};
