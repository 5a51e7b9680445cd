/*
 * Holds a whole RIFF WAVE file in memory and walks its chunks with a read position. WaveOpenFile
 * checks the form and fills the format record, WaveStartDataRead moves to the "data" chunk, and
 * then WaveDataView or the copying readers hand out its bytes. That order matters, because the
 * readers start from the position and the RiffChunk that the step before left. The position never
 * passes the end of the bytes, which the length subtractions in Take and Read rely on.
 */
#include "sound/WaveFile.h"

#include "core/DataFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kPcmRecordBytes = 16;
constexpr uint32_t kExtraSizeBytes = 2;
constexpr size_t kReadPiece = 64 * 1024;

// Works from the last byte down: the hex bytes 22 56 00 00 give 0x5622, which is 22050. Up to four
// bytes fit.
uint32_t LittleEndian(std::span<const uint8_t> bytes) {
    uint32_t value = 0;
    for (size_t i = bytes.size(); i-- > 0;) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// Reads a little-endian value of N bytes, or nothing at the end of the file.
template <size_t N>
std::optional<uint32_t> ReadValue(WaveFile& file) {
    std::array<uint8_t, N> bytes{};
    if (file.Read(bytes) != N) {
        return std::nullopt;
    }
    return LittleEndian(bytes);
}

// From the position on, the chunk with this id among those that start before
// end, skipping the others and their pad bytes.
std::optional<RiffChunk> FindChunk(WaveFile& file, uint32_t id, size_t end) {
    // end is at most the file size, so a whole header is there and neither read below can come
    // back empty.
    while (file.Position() + kChunkHeaderBytes <= end) {
        const uint32_t chunkId = *ReadValue<4>(file);
        const uint32_t size = *ReadValue<4>(file);
        if (chunkId == id) {
            return RiffChunk{chunkId, size, 0, file.Position()};
        }
        // Contents are padded to an even length: a size of 5 skips 6 bytes. Seek stops at the
        // file's end, which also ends the loop.
        file.Seek(file.Position() + size + (size & 1));
    }
    return std::nullopt;
}

// The end of the RIFF chunk's contents, or of the file when that comes first.
size_t EndOf(const WaveFile& file, const RiffChunk& riff) {
    // The RIFF size counts from offset 8, so a size of 136 ends at byte 144.
    return std::min(file.Size(), riff.dataOffset + riff.size);
}

uint32_t ReadFormat(WaveFile& file, const RiffChunk& chunk, WaveFormatRecord& record) {
    std::array<uint8_t, kPcmRecordBytes> pcm{};
    if (file.Read(pcm) != pcm.size()) {
        return kWaveCannotRead;
    }
    const std::span<const uint8_t> bytes(pcm);
    record.format = {
        .formatTag = uint16_t(LittleEndian(bytes.subspan(0, 2))),
        .channels = uint16_t(LittleEndian(bytes.subspan(2, 2))),
        .samplesPerSec = LittleEndian(bytes.subspan(4, 4)),
        .avgBytesPerSec = LittleEndian(bytes.subspan(8, 4)),
        .blockAlign = uint16_t(LittleEndian(bytes.subspan(12, 2))),
        .bitsPerSample = uint16_t(LittleEndian(bytes.subspan(14, 2))),
    };
    // Only the chunk's own bytes can belong to the record: a 16-byte record
    // of another format has no extra bytes.
    if (record.format.formatTag == platform::kWaveFormatPcm ||
        chunk.size < kPcmRecordBytes + kExtraSizeBytes) {
        return kWaveOk;
    }
    const std::optional<uint32_t> extraSize = ReadValue<kExtraSizeBytes>(file);
    if (!extraSize) {
        return kWaveCannotRead;
    }
    // The chunk has at least 18 bytes by now, so this subtraction cannot wrap; a 40-byte chunk
    // allows 22 extra bytes.
    if (*extraSize > chunk.size - kPcmRecordBytes - kExtraSizeBytes) {
        return kWaveNotWave;
    }
    record.extra.resize(*extraSize);
    return file.Read(record.extra) == record.extra.size() ? kWaveOk : kWaveNotWave;
}

uint32_t OpenWave(WaveFile& file, WaveFormatRecord& record, RiffChunk& riff) {
    const std::optional<uint32_t> id = ReadValue<4>(file);
    const std::optional<uint32_t> size = ReadValue<4>(file);
    const std::optional<uint32_t> form = ReadValue<4>(file);
    // The reads run in sequence, so a form that was read proves that id and size were too.
    if (!form || *id != FourCC("RIFF") || *form != FourCC("WAVE")) {
        return kWaveNotWave;
    }
    riff = {*id, *size, *form, kChunkHeaderBytes};
    const std::optional<RiffChunk> fmt = FindChunk(file, FourCC("fmt "), EndOf(file, riff));
    if (!fmt || fmt->size < kPcmRecordBytes) {
        return kWaveNotWave;
    }
    return ReadFormat(file, *fmt, record);
}

} // namespace

std::span<const uint8_t> WaveFile::Take(size_t count) {
    const size_t taken = std::min(count, m_bytes.size() - m_position);
    const std::span<const uint8_t> view(m_bytes.data() + m_position, taken);
    m_position += taken;
    return view;
}

size_t WaveFile::Read(std::span<uint8_t> out) {
    const size_t count = std::min(out.size(), m_bytes.size() - m_position);
    // Avoids handing memcpy a null pointer from an empty span.
    if (count == 0) {
        return 0;
    }
    std::memcpy(out.data(), m_bytes.data() + m_position, count);
    m_position += count;
    return count;
}

uint32_t WaveOpenFile(const std::string& path, std::unique_ptr<WaveFile>& file,
                      std::unique_ptr<WaveFormatRecord>& format, RiffChunk& riff) {
    std::optional<std::vector<uint8_t>> bytes = ReadDataFile(path);
    if (!bytes) {
        return kWaveCannotOpen;
    }
    auto opened = std::make_unique<WaveFile>(std::move(*bytes));
    auto record = std::make_unique<WaveFormatRecord>();
    const uint32_t result = OpenWave(*opened, *record, riff);
    // On failure file and format keep what they held, though riff may already be filled.
    if (result == kWaveOk) {
        file = std::move(opened);
        format = std::move(record);
    }
    return result;
}

uint32_t WaveStartDataRead(WaveFile& file, const RiffChunk& riff, RiffChunk& data) {
    // Steps over the form type to offset 12, so the search also finds a "data" chunk that precedes
    // "fmt " and can be repeated.
    file.Seek(riff.dataOffset + sizeof(uint32_t));
    const std::optional<RiffChunk> found = FindChunk(file, FourCC("data"), EndOf(file, riff));
    if (!found) {
        return kWaveNotWave;
    }
    data = *found;
    return kWaveOk;
}

uint32_t WaveReadFile(WaveFile& file, std::span<uint8_t> out, RiffChunk& data,
                      uint32_t& bytesRead) {
    const uint32_t count = static_cast<uint32_t>(std::min<size_t>(out.size(), data.size));
    data.size -= count;
    bytesRead = static_cast<uint32_t>(file.Read(out.first(count)));
    return bytesRead == count ? kWaveOk : kWaveCorrupt;
}

uint32_t WaveDataView(WaveFile& file, RiffChunk& data, std::span<const uint8_t>& view) {
    // A chunk that claims 1000 bytes when the file holds 600 more gives a view of 600 and
    // kWaveCorrupt, and data counts as used up.
    view = file.Take(data.size);
    const bool whole = view.size() == data.size;
    data.size = 0;
    return whole ? kWaveOk : kWaveCorrupt;
}

uint32_t WaveReadData(WaveFile& file, RiffChunk& data, std::vector<uint8_t>& bytes) {
    uint32_t result = kWaveOk;
    while (data.size > 0 && result == kWaveOk) {
        const size_t start = bytes.size();
        // Growing by pieces keeps an overstated size from reserving far more than the file holds;
        // 150000 bytes come as 65536, 65536 and 18928.
        bytes.resize(start + std::min<size_t>(data.size, kReadPiece));
        uint32_t read = 0;
        result = WaveReadFile(file, std::span(bytes).subspan(start), data, read);
        bytes.resize(start + read);
    }
    return result;
}

// Views from WaveDataView point into the file's bytes and must not be used after this.
void WaveCloseReadFile(std::unique_ptr<WaveFile>& file, std::unique_ptr<WaveFormatRecord>& format) {
    file.reset();
    format.reset();
}
