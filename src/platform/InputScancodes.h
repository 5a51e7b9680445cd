// SDL's keyboard scancodes (USB usage numbers) mapped to the DirectInput key
// codes the game indexes its key bytes with.
#pragma once

#include <cstdint>

namespace platform {

// 0 for keys the game's keyboard has no code for.
uint8_t DikFromScancode(int scancode);

} // namespace platform
