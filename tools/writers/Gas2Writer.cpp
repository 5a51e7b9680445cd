// GAS2 writer: frame records are encoded as they are added; Write lays out the
// header, the frame offset table, the sequences, the sound table and the frame
// data area in that order.
#include "Gas2Writer.h"

#include "Bytes.h"
#include "GSI/Sutx.h"
#include "RncPacker.h"
#include "core/ByteOrder.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace {

// Turns frames, sounds and sequences into finished byte records, then joins them into one file
// image. AddFrame checks the picture, EncodePayload builds the parts its format needs, through
// EncodePaletted for the palette formats, and the record waits in m_frames until Write. Sequences
// wait the same way once EncodeGas2Script has turned their blocks into 16-bit words. Indices
// follow the order of addition, so a script can use them as soon as they are returned. SetPalette
// has to come before the frames that use the file palette. A failed call leaves its reason in
// m_error and adds nothing.
constexpr size_t kMaxCount = std::numeric_limits<uint16_t>::max();

// One buffer the reader unpacks, stored as an RNC block or as it is.
struct PayloadPart {
    std::vector<uint8_t> bytes;
    // Applies when the initializer gives only the bytes, so a part that must stay unpacked has to
    // say false.
    bool packed = true;
};

void Append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Adds exactly `field` bytes: the size at the resize already includes the name, so "walk" in an
// 11-byte field is followed by 7 zeros. A name as long as the field gets no terminating zero.
// Callers check the length first, as a longer name would be cut.
void AppendName(std::vector<uint8_t>& out, std::string_view name, size_t field) {
    out.insert(out.end(), name.begin(), name.end());
    out.resize(out.size() + field - name.size(), 0);
}

// Alpha, red, green, blue, each channel widened to 8 bits so that its top
// bits give the 5-6-5 colour back.
std::vector<uint8_t> ArgbBytes(const Gas2Frame& frame) {
    std::vector<uint8_t> out;
    out.reserve(frame.pixels.size() * 4);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        const unsigned colour = frame.pixels[i];
        const unsigned red = colour >> 11;
        const unsigned green = (colour >> 5) & 0x3F;
        const unsigned blue = colour & 0x1F;
        out.push_back(frame.alpha.empty() ? 255 : frame.alpha[i]);
        // Repeating the top bits in the low ones spreads the channel over the full range: red 31
        // becomes 248 | 7 = 255, and red 22 becomes 176 | 5 = 181, which shifted right by 3 is 22
        // again.
        out.push_back(uint8_t(red << 3 | red >> 2));
        out.push_back(uint8_t(green << 2 | green >> 4));
        out.push_back(uint8_t(blue << 3 | blue >> 2));
    }
    return out;
}

// The frame's colours as indices into `colours`, which gains each new colour
// unless `fixed`. None when a colour is missing or there are more than 256.
std::optional<std::vector<uint8_t>> IndexColours(std::span<const uint16_t> pixels,
                                                 std::vector<uint16_t>& colours, bool fixed) {
    std::unordered_map<uint16_t, uint8_t> indexOf;
    // Runs from the last entry to the first so that the lowest index wins when a palette holds a
    // colour twice: with the same colour at 7 and 3, the entry for 3 is written last and stays.
    for (size_t i = colours.size(); i-- > 0;) {
        indexOf[colours[i]] = uint8_t(i);
    }
    std::vector<uint8_t> indices;
    indices.reserve(pixels.size());
    for (const uint16_t colour : pixels) {
        auto found = indexOf.find(colour);
        if (found == indexOf.end()) {
            // Checked before the new index is made, so that index is at most 255 and fits its
            // byte. A 257th colour ends here.
            if (fixed || colours.size() == kGas2PaletteColours) {
                return std::nullopt;
            }
            found = indexOf.emplace(colour, uint8_t(colours.size())).first;
            colours.push_back(colour);
        }
        indices.push_back(found->second);
    }
    return indices;
}

} // namespace

std::optional<std::vector<uint16_t>> EncodeGas2Script(std::span<const Gas2Block> blocks) {
    std::vector<uint16_t> words;
    size_t position = 0; // frames in earlier blocks
    for (const Gas2Block& block : blocks) {
        std::vector<Gas2Cue> cues = block.cues;
        // Puts the cues in playing order. The sort is stable, so sounds on the same step keep the
        // order the caller gave them.
        std::stable_sort(cues.begin(), cues.end(),
                         [](const Gas2Cue& a, const Gas2Cue& b) { return a.step < b.step; });
        // Also refuses a cue in a block without frames, since no step is below 0.
        const bool cuesInside = std::all_of(cues.begin(), cues.end(), [&](const Gas2Cue& cue) {
            return cue.step < block.frames.size();
        });
        // These limits make the 16-bit casts below lossless, including position + step, which
        // stays under the sum tested here.
        if (!cuesInside || block.frames.size() > kMaxCount || cues.size() > kMaxCount ||
            position + block.frames.size() > kMaxCount) {
            return std::nullopt;
        }
        words.push_back(uint16_t(block.kind));
        words.push_back(uint16_t(block.frames.size()));
        const bool repeats =
            block.kind == Gas2BlockKind::Repeat || block.kind == Gas2BlockKind::PingPong;
        words.push_back(repeats ? block.repeat : 0);
        words.push_back(uint16_t(cues.size()));
        words.insert(words.end(), block.frames.begin(), block.frames.end());
        for (const Gas2Cue& cue : cues) {
            // Steps count within a block, script positions across blocks: after a first block of 4
            // frames, step 2 of the second block is written as 6.
            words.push_back(uint16_t(position + cue.step));
            words.push_back(cue.sound);
        }
        position += block.frames.size();
    }
    // The blocks can each pass their own limits and still add up to more words than the 16-bit
    // length in the sequence record can hold.
    if (words.size() > kMaxCount) {
        return std::nullopt;
    }
    return words;
}

// Returns false so that bool methods can return the call itself; those answering an optional call
// it and then return nullopt. Success does not clear the text.
bool Gas2Writer::Fail(std::string text) {
    m_error = std::move(text);
    return false;
}

bool Gas2Writer::SetPalette(std::span<const uint16_t> colours) {
    if (colours.size() != kGas2PaletteColours) {
        return Fail("a file palette has 256 colours");
    }
    // Frames already added keep the indices they were encoded with, so a later call with other
    // colours changes what those indices show.
    m_palette.assign(colours.begin(), colours.end());
    return true;
}

void Gas2Writer::SetSize(uint16_t width, uint16_t height) {
    m_width = width;
    m_height = height;
}

std::optional<std::vector<uint8_t>> Gas2Writer::EncodePaletted(const Gas2Frame& frame) {
    const bool usesFile = frame.palette == Gas2Palette::File;
    if (usesFile && m_palette.empty()) {
        Fail("a frame on the file palette needs SetPalette first");
        return std::nullopt;
    }
    // Works on a copy, so the lookup and the padding below leave m_palette alone. A local palette
    // starts empty and grows in order of first appearance.
    std::vector<uint16_t> colours = usesFile ? m_palette : std::vector<uint16_t>{};
    const std::optional<std::vector<uint8_t>> indices =
        IndexColours(frame.pixels, colours, usesFile);
    if (!indices) {
        Fail(usesFile ? "a colour of the frame is not in the file palette"
                      : "a paletted frame has more than 256 colours");
        return std::nullopt;
    }
    // The buffer holds alpha data if there is any, then the palette marker or count with its
    // colours, then one index byte per pixel. All of it is packed later as a single part.
    std::vector<uint8_t> buffer = frame.alpha.empty()
                                      ? std::vector<uint8_t>{}
                                      : EncodeSutx(frame.alpha, frame.width, frame.height);
    if (usesFile) {
        buffer.push_back(kGas2UseFilePalette);
    } else {
        // A count of 1 would mean the file palette, so a local one has two or more.
        colours.resize(std::max<size_t>(colours.size(), 2), 0);
        if (frame.palette == Gas2Palette::Local256) {
            colours.resize(kGas2PaletteColours, 0);
        }
        buffer.push_back(uint8_t(colours.size())); // 256 wraps to 0, as it should
        AppendLe16s(buffer, colours);
    }
    Append(buffer, *indices);
    return buffer;
}

std::optional<std::vector<uint8_t>> Gas2Writer::EncodePayload(const Gas2Frame& frame) {
    const bool hasAlpha = !frame.alpha.empty();
    std::vector<uint8_t> pixels = Le16Bytes(frame.pixels);
    std::vector<PayloadPart> parts; // in payload order
    switch (frame.format) {
    case 1:
        parts.push_back({ArgbBytes(frame), frame.packed});
        break;
    case 5:
    case 12:
        if (hasAlpha) {
            // The alpha data goes in unpacked ahead of the packed pixels, whatever frame.packed
            // says; that flag only matters for formats 1 and 8.
            parts.push_back({EncodeSutx(frame.alpha, frame.width, frame.height), false});
        }
        parts.push_back({std::move(pixels)});
        break;
    case 8: {
        // Weights and colours share one buffer here, 3 bytes per pixel with alpha, whereas format
        // 11 below makes two separately packed parts of them.
        PayloadPart part{{frame.alpha.begin(), frame.alpha.end()}, frame.packed};
        Append(part.bytes, pixels);
        parts.push_back(std::move(part));
        break;
    }
    case 11:
        if (hasAlpha) {
            parts.push_back({{frame.alpha.begin(), frame.alpha.end()}});
        }
        parts.push_back({std::move(pixels)});
        break;
    default: { // 13 and 15
        std::optional<std::vector<uint8_t>> buffer = EncodePaletted(frame);
        if (!buffer) {
            return std::nullopt;
        }
        parts.push_back({std::move(*buffer)});
        break;
    }
    }
    std::vector<uint8_t> payload;
    for (const PayloadPart& part : parts) {
        // The limit is for each part before packing, not for their sum. At 4 bytes per pixel,
        // format 1 reaches 614400 with 153600 pixels, such as 480 x 320.
        if (part.bytes.size() > kGas2ScratchSize) {
            Fail("an unpacked payload is larger than the game's 614400-byte buffer");
            return std::nullopt;
        }
        Append(payload, part.packed ? PackM2(part.bytes) : part.bytes);
    }
    return payload;
}

std::optional<uint16_t> Gas2Writer::AddFrame(const Gas2Frame& frame) {
    const size_t area = size_t(frame.width) * frame.height;
    if (std::find(kGas2PayloadFormats.begin(), kGas2PayloadFormats.end(), frame.format) ==
        kGas2PayloadFormats.end()) {
        Fail("unknown payload format " + std::to_string(frame.format));
        return std::nullopt;
    }
    if (area == 0 || frame.pixels.size() != area ||
        (!frame.alpha.empty() && frame.alpha.size() != area)) {
        Fail("a frame needs width x height pixels (and alpha weights, when it has alpha)");
        return std::nullopt;
    }
    // Stops while the next index would be kGas2NoFrame, which scripts use for a step that shows
    // nothing.
    if (m_frames.size() == kGas2NoFrame) {
        Fail("no more than 65535 frames fit a file");
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> payload = EncodePayload(frame);
    if (!payload) {
        return std::nullopt;
    }
    // Only a wholly raw payload gets packing word 0. Formats 5 and 12 with alpha still get 1,
    // though their first part is not packed.
    const bool raw = (frame.format == 1 || frame.format == 8) && !frame.packed;
    std::vector<uint8_t> record(kGas2FrameHeaderSize, 0);
    std::copy(kGas2FrameMagic.begin(), kGas2FrameMagic.end(), record.begin());
    StoreLe32(&record[kGas2FrameHeaderLengthAt], uint32_t(kGas2FrameHeaderSize));
    StoreLe16(&record[kGas2FramePackingAt], raw ? 0 : 1);
    StoreLe16(&record[kGas2FrameFlagsAt], frame.flags);
    StoreLe16(&record[kGas2FrameFormatAt], frame.format);
    StoreLe16(&record[kGas2FrameWidthAt], frame.width);
    StoreLe16(&record[kGas2FrameHeightAt], frame.height);
    StoreLe16(&record[kGas2FrameXOffsetAAt], uint16_t(frame.offsets.xA));
    StoreLe16(&record[kGas2FrameYOffsetAAt], uint16_t(frame.offsets.yA));
    StoreLe16(&record[kGas2FrameXOffsetBAt], uint16_t(frame.offsets.xB));
    StoreLe16(&record[kGas2FrameYOffsetBAt], uint16_t(frame.offsets.yB));
    record[kGas2FrameAlphaAt] = frame.alpha.empty() ? 0 : 1;
    Append(record, *payload);
    m_frames.push_back(std::move(record));
    return uint16_t(m_frames.size() - 1);
}

std::optional<uint16_t> Gas2Writer::AddSound(std::string_view name) {
    if (name.size() > kGas2SoundNameSize || name.find('\0') != std::string_view::npos) {
        Fail("a sound name has at most 32 bytes and no NUL");
        return std::nullopt;
    }
    if (m_sounds.size() == kMaxCount) {
        Fail("no more than 65535 sounds fit a file");
        return std::nullopt;
    }
    // Names are not compared, so adding one twice gives two table entries with their own indices.
    m_sounds.emplace_back(name);
    return uint16_t(m_sounds.size() - 1);
}

bool Gas2Writer::AddSequence(std::string_view name, std::span<const Gas2Block> blocks) {
    const std::optional<std::vector<uint16_t>> script = EncodeGas2Script(blocks);
    if (!script) {
        return Fail("a cue lies outside its block, or the script passes 65535 words");
    }
    return AddSequenceScript(name, *script);
}

bool Gas2Writer::AddSequenceScript(std::string_view name, std::span<const uint16_t> script) {
    if (name.size() > kGas2SequenceNameSize || name.find('\0') != std::string_view::npos) {
        return Fail("a sequence name has at most 11 characters and no NUL");
    }
    if (script.size() > kMaxCount || m_sequences.size() == kMaxCount) {
        return Fail("no more than 65535 script words or sequences fit a file");
    }
    // Name field, word count, then the words: a script of 3 words takes 11 + 2 + 6 = 19 bytes.
    // Frame and sound indices in it are not checked against what has been added.
    std::vector<uint8_t> record;
    AppendName(record, name, kGas2SequenceNameSize);
    AppendLe16(record, uint16_t(script.size()));
    AppendLe16s(record, script);
    m_sequences.push_back(std::move(record));
    return true;
}

std::vector<uint8_t> Gas2Writer::Write() const {
    const size_t headerLength = m_palette.empty() ? kGas2HeaderWithoutPalette : kGas2HeaderMax;
    std::vector<uint8_t> file(headerLength, 0);
    std::copy(kGas2Magic.begin(), kGas2Magic.end(), file.begin());
    StoreLe32(&file[kGas2HeaderLengthAt], uint32_t(headerLength));
    StoreLe16(&file[kGas2SequenceCountAt], uint16_t(m_sequences.size()));
    StoreLe16(&file[kGas2FrameCountAt], uint16_t(m_frames.size()));
    StoreLe16(&file[kGas2SoundCountAt], uint16_t(m_sounds.size()));
    StoreLe16(&file[kGas2WidthAt], m_width);
    StoreLe16(&file[kGas2HeightAt], m_height);
    for (size_t i = 0; i < m_palette.size(); ++i) {
        StoreLe16(&file[kGas2PaletteAt + 2 * i], m_palette[i]);
    }

    // Offsets count from the start of the frame data area, not of the file: records of 100 and 60
    // bytes get 0 and 100, and the final 160 becomes the area's size.
    size_t frameOffset = 0;
    for (const std::vector<uint8_t>& frame : m_frames) {
        file.resize(file.size() + 4);
        StoreLe32(&file[file.size() - 4], uint32_t(frameOffset));
        frameOffset += frame.size();
    }
    for (const std::vector<uint8_t>& sequence : m_sequences) {
        Append(file, sequence);
    }
    // The header has room for this position, which is known only now that the sequences are in
    // place. Without sounds it equals the frame data position stored next.
    StoreLe32(&file[kGas2SoundTableAt], uint32_t(file.size()));
    for (const std::string& sound : m_sounds) {
        file.resize(file.size() + kGas2SoundNameAt, 0);
        AppendName(file, sound, kGas2SoundRecordSize - kGas2SoundNameAt);
    }
    StoreLe32(&file[kGas2FrameDataAt], uint32_t(file.size()));
    StoreLe32(&file[kGas2FrameDataSizeAt], uint32_t(frameOffset));
    for (const std::vector<uint8_t>& frame : m_frames) {
        Append(file, frame);
    }
    return file;
}
