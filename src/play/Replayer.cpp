/*
 * Answers the game's outside queries from a recording that is read into memory and checked in full
 * before play. Open loads tick 0; from then on BetweenPasses delivers what followed a pass,
 * BeginPass moves to the next tick, and the queries take its entries in order through m_next.
 * EndPass demands that none are left over. At the first mismatch Stop sets m_failed, after which
 * the queries return their live values and the pass steps do nothing.
 */
#include "play/Replayer.h"

#include "core/AppState.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

using platform::InputResult;

// Bounds a message's wait for the main thread, so a broken run cannot hang.
constexpr uint32_t kSendTimeoutMs = 5000;

std::string Damaged(const std::string& path, const RecordDamage& damage) {
    return "TYKELET_REPLAY=\"" + path + "\" is damaged at tick " + std::to_string(damage.tick) +
           ": " + damage.why;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code failure;
    const uintmax_t size = std::filesystem::file_size(path, failure);
    if (failure) {
        error = "TYKELET_REPLAY=\"" + path + "\" cannot be read: " + failure.message();
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > kMostRecordBytes) {
        error = Damaged(path, {0, "the file is larger than a recorded game can be"});
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(size_t(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        error = "TYKELET_REPLAY=\"" + path + "\" cannot be read";
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<CReplayer> CReplayer::Open(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(path, bytes, error)) {
        return nullptr;
    }
    if (const auto damage = CheckRecord(bytes)) {
        error = Damaged(path, *damage);
        return nullptr;
    }
    std::unique_ptr<CReplayer> replayer(new CReplayer(path, std::move(bytes)));
    RecordDamage unused;
    // CheckRecord has accepted these bytes, so no failure is looked for here. The header is read
    // first, then tick 0, whose between entries BetweenPasses can deliver ahead of the first pass.
    replayer->m_decoder.Header(replayer->m_header);
    replayer->m_decoder.NextTick(replayer->m_tick, unused);
    return replayer;
}

// m_bytes is declared ahead of m_decoder and so is filled before the decoder is built from it;
// swapping the two members would break that.
CReplayer::CReplayer(std::string path, std::vector<uint8_t> bytes)
    : m_path(std::move(path)), m_bytes(std::move(bytes)), m_decoder(m_bytes) {}

void CReplayer::Stop(const std::string& why) {
    // The exchange lets just the first caller report and ask to quit, so the message names the
    // mismatch that came first and not its after-effects.
    if (m_failed.exchange(true)) {
        return;
    }
    std::fprintf(stderr, "TYKELET_REPLAY=\"%s\" stops at tick %u: %s\n", m_path.c_str(), m_number,
                 why.c_str());
    RequestQuit();
}

void CReplayer::BetweenPasses() {
    if (m_failed || m_betweenDone) {
        return;
    }
    // Stays set until the next BeginPass, so a second call in the same gap does not repeat the
    // lines and messages.
    m_betweenDone = true;
    for (const RecordEntry& entry : m_tick.between) {
        if (entry.kind == RecordEntryKind::Line) {
            if (m_writeLine) {
                m_writeLine(entry.line);
            }
        } else {
            platform::SendWindowMessage(platform::WindowMessage(entry.value), kSendTimeoutMs);
        }
    }
}

void CReplayer::BeginPass() {
    if (m_failed) {
        return;
    }
    // Counted before the tick is loaded, so a recording that runs out is reported with the number
    // of the tick it lacks: after ticks 0 to 7, tick 8.
    ++m_number;
    m_next = 0;
    m_betweenDone = false;
    m_soundQueries = 0;
    RecordDamage unused; // the whole file was checked when opened
    // A cut tick has no other after it: its entries are still played, and the replay stops here
    // when the next pass begins.
    if (m_tick.cut || m_decoder.NextTick(m_tick, unused) != CRecordDecoder::Next::Tick) {
        m_tick = RecordedTick{};
        Stop("the recording ends before it");
    }
}

void CReplayer::EndPass() {
    if (!m_failed && m_next < m_tick.pass.size()) {
        Stop(std::string("the game did not ask for ") + RecordEntryName(m_tick.pass[m_next].kind) +
             ", which the recording holds next");
    }
}

// An entry is consumed only once its kind matches. The pointer leads into m_tick, so it holds only
// until BeginPass loads another tick. Null means the replay has stopped, now or earlier, and the
// caller falls back to the live value.
const RecordEntry* CReplayer::Take(RecordEntryKind kind) {
    if (m_failed) {
        return nullptr;
    }
    if (m_next >= m_tick.pass.size()) {
        Stop(std::string("the game asks for ") + RecordEntryName(kind) + ", but the recording " +
             (m_tick.cut ? "ends inside the tick" : "holds no more of the tick"));
        return nullptr;
    }
    const RecordEntry& entry = m_tick.pass[m_next];
    if (entry.kind != kind) {
        Stop(std::string("the game asks for ") + RecordEntryName(kind) +
             ", but the recording holds " + RecordEntryName(entry.kind));
        return nullptr;
    }
    ++m_next;
    return &entry;
}

uint32_t CReplayer::Clock(uint32_t live) {
    const RecordEntry* entry = Take(RecordEntryKind::Clock);
    return entry ? entry->value : live;
}

InputResult CReplayer::Keyboard(InputResult live, platform::KeyboardState& keys) {
    const RecordEntry* entry = Take(RecordEntryKind::Keyboard);
    if (!entry) {
        return live;
    }
    if (entry->value == platform::kInputOk) {
        // Entries hold changes, so they are laid over the keys kept from earlier reads and the
        // game gets the whole state. m_keys therefore has to carry over from tick to tick;
        // BeginPass must not reset it.
        for (const auto& [key, state] : entry->keys) {
            m_keys[key] = state;
        }
        keys = m_keys;
    }
    return entry->value;
}

InputResult CReplayer::Mouse(InputResult live, platform::MouseState& mouse) {
    const RecordEntry* entry = Take(RecordEntryKind::Mouse);
    if (!entry) {
        return live;
    }
    if (entry->value == platform::kInputOk) {
        mouse = entry->mouse;
    }
    return entry->value;
}

InputResult CReplayer::Acquire(platform::InputDevice device, InputResult live) {
    const RecordEntry* entry = Take(RecordEntryKind::Acquire);
    if (!entry) {
        return live;
    }
    if (entry->device != device) {
        Stop("the game acquires another input device than the recording holds");
        return live;
    }
    return entry->value;
}

// Only the queries that answered true are held, by their number in the tick.
bool CReplayer::SoundEnd(bool live) {
    if (m_failed) {
        return live;
    }
    const uint32_t query = m_soundQueries++;
    // Another kind of entry here means that no sound end is due yet, so the answer is false and
    // the entry waits for its own query. Take would stop the replay instead.
    if (m_next >= m_tick.pass.size() || m_tick.pass[m_next].kind != RecordEntryKind::SoundEnd) {
        return false;
    }
    const uint32_t ended = m_tick.pass[m_next].value;
    // Query numbers only grow within a pass, so an entry with a lower number can no longer be
    // matched. A held 2 gives false to queries 0 and 1 and true to query 2, which consumes it.
    if (ended < query) {
        Stop("the game asked after fewer sounds' ends than the recording holds");
        return live;
    }
    if (ended > query) {
        return false;
    }
    ++m_next;
    return true;
}

uint32_t CReplayer::SoundServices(uint32_t live) {
    const RecordEntry* entry = Take(RecordEntryKind::Services);
    return entry ? entry->value : live;
}

bool CReplayer::WindowMessage(const platform::Message& message) {
    // Once the replay has failed the live window counts again, so every message passes.
    return m_failed || !message.fromWindowSystem || message.kind == platform::WindowMessage::Close;
}
