// Fuzzes the recorded game's reader: any bytes checked whole as a replay
// checks its file before it starts, header and every tick.
#include "play/RecordFormat.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRecord(std::span<const uint8_t>(data, size));
    return 0;
}
