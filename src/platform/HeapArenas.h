// How the C library's heap is laid out for this program.
#pragma once

namespace platform {

// One heap for every thread instead of an arena per thread: each arena keeps
// its own freed memory resident, and the game's threads allocate little
// enough that sharing one costs nothing measurable. Call before any thread
// starts.
void UseOneHeapArena();

} // namespace platform
