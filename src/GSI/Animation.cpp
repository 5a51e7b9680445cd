/*
 * Parses GAS2 animation files and keeps their frames decoded on request. Load walks the file once
 * through a GasReader, checks the frame and sound numbers its sequences use, and puts the new
 * tables in place at the end. The load calls turn a frame range or a sequence's steps into a list
 * of frame numbers, and DecodeFrames fills the empty slots of m_frames for that list from a
 * mapping of the same path. Releasing empties slots, so a later load decodes them again. Load has
 * to succeed first, since the other calls work on the tables it fills.
 */
#include "GSI/Animation.h"

#include "GSI/PixelFormat.h"
#include "core/ByteOrder.h"
#include "core/DataFile.h"
#include "core/FatalError.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kMagicAndLength = 8;
constexpr uint32_t kAllSteps = std::numeric_limits<uint32_t>::max();

// Indexed by the value of GSI_ScriptResult, so the order has to follow that enum. Ok is ruled out
// before the lookup and needs no text.
constexpr std::array<const char*, 4> kScriptProblems{
    nullptr,
    "has a script block longer than its script",
    "has more than 65535 steps",
    "has a sound table too large to be real",
};

// Reads the parts of a GAS2 file in order; anything the file does not hold
// is fatal, naming the file.
class GasReader {
public:
    // Borrows the file and the path, so the reader must not outlive either.
    GasReader(CDataFile& file, const std::string& path)
        : m_file(file), m_path(path), m_size(file.GetFileSize()) {}

    // The format attribute counts the hidden object argument as 1, hence 2 and 3. vsnprintf cuts a
    // message that is too long for the buffer.
    [[noreturn]] void Damaged(const char* format, ...) const __attribute__((format(printf, 2, 3))) {
        char problem[kFatalErrorCapacity];
        va_list args;
        va_start(args, format);
        std::vsnprintf(problem, sizeof problem, format, args);
        va_end(args);
        FatalError("GSI_CAnimation::Load( %s ) %s", m_path.c_str(), problem);
    }

    void Read(void* out, size_t size, const char* part) {
        if (!m_file.ReadExactly(out, uint32_t(size))) {
            Damaged("ends inside its %s", part);
        }
    }

    std::vector<uint8_t> ReadBytes(size_t size, const char* part) {
        // The file's size bounds what a damaged count can make us allocate.
        if (size > m_size) {
            Damaged("ends inside its %s", part);
        }
        std::vector<uint8_t> bytes(size);
        // The check above compares with the whole file, not with what is left of it. At offset 60
        // of a 100-byte file a request for 80 bytes passes it, and this read then reports the
        // early end.
        Read(bytes.data(), size, part);
        return bytes;
    }

    std::vector<uint16_t> ReadWords(size_t count, const char* part) {
        const std::vector<uint8_t> bytes = ReadBytes(2 * count, part);
        std::vector<uint16_t> words(count);
        for (size_t i = 0; i < count; ++i) {
            words[i] = LoadLe16(&bytes[2 * i]);
        }
        return words;
    }

    void Seek(uint32_t offset, const char* part) {
        // An offset equal to the file size is accepted, so an empty table may sit at the very end.
        if (offset > m_size || m_file.SetFilePointer(int32_t(offset)) != offset) {
            Damaged("has its %s past the end of the file", part);
        }
    }

private:
    CDataFile& m_file;
    const std::string& m_path;
    uint32_t m_size;
};

// Bytes 4..35 of a sound record, ended at the first NUL or ".".
std::string SoundNameOf(std::span<const uint8_t> record) {
    const auto name = record.subspan(kGas2SoundNameAt, kGas2SoundNameSize);
    // "sfx\seed.wav" becomes "sfx\seed"; a name with neither character keeps its full width.
    const auto end =
        std::find_if(name.begin(), name.end(), [](uint8_t c) { return c == '\0' || c == '.'; });
    return {name.begin(), end};
}

} // namespace

std::span<const uint16_t> GSI_Sequence::SoundsOf(uint16_t step) const {
    const size_t width = expanded.soundWidth;
    // The slots lie step after step in one flat list: with a width of 2, step 3 owns slots 6 and
    // 7. The step must be below StepCount().
    return std::span<const uint16_t>(expanded.sounds).subspan(size_t(step) * width, width);
}

GSI_CAnimation::GSI_CAnimation(std::string_view path) : m_path(path) {}

GSI_CAnimation::~GSI_CAnimation() {
    // Joins the two neighbours to each other; a null link marks an end of the list.
    if (m_previous != nullptr) {
        m_previous->m_next = m_next;
    }
    if (m_next != nullptr) {
        m_next->m_previous = m_previous;
    }
}

bool GSI_CAnimation::Load(std::string_view path) {
    m_path = path;
    m_loaded = false;
    CDataFile file;
    if (!file.Open(path)) {
        FatalError("GSI_CAnimation::Load( %s ) failed to open", m_path.c_str());
    }
    std::array<uint8_t, kGas2HeaderMax> header{};
    // A header may be shorter than the buffer. Fields it does not reach keep these defaults for
    // the size and zero for the rest, so an 8-byte header means no frames, sequences or sounds.
    StoreLe16(&header[kGas2WidthAt], kGas2DefaultWidth);
    StoreLe16(&header[kGas2HeightAt], kGas2DefaultHeight);
    if (!file.ReadExactly(header.data(), kMagicAndLength) ||
        std::memcmp(header.data(), kGas2Magic.data(), kGas2Magic.size()) != 0) {
        return false;
    }
    GasReader reader(file, m_path);
    GSI_Gas2Header fields;
    fields.headerLength = LoadLe32(&header[kGas2HeaderLengthAt]);
    // Both limits protect the next read: a length below 8 would make its subtraction wrap, and one
    // above the maximum would run past the header array.
    if (fields.headerLength < kMagicAndLength || fields.headerLength > kGas2HeaderMax) {
        reader.Damaged("has a header length of %u, not 8 to %zu", fields.headerLength,
                       kGas2HeaderMax);
    }
    reader.Read(&header[kMagicAndLength], fields.headerLength - kMagicAndLength, "header");
    fields.frameDataOffset = LoadLe32(&header[kGas2FrameDataAt]);
    fields.frameDataSize = LoadLe32(&header[kGas2FrameDataSizeAt]);
    fields.soundTableOffset = LoadLe32(&header[kGas2SoundTableAt]);
    fields.width = LoadLe16(&header[kGas2WidthAt]);
    fields.height = LoadLe16(&header[kGas2HeightAt]);
    const uint16_t sequenceCount = LoadLe16(&header[kGas2SequenceCountAt]);
    const uint16_t frameCount = LoadLe16(&header[kGas2FrameCountAt]);
    const uint16_t soundCount = LoadLe16(&header[kGas2SoundCountAt]);

    std::array<uint16_t, kGas2PaletteColours> palette;
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = g_GSIPixelFormat.FromRgb565(LoadLe16(&header[kGas2PaletteAt + 2 * i]));
    }

    reader.Seek(fields.headerLength, "frame offset table");
    const std::vector<uint8_t> offsetBytes =
        reader.ReadBytes(4 * size_t(frameCount), "frame offset table");
    std::vector<uint32_t> offsets(frameCount);
    for (size_t i = 0; i < offsets.size(); ++i) {
        offsets[i] = LoadLe32(&offsetBytes[4 * i]);
    }

    std::vector<GSI_Sequence> sequences(sequenceCount);
    // The records follow the offset table directly, so they are read without a seek and in file
    // order.
    for (GSI_Sequence& sequence : sequences) {
        reader.Read(sequence.name.data(), kGas2SequenceNameSize, "sequence records");
        uint8_t length[2];
        reader.Read(length, sizeof length, "sequence records");
        // The length counts 16-bit words, not bytes.
        sequence.script = reader.ReadWords(LoadLe16(length), "sequence records");
        const GSI_ScriptResult result = GSI_ExpandScript(sequence.script, sequence.expanded);
        if (result != GSI_ScriptResult::Ok) {
            reader.Damaged("sequence %s %s", sequence.name.data(), kScriptProblems[size_t(result)]);
        }
        for (const uint16_t frame : sequence.expanded.steps) {
            // DecodeFrames indexes its tables with these numbers unchecked, so a bad one has to be
            // stopped here. The no-frame marker is allowed through because FramesOf drops it.
            if (frame != kGas2NoFrame && frame >= frameCount) {
                reader.Damaged("sequence %s shows frame %u of %u", sequence.name.data(),
                               unsigned(frame), unsigned(frameCount));
            }
        }
        for (const uint16_t sound : sequence.expanded.sounds) {
            if (sound != GSI_kNoSound && sound >= soundCount) {
                reader.Damaged("sequence %s plays sound %u of %u", sequence.name.data(),
                               unsigned(sound), unsigned(soundCount));
            }
        }
    }

    std::vector<std::string> soundNames;
    // Without sounds the table offset is never looked at, so it may hold anything.
    if (soundCount > 0) {
        reader.Seek(fields.soundTableOffset, "sound table");
        const std::vector<uint8_t> records =
            reader.ReadBytes(kGas2SoundRecordSize * soundCount, "sound table");
        for (size_t i = 0; i < soundCount; ++i) {
            soundNames.push_back(SoundNameOf(
                std::span(records).subspan(i * kGas2SoundRecordSize, kGas2SoundRecordSize)));
        }
    }

    m_header = fields;
    m_palette = palette;
    m_sequences = std::move(sequences);
    m_frameOffsets = std::move(offsets);
    m_frameInfo.assign(frameCount, {});
    // Clearing first empties every slot. Resizing alone would keep frames decoded from a
    // previously loaded file.
    m_frames.clear();
    m_frames.resize(frameCount);
    m_soundNames = std::move(soundNames);
    m_loaded = true;
    return true;
}

const GSI_Sequence* GSI_CAnimation::Sequence(uint32_t index) const {
    return index < m_sequences.size() ? &m_sequences[index] : nullptr;
}

CFrame* GSI_CAnimation::Frame(uint16_t frame) const {
    // The pointer is borrowed: it holds only while the frame table or another reference keeps the
    // frame alive.
    return frame < m_frames.size() ? m_frames[frame].Get() : nullptr;
}

std::optional<uint16_t> GSI_CAnimation::FindSequence(std::string_view name) const {
    // Compared as C strings: a stored name longer than the query differs.
    const std::string query(name);
    // Where names repeat, the lowest index wins.
    for (size_t i = 0; i < m_sequences.size(); ++i) {
        if (std::strncmp(m_sequences[i].name.data(), query.c_str(), kGas2SequenceNameMatch) == 0) {
            return uint16_t(i);
        }
    }
    return std::nullopt;
}

std::vector<uint16_t> GSI_CAnimation::FramesOf(const GSI_Sequence& sequence, uint32_t firstStep,
                                               uint32_t count) const {
    const std::span<const uint16_t> steps = sequence.expanded.steps;
    const size_t first = std::min<size_t>(firstStep, steps.size());
    // Widened before adding, so that with a 64-bit size_t a start of 5 plus kAllSteps does not
    // wrap. With 10 steps, a start of 8 and a count of 5, end is 10 and steps 8 and 9 are visited.
    const size_t end = std::min<size_t>(size_t(first) + count, steps.size());
    std::vector<uint16_t> frames;
    for (size_t step = first; step < end; ++step) {
        if (steps[step] != kGas2NoFrame) {
            frames.push_back(steps[step]);
        }
    }
    return frames;
}

void GSI_CAnimation::DecodeFrames(std::span<const uint16_t> frames) {
    const bool anyMissing = std::any_of(frames.begin(), frames.end(),
                                        [this](uint16_t frame) { return !m_frames[frame]; });
    // Saves mapping the file when there is nothing to decode.
    if (!anyMissing) {
        return;
    }
    CMappedFile file;
    file.MapForReading(m_path);
    for (const uint16_t frame : frames) {
        // Tested again for each entry because a list can name a frame twice, as a repeated step
        // does; the second one finds the slot filled.
        if (!m_frames[frame]) {
            // Added in 64 bits, since two 32-bit offsets can sum past 32 bits.
            const GSI_FrameSource source{file.View(),
                                         uint64_t(m_header.frameDataOffset) + m_frameOffsets[frame],
                                         m_path.c_str(), frame};
            m_frames[frame] = GSI_DecodeFrame(source, m_palette, m_frameInfo[frame]);
        }
    }
}

bool GSI_CAnimation::LoadFrames(uint32_t first, uint32_t count) {
    const size_t end = std::min<size_t>(size_t(first) + count, m_frames.size());
    std::vector<uint16_t> frames;
    for (size_t frame = first; frame < end; ++frame) {
        frames.push_back(uint16_t(frame));
    }
    DecodeFrames(frames);
    // Tells whether the range fits, not whether decoding worked: with 10 frames, a start of 8 and
    // a count of 5 decode frames 8 and 9 and answer false.
    return size_t(first) + count <= m_frames.size();
}

bool GSI_CAnimation::LoadSequence(std::string_view name) {
    return LoadSequence(name, 0, kAllSteps);
}

bool GSI_CAnimation::LoadSequence(std::string_view name, uint32_t firstStep, uint32_t count) {
    const std::optional<uint16_t> index = FindSequence(name);
    return index && LoadSequence(*index, firstStep, count);
}

bool GSI_CAnimation::LoadSequence(uint32_t index) {
    return LoadSequence(index, 0, kAllSteps);
}

bool GSI_CAnimation::LoadSequence(uint32_t index, uint32_t firstStep, uint32_t count) {
    const GSI_Sequence* sequence = Sequence(index);
    if (sequence == nullptr) {
        return false;
    }
    DecodeFrames(FramesOf(*sequence, firstStep, count));
    // True as soon as the sequence exists, even if the step range was empty.
    return true;
}

bool GSI_CAnimation::ReleaseFrames(uint32_t first, uint32_t count) {
    const size_t end = std::min<size_t>(size_t(first) + count, m_frames.size());
    for (size_t frame = first; frame < end; ++frame) {
        // Only the slot is emptied. The frame's entry in m_frameInfo stays, so its info can still
        // be read.
        m_frames[frame].Reset();
    }
    return size_t(first) + count <= m_frames.size();
}

bool GSI_CAnimation::ReleaseSequence(std::string_view name) {
    const std::optional<uint16_t> index = FindSequence(name);
    return index && ReleaseSequence(*index);
}

bool GSI_CAnimation::ReleaseSequence(uint32_t index) {
    const GSI_Sequence* sequence = Sequence(index);
    if (sequence == nullptr) {
        return false;
    }
    // Frames are not counted per sequence, so one that another sequence also shows loses its slot
    // too and must be loaded again for it.
    for (const uint16_t frame : FramesOf(*sequence, 0, kAllSteps)) {
        ReleaseFrames(frame, 1);
    }
    return true;
}

bool GSI_CAnimation::AreFramesLoaded(uint32_t sequence, uint32_t firstStep,
                                     uint32_t endStep) const {
    const GSI_Sequence* record = Sequence(sequence);
    // Also keeps the subtraction below from wrapping: steps 7 to 5 would otherwise ask for
    // 4294967294 steps.
    if (record == nullptr || endStep <= firstStep) {
        return true;
    }
    const std::vector<uint16_t> frames = FramesOf(*record, firstStep, endStep - firstStep);
    // A range whose steps show no frame gives an empty list and counts as loaded.
    return std::all_of(frames.begin(), frames.end(),
                       [this](uint16_t frame) { return bool(m_frames[frame]); });
}
