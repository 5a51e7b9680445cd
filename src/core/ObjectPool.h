// Free lists for the small records made every frame (frames, render entries):
// they grow by whole blocks and never give memory back, so the steady state
// allocates nothing. Used on the thread that runs ticks and frames.
#pragma once

#include "platform/Trace.h"

#include <cstddef>
#include <new>

template <typename T, int BlockObjects>
class CObjectPool {
public:
    // name appears in the trace of each refill ("<name>::new() Allocating %d objects").
    explicit constexpr CObjectPool(const char* name) : m_name(name) {}
    CObjectPool(const CObjectPool&) = delete;
    CObjectPool& operator=(const CObjectPool&) = delete;

    // For T's operator new and delete: objects of another size (derived
    // classes) use the global heap.
    void* New(size_t size) { return size == sizeof(T) ? Take() : ::operator new(size); }
    void Delete(void* object, size_t size) {
        if (size == sizeof(T)) {
            Give(object);
        } else {
            ::operator delete(object);
        }
    }

    // Storage for one T, refilling the list when it is empty.
    void* Take() {
        if (m_freeList == nullptr) {
            Refill();
        }
        Slot* const slot = m_freeList;
        m_freeList = slot->next;
        return slot->storage;
    }

    void Give(void* object) {
        Slot* const slot = static_cast<Slot*>(object);
        slot->next = m_freeList;
        m_freeList = slot;
    }

private:
    union Slot {
        Slot* next;
        alignas(T) std::byte storage[sizeof(T)];
    };

    void Refill() {
        Trace("%s::new() Allocating %d objects", m_name, BlockObjects);
        // The block stays reachable through its slots; it is never freed.
        Slot* const block = new Slot[BlockObjects];
        for (int i = 0; i < BlockObjects; ++i) {
            block[i].next = m_freeList;
            m_freeList = &block[i];
        }
    }

    const char* m_name;
    Slot* m_freeList = nullptr;
};
