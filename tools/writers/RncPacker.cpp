// RNC method 2 packer. Bit bytes are reserved in the stream at the moment
// their first bit is written, so they land where the decoder fetches them.
#include "RncPacker.h"

#include "GSI/Rnc.h"
#include "core/ByteOrder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr size_t kMaxChunks = 255;
// The reference packer never goes above 255, though the code reaches 263.
constexpr size_t kMaxMatch = 255;
constexpr size_t kMinHashedMatch = 3;
constexpr unsigned kHashBits = 15;
constexpr unsigned kChainDepth = 256;
constexpr size_t kWindowMask = kRncMaxOffset - 1;
constexpr int32_t kNone = -1;
// Leeway above the exact in-place need, as the reference packer allows.
constexpr size_t kLeewayMargin = 2;

struct Match {
    size_t length = 0;
    size_t offset = 0;
};

// Finds the longest earlier match within the window: hash chains over three
// bytes for lengths 3 and up, the last place of each byte pair for length 2.
class MatchFinder {
public:
    explicit MatchFinder(std::span<const uint8_t> data)
        : m_data(data), m_head(size_t(1) << kHashBits, kNone), m_chain(kRncMaxOffset, kNone),
          m_lastPair(size_t(1) << 16, kNone) {}

    void Insert(size_t pos) {
        if (pos + 2 > m_data.size()) {
            return;
        }
        m_lastPair[Pair(pos)] = int32_t(pos);
        if (pos + kMinHashedMatch > m_data.size()) {
            return;
        }
        int32_t& head = m_head[Hash(pos)];
        m_chain[pos & kWindowMask] = head;
        head = int32_t(pos);
    }

    // Best match at pos no longer than limit; length 0 when none pays.
    Match Find(size_t pos, size_t limit) const {
        Match best;
        if (limit >= kMinHashedMatch) {
            int32_t candidate = m_head[Hash(pos)];
            for (unsigned depth = 0; candidate != kNone && depth < kChainDepth; ++depth) {
                const size_t offset = pos - size_t(candidate);
                if (offset > kRncMaxOffset) {
                    break;
                }
                const size_t length = CommonLength(size_t(candidate), pos, limit);
                if (length > best.length) {
                    best = {length, offset};
                    if (length == limit) {
                        break;
                    }
                }
                candidate = m_chain[size_t(candidate) & kWindowMask];
            }
        }
        if (best.length >= kMinHashedMatch) {
            return best;
        }
        if (limit >= kRncShortMatchMin && pos + 2 <= m_data.size()) {
            const int32_t last = m_lastPair[Pair(pos)];
            if (last != kNone && pos - size_t(last) <= kRncMaxOffsetLength2) {
                return {kRncShortMatchMin, pos - size_t(last)};
            }
        }
        return {};
    }

private:
    unsigned Pair(size_t pos) const { return unsigned(m_data[pos]) << 8 | m_data[pos + 1]; }

    unsigned Hash(size_t pos) const {
        const uint32_t key = uint32_t(m_data[pos]) << 16 | Pair(pos + 1);
        return (key * 2654435761u) >> (32 - kHashBits);
    }

    size_t CommonLength(size_t from, size_t pos, size_t limit) const {
        size_t length = 0;
        while (length < limit && m_data[from + length] == m_data[pos + length]) {
            ++length;
        }
        return length;
    }

    std::span<const uint8_t> m_data;
    std::vector<int32_t> m_head;
    std::vector<int32_t> m_chain; // previous position with the same hash, per window slot
    std::vector<int32_t> m_lastPair;
};

// The packed stream: bits go into the open bit byte (reserved when its first
// bit is written), raw bytes straight to the end. Tracks how far the output
// runs ahead of the stream for the leeway byte.
class StreamWriter {
public:
    void WriteBits(unsigned bits, unsigned count) {
        for (unsigned i = count; i-- > 0;) {
            if (m_bitsUsed == 8) {
                m_bitByte = m_stream.size();
                m_bitsUsed = 0;
                Append(0);
            }
            if (((bits >> i) & 1) != 0) {
                m_stream[m_bitByte] |= uint8_t(0x80 >> m_bitsUsed);
            }
            ++m_bitsUsed;
        }
    }
    void WriteCode(RncCode code) { WriteBits(code.bits, code.length); }
    void WriteRaw(uint8_t byte) { Append(byte); }
    // The decoder has written n more bytes before the next stream read.
    void Produced(size_t n) { m_produced += n; }

    const std::vector<uint8_t>& Stream() const { return m_stream; }

    // Bytes by which the stream must end past the output for in-place unpacking.
    size_t Leeway() const {
        const auto slack = ptrdiff_t(m_produced) - ptrdiff_t(m_stream.size());
        const ptrdiff_t need = std::max<ptrdiff_t>(0, m_maxLead - slack);
        return std::min<size_t>(std::numeric_limits<uint8_t>::max(), size_t(need) + kLeewayMargin);
    }

private:
    void Append(uint8_t byte) {
        m_maxLead = std::max(m_maxLead, ptrdiff_t(m_produced) - ptrdiff_t(m_stream.size()));
        m_stream.push_back(byte);
    }

    std::vector<uint8_t> m_stream;
    size_t m_bitByte = 0;
    unsigned m_bitsUsed = 8; // 8: no bit byte open
    size_t m_produced = 0;
    ptrdiff_t m_maxLead = 0;
};

class Packer {
public:
    explicit Packer(std::span<const uint8_t> input) : m_input(input), m_finder(input) {
        m_out.WriteBits(0, 2); // reserved bit, key flag: no key
    }

    void PackChunk(size_t end, bool more) {
        while (m_pos < end) {
            const Match match = m_finder.Find(m_pos, std::min(kMaxMatch, end - m_pos));
            if (match.length == 0) {
                m_finder.Insert(m_pos++);
                ++m_pending;
                continue;
            }
            FlushLiterals();
            WriteMatch(match);
            for (size_t i = 0; i < match.length; ++i) {
                m_finder.Insert(m_pos++);
            }
        }
        FlushLiterals();
        m_out.WriteCode(kRncLongMatchCode);
        m_out.WriteRaw(0);
        m_out.WriteBits(more ? 1 : 0, 1);
    }

    const StreamWriter& Out() const { return m_out; }

private:
    // Pending literals go out as runs of 12 to 72 (a multiple of 4), the rest
    // one by one.
    void FlushLiterals() {
        size_t from = m_pos - m_pending;
        while (m_pending >= kRncMinRun) {
            const size_t run = std::min<size_t>(kRncMaxRun, m_pending & ~size_t(3));
            m_out.WriteCode(kRncLiteralRunCode);
            m_out.WriteBits(unsigned((run - kRncMinRun) / 4), kRncRunCountBits);
            for (size_t i = 0; i < run; ++i) {
                m_out.WriteRaw(m_input[from++]);
                m_out.Produced(1);
            }
            m_pending -= run;
        }
        for (; m_pending > 0; --m_pending) {
            m_out.WriteCode(kRncLiteralCode);
            m_out.WriteRaw(m_input[from++]);
            m_out.Produced(1);
        }
    }

    void WriteMatch(const Match& match) {
        const size_t distance = match.offset - 1;
        if (match.length <= kRncShortMatchMax) {
            m_out.WriteCode(kRncShortMatchCodes[match.length - kRncShortMatchMin]);
        } else {
            m_out.WriteCode(kRncLongMatchCode);
            m_out.WriteRaw(uint8_t(match.length - kRncShortMatchMax));
        }
        if (match.length > kRncShortMatchMin) {
            m_out.WriteCode(kRncOffsetHighCodes[distance >> 8]);
        }
        m_out.WriteRaw(uint8_t(distance & 0xFF));
        m_out.Produced(match.length);
    }

    std::span<const uint8_t> m_input;
    MatchFinder m_finder;
    StreamWriter m_out;
    size_t m_pos = 0;
    size_t m_pending = 0; // literals before m_pos not yet written
};

} // namespace

std::vector<uint8_t> PackM2(std::span<const uint8_t> input, size_t chunkSize) {
    if (input.size() > std::numeric_limits<uint32_t>::max()) {
        return {};
    }
    chunkSize = std::max({chunkSize, size_t(1), (input.size() + kMaxChunks - 1) / kMaxChunks});
    const size_t chunks = std::max<size_t>(1, (input.size() + chunkSize - 1) / chunkSize);

    Packer packer(input);
    for (size_t chunk = 0; chunk < chunks; ++chunk) {
        packer.PackChunk(std::min(input.size(), (chunk + 1) * chunkSize), chunk + 1 < chunks);
    }

    const std::vector<uint8_t>& stream = packer.Out().Stream();
    std::vector<uint8_t> block(kRncHeaderSize);
    std::copy_n("RNC", 3, block.begin());
    block[3] = kRncMethod2;
    StoreBe32(&block[4], uint32_t(input.size()));
    StoreBe32(&block[8], uint32_t(stream.size()));
    StoreBe16(&block[12], RncCrc16(input));
    StoreBe16(&block[14], RncCrc16(stream));
    block[16] = uint8_t(packer.Out().Leeway());
    block[17] = uint8_t(chunks);
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}
