// Reading RIFF WAVE files: the format record, then the sample data of the
// "data" chunk in pieces. Every operation answers one of the result codes.
#pragma once

#include "platform/AudioMixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

inline constexpr uint32_t kWaveOk = 0;
inline constexpr uint32_t kWaveNoMemory = 0xE000;
inline constexpr uint32_t kWaveCannotOpen = 0xE100;
inline constexpr uint32_t kWaveNotWave = 0xE101; // wrong form, no usable "fmt ", short extra
inline constexpr uint32_t kWaveCannotRead = 0xE102;
inline constexpr uint32_t kWaveCorrupt = 0xE103; // the data ended before its chunk did

// The 16-byte layout followed by the extra bytes that formats other than PCM
// carry (their count is the record's extra-size field).
struct WaveFormatRecord {
    platform::WaveFormat format;
    std::vector<uint8_t> extra;
};

// A chunk as the reader tracks it. For "data", size counts the bytes still to
// be read.
struct RiffChunk {
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t formType = 0; // "RIFF" only
    size_t dataOffset = 0; // file offset of the chunk's contents
};

// Four-character chunk codes in file order.
constexpr uint32_t FourCC(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 |
           uint32_t(uint8_t(code[2])) << 16 | uint32_t(uint8_t(code[3])) << 24;
}

// An open wave file: its bytes and the read position.
class WaveFile {
public:
    explicit WaveFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    size_t Size() const { return m_bytes.size(); }
    size_t Position() const { return m_position; }
    void Seek(size_t offset) { m_position = std::min(offset, m_bytes.size()); }
    // Copies up to out.size() bytes from the position on; answers how many.
    size_t Read(std::span<uint8_t> out);
    // Up to count bytes from the position on, in place, and moves past them.
    std::span<const uint8_t> Take(size_t count);

private:
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};

// Opens path (a data-tree path, resolved as every data file is), checks the RIFF form "WAVE" and
// reads the "fmt " chunk.
uint32_t WaveOpenFile(const std::string& path, std::unique_ptr<WaveFile>& file,
                      std::unique_ptr<WaveFormatRecord>& format, RiffChunk& riff);
// Finds the "data" chunk anywhere after the form type and positions on it.
uint32_t WaveStartDataRead(WaveFile& file, const RiffChunk& riff, RiffChunk& data);
// Copies up to out.size() bytes, never more than data still holds; bytesRead
// tells how many, also when the file ends early (kWaveCorrupt).
uint32_t WaveReadFile(WaveFile& file, std::span<uint8_t> out, RiffChunk& data, uint32_t& bytesRead);
// The rest of the data chunk, read piece by piece into bytes: all of it, or
// what the file holds when it ends early (kWaveCorrupt).
uint32_t WaveReadData(WaveFile& file, RiffChunk& data, std::vector<uint8_t>& bytes);
// The rest of the data chunk in place, living as long as file: all of it, or
// what the file holds when it ends early (kWaveCorrupt).
uint32_t WaveDataView(WaveFile& file, RiffChunk& data, std::span<const uint8_t>& view);
// Frees the format and closes the file; either may be absent.
void WaveCloseReadFile(std::unique_ptr<WaveFile>& file, std::unique_ptr<WaveFormatRecord>& format);
