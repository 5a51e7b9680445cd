/*
 * Caps glibc's malloc at a single arena through one mallopt call.
 */
#include "platform/HeapArenas.h"

#include <malloc.h>

namespace platform {

void UseOneHeapArena() {
    mallopt(M_ARENA_MAX, 1);
}

} // namespace platform
