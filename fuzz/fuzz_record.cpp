// Fuzzes the recorded game's reader: any bytes checked as a replay checks its
// file, and when they pass, read tick by tick as the replay reads them, which
// must then meet no damage.
#include "play/RecordFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    if (CheckRecord(bytes)) {
        return 0;
    }
    CRecordDecoder decoder(bytes);
    RecordHeader header;
    if (decoder.Header(header)) {
        std::abort();
    }
    RecordedTick tick;
    RecordDamage damage;
    for (;;) {
        switch (decoder.NextTick(tick, damage)) {
        case CRecordDecoder::Next::Tick:
            break;
        case CRecordDecoder::Next::End:
            return 0;
        case CRecordDecoder::Next::Damage:
            std::abort();
        }
    }
}
