#include "GSI/Frame.h"

#include "platform/Trace.h"

#include <new>

namespace {

constexpr int kPoolBlockObjects = 128;

union Slot {
    Slot* next;
    alignas(CFrame) std::byte storage[sizeof(CFrame)];
};

// Plain constant-initialised state, so frames released during static
// destruction still find their list.
constinit Slot* s_freeList = nullptr;

void Refill() {
    Trace("CFrame::new() Allocating %d objects", kPoolBlockObjects);
    // The block stays reachable through its slots; it is never freed.
    Slot* const block = new Slot[kPoolBlockObjects];
    for (int i = 0; i < kPoolBlockObjects; ++i) {
        block[i].next = s_freeList;
        s_freeList = &block[i];
    }
}

} // namespace

void* CFrame::operator new(size_t size) {
    if (size != sizeof(CFrame)) {
        return ::operator new(size);
    }
    if (s_freeList == nullptr) {
        Refill();
    }
    Slot* const slot = s_freeList;
    s_freeList = slot->next;
    return slot->storage;
}

void CFrame::operator delete(void* object, size_t size) {
    if (size != sizeof(CFrame)) {
        ::operator delete(object);
        return;
    }
    Slot* const slot = static_cast<Slot*>(object);
    slot->next = s_freeList;
    s_freeList = slot;
}
