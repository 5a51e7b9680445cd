// RNC method 2 decoder. Bit bytes sit in the stream between raw bytes, each
// fetched only when its first bit is needed, so the reader peeks eight bits
// (the rest of the open bit byte, then the byte at the cursor) and decodes a
// token head with one table lookup.
#include "GSI/Rnc.h"

#include "core/ByteOrder.h"

#include <cstring>

namespace {

constexpr std::array<uint16_t, 256> kCrcTable = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1) != 0 ? (value >> 1) ^ 0xA001 : value >> 1;
        }
        table[i] = uint16_t(value);
    }
    return table;
}();

enum class Token : uint8_t { Literal, LiteralRun, Match, LongMatch };

struct TokenEntry {
    Token token = Token::Literal;
    uint8_t matchLength = 0;
    uint8_t bits = 0; // code length; 0 marks an unfilled entry
};

struct OffsetEntry {
    uint8_t high = 0;
    uint8_t bits = 0;
};

// Fills every entry of a lookup table indexed by the next Width bits whose
// leading bits are `code`.
template <unsigned Width, typename Entry>
constexpr void FillPrefix(std::array<Entry, (1u << Width)>& table, RncCode code, Entry entry) {
    entry.bits = code.length;
    const unsigned free = Width - code.length;
    for (unsigned rest = 0; rest < (1u << free); ++rest) {
        table[(unsigned(code.bits) << free) | rest] = entry;
    }
}

template <typename Table>
constexpr bool IsComplete(const Table& table) {
    for (const auto& entry : table) {
        if (entry.bits == 0) {
            return false;
        }
    }
    return true;
}

constexpr unsigned kTokenPeekBits = 8;
constexpr unsigned kOffsetPeekBits = 6;

constexpr auto kTokenTable = [] {
    std::array<TokenEntry, (1u << kTokenPeekBits)> table{};
    FillPrefix<kTokenPeekBits>(table, kRncLiteralCode, TokenEntry{Token::Literal});
    FillPrefix<kTokenPeekBits>(table, kRncLiteralRunCode, TokenEntry{Token::LiteralRun});
    FillPrefix<kTokenPeekBits>(table, kRncLongMatchCode, TokenEntry{Token::LongMatch});
    for (unsigned i = 0; i < kRncShortMatchCodes.size(); ++i) {
        FillPrefix<kTokenPeekBits>(table, kRncShortMatchCodes[i],
                                   TokenEntry{Token::Match, uint8_t(kRncShortMatchMin + i)});
    }
    return table;
}();
static_assert(IsComplete(kTokenTable));

constexpr auto kOffsetTable = [] {
    std::array<OffsetEntry, (1u << kOffsetPeekBits)> table{};
    for (unsigned high = 0; high < kRncOffsetHighCodes.size(); ++high) {
        FillPrefix<kOffsetPeekBits>(table, kRncOffsetHighCodes[high], OffsetEntry{uint8_t(high)});
    }
    return table;
}();
static_assert(IsComplete(kOffsetTable));

constexpr std::array<const char*, 9> kStatusTexts{
    "ok",
    "not an RNC block",
    "not packed with method 2",
    "unpacked size larger than the buffer",
    "packed size runs past the end of the data",
    "packed stream runs out",
    "stream produces more than the unpacked size",
    "match reaches before the start of the output",
    "stream ends before the unpacked size",
};
static_assert(kStatusTexts.size() == size_t(RncStatus::OutputShort) + 1);

RncStatus ReadHeader(std::span<const uint8_t> block, RncHeader* header) {
    if (block.size() < kRncHeaderSize ||
        (std::memcmp(block.data(), "RNC", 3) != 0 && std::memcmp(block.data(), "PAK", 3) != 0)) {
        return RncStatus::BadSignature;
    }
    if (block[3] != kRncMethod2) {
        return RncStatus::BadMethod;
    }
    header->unpackedSize = LoadBe32(&block[4]);
    header->packedSize = LoadBe32(&block[8]);
    header->unpackedCrc = LoadBe16(&block[12]);
    header->packedCrc = LoadBe16(&block[14]);
    header->leeway = block[16];
    header->chunkCount = block[17];
    return RncStatus::Ok;
}

// The stream's read cursor with the open bit byte. `count` unused bits are the
// low bits of `bits`; it never exceeds 7 between calls.
class StreamReader {
public:
    StreamReader(const uint8_t* begin, const uint8_t* end) : m_cursor(begin), m_end(end) {}

    // The next eight bits, taking the byte at the cursor as the next bit byte.
    // That guess holds for every bit a single Consume takes, because no raw
    // byte is read between the bits of one code.
    unsigned Peek8() const {
        const unsigned next = m_cursor != m_end ? *m_cursor : 0;
        return ((m_bits << 8 | next) >> m_count) & 0xFF;
    }

    // Drops n (1 to 8) peeked bits; false when they need a byte past the end.
    bool Consume(unsigned n) {
        if (n > m_count) {
            if (m_cursor == m_end) {
                return false;
            }
            m_bits = m_bits << 8 | *m_cursor++;
            m_count += 8;
        }
        m_count -= n;
        return true;
    }

    bool ReadRaw(unsigned* byte) {
        if (m_cursor == m_end) {
            return false;
        }
        *byte = *m_cursor++;
        return true;
    }

    bool ReadRaw(uint8_t* to, size_t n) {
        if (size_t(m_end - m_cursor) < n) {
            return false;
        }
        std::memcpy(to, m_cursor, n);
        m_cursor += n;
        return true;
    }

private:
    const uint8_t* m_cursor;
    const uint8_t* m_end;
    uint32_t m_bits = 0;
    unsigned m_count = 0;
};

// Front to back: offsets below the length repeat the bytes just written.
void CopyMatch(uint8_t* to, size_t offset, size_t length) {
    const uint8_t* from = to - offset;
    if (offset >= length) {
        std::memcpy(to, from, length);
    } else if (offset == 1) {
        std::memset(to, *from, length);
    } else {
        for (size_t i = 0; i < length; ++i) {
            to[i] = from[i];
        }
    }
}

RncStatus DecodeStream(StreamReader& in, uint8_t* out, size_t size) {
    size_t pos = 0;
    if (!in.Consume(2)) { // reserved bit and key flag; literals are taken as stored
        return RncStatus::StreamOverrun;
    }
    for (;;) {
        const TokenEntry entry = kTokenTable[in.Peek8()];
        if (!in.Consume(entry.bits)) {
            return RncStatus::StreamOverrun;
        }
        unsigned raw = 0;
        size_t length = entry.matchLength;
        switch (entry.token) {
        case Token::Literal:
            if (!in.ReadRaw(&raw)) {
                return RncStatus::StreamOverrun;
            }
            if (pos == size) {
                return RncStatus::OutputOverrun;
            }
            out[pos++] = uint8_t(raw);
            continue;
        case Token::LiteralRun: {
            const unsigned k = in.Peek8() >> (8 - kRncRunCountBits);
            if (!in.Consume(kRncRunCountBits)) {
                return RncStatus::StreamOverrun;
            }
            const size_t run = 4 * k + kRncMinRun;
            if (run > size - pos) {
                return RncStatus::OutputOverrun;
            }
            if (!in.ReadRaw(out + pos, run)) {
                return RncStatus::StreamOverrun;
            }
            pos += run;
            continue;
        }
        case Token::LongMatch:
            if (!in.ReadRaw(&raw)) {
                return RncStatus::StreamOverrun;
            }
            if (raw == 0) { // end of chunk; one bit says whether another follows
                const bool more = (in.Peek8() & 0x80) != 0;
                if (!in.Consume(1)) {
                    return RncStatus::StreamOverrun;
                }
                if (!more) {
                    return pos == size ? RncStatus::Ok : RncStatus::OutputShort;
                }
                continue;
            }
            length = raw + kRncShortMatchMax;
            break;
        case Token::Match:
            break;
        }
        size_t offset = 1;
        if (length > kRncShortMatchMin) {
            const OffsetEntry high = kOffsetTable[in.Peek8() >> (8 - kOffsetPeekBits)];
            if (!in.Consume(high.bits)) {
                return RncStatus::StreamOverrun;
            }
            offset += size_t(high.high) << 8;
        }
        if (!in.ReadRaw(&raw)) {
            return RncStatus::StreamOverrun;
        }
        offset += raw;
        if (offset > pos) {
            return RncStatus::BadOffset;
        }
        if (length > size - pos) {
            return RncStatus::OutputOverrun;
        }
        CopyMatch(out + pos, offset, length);
        pos += length;
    }
}

} // namespace

uint16_t RncCrc16(std::span<const uint8_t> bytes) {
    unsigned crc = 0;
    for (const uint8_t byte : bytes) {
        crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return uint16_t(crc);
}

std::optional<RncHeader> ParseRncHeader(std::span<const uint8_t> block) {
    RncHeader header;
    if (ReadHeader(block, &header) != RncStatus::Ok) {
        return std::nullopt;
    }
    return header;
}

const char* RncStatusText(RncStatus status) {
    return kStatusTexts[size_t(status)];
}

RncStatus UnpackM2(std::span<const uint8_t> packed, std::span<uint8_t> out, size_t* unpackedSize,
                   size_t* consumed) {
    RncHeader header;
    if (const RncStatus status = ReadHeader(packed, &header); status != RncStatus::Ok) {
        return status;
    }
    if (header.unpackedSize > out.size()) {
        return RncStatus::OutputTooLarge;
    }
    if (header.packedSize > packed.size() - kRncHeaderSize) {
        return RncStatus::PackedTooShort;
    }
    const uint8_t* stream = packed.data() + kRncHeaderSize;
    StreamReader reader(stream, stream + header.packedSize);
    if (const RncStatus status = DecodeStream(reader, out.data(), header.unpackedSize);
        status != RncStatus::Ok) {
        return status;
    }
    if (unpackedSize != nullptr) {
        *unpackedSize = header.unpackedSize;
    }
    if (consumed != nullptr) {
        *consumed = kRncHeaderSize + size_t(header.packedSize);
    }
    return RncStatus::Ok;
}
