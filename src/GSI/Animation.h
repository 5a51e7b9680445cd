// One GAS2 animation file in memory: its named sequences expanded into step
// lists, its frame sounds, and its frames, decoded on demand from a
// read-only map of the file. Shared by path through g_GSIAnimManager.
#pragma once

#include "GSI/FrameDecode.h"
#include "GSI/Gas2Format.h"
#include "GSI/SequenceScript.h"
#include "core/WObject.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct GSI_Sequence {
    std::array<char, kGas2SequenceNameSize + 1> name{}; // NUL-padded and always ended
    std::vector<uint16_t> script;
    GSI_ExpandedScript expanded;

    uint16_t StepCount() const { return uint16_t(expanded.steps.size()); }
    // The sound slots of one step; empty when the sequence has no sounds.
    std::span<const uint16_t> SoundsOf(uint16_t step) const;
};

// The header fields kept for tools; playback needs none of them.
struct GSI_Gas2Header {
    uint32_t headerLength = 0;
    uint32_t frameDataOffset = 0;
    uint32_t frameDataSize = 0;
    uint32_t soundTableOffset = 0;
    uint16_t width = kGas2DefaultWidth;
    uint16_t height = kGas2DefaultHeight;
};

class GSI_CAnimation : public WObject {
public:
    // Empty and not loaded; the path is what the manager lists it under.
    explicit GSI_CAnimation(std::string_view path = {});
    // Unlinks itself from the manager's list.
    ~GSI_CAnimation() override;

    // Reads header, frame offsets, sequences and sounds; decodes no frame.
    // False, with nothing reported, for a file without the "GAS2" magic. A
    // file that cannot be opened is fatal ("GSI_CAnimation::Load( %s ) failed
    // to open"), and so is a damaged one (a message naming the file): a
    // header length outside 8..560, a table or script past the end of the
    // file, a script block past the end of its script, a step showing a frame
    // or a slot playing a sound the file does not have.
    bool Load(std::string_view path);

    // Decodes the frames of the range not decoded yet, with the file mapped
    // for the call. False when the range reaches past the frames (those
    // inside are still decoded).
    bool LoadFrames(uint32_t first, uint32_t count);
    // Decodes the frames shown by a sequence's steps (firstStep ..
    // firstStep + count - 1 bounded by the step count). False for an unknown
    // name or an index past the sequences.
    bool LoadSequence(std::string_view name);
    bool LoadSequence(std::string_view name, uint32_t firstStep, uint32_t count);
    bool LoadSequence(uint32_t index);
    bool LoadSequence(uint32_t index, uint32_t firstStep, uint32_t count);

    // Drops the frame table's reference of each decoded frame in the range;
    // a frame still held by a render entry lives on until that is done.
    bool ReleaseFrames(uint32_t first, uint32_t count);
    bool ReleaseSequence(std::string_view name);
    bool ReleaseSequence(uint32_t index);

    // The first sequence whose name matches in its first 10 characters.
    std::optional<uint16_t> FindSequence(std::string_view name) const;
    // Whether every frame shown by steps firstStep .. min(endStep, step
    // count) - 1 is decoded; true for a sequence index past the sequences.
    bool AreFramesLoaded(uint32_t sequence, uint32_t firstStep, uint32_t endStep) const;

    bool IsLoaded() const { return m_loaded; }
    const std::string& Path() const { return m_path; }
    const GSI_Gas2Header& Header() const { return m_header; }
    // The file palette in the display format.
    std::span<const uint16_t> Palette() const { return m_palette; }

    uint16_t SequenceCount() const { return uint16_t(m_sequences.size()); }
    // None for an index past the sequences.
    const GSI_Sequence* Sequence(uint32_t index) const;

    uint16_t FrameCount() const { return uint16_t(m_frameOffsets.size()); }
    uint32_t FrameOffset(uint16_t frame) const { return m_frameOffsets.at(frame); }
    // Filled when the frame is first decoded.
    const GSI_FrameInfo& FrameInfo(uint16_t frame) const { return m_frameInfo.at(frame); }
    // None while the frame is not decoded.
    CFrame* Frame(uint16_t frame) const;

    uint16_t SoundCount() const { return uint16_t(m_soundNames.size()); }
    // The name as PlaySound takes it, without its extension.
    const std::string& SoundName(uint16_t sound) const { return m_soundNames.at(sound); }

private:
    friend class GSI_CAnimationManager;

    // Every frame the steps show, 65535 left out.
    std::vector<uint16_t> FramesOf(const GSI_Sequence& sequence, uint32_t firstStep,
                                   uint32_t count) const;
    void DecodeFrames(std::span<const uint16_t> frames);

    GSI_CAnimation* m_next = nullptr;
    GSI_CAnimation* m_previous = nullptr;

    std::string m_path;
    bool m_loaded = false;
    GSI_Gas2Header m_header;
    std::array<uint16_t, kGas2PaletteColours> m_palette{};
    std::vector<GSI_Sequence> m_sequences;
    std::vector<uint32_t> m_frameOffsets;
    std::vector<GSI_FrameInfo> m_frameInfo;
    std::vector<WRef<CFrame>> m_frames;
    std::vector<std::string> m_soundNames;
};
