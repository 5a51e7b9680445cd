// Root of every engine object shared by several owners: a 16-bit use count,
// destroyed by the release that brings it to 0.
//
// Ownership: the creator makes the object with new (count 0) and takes the
// first reference itself. Whoever stores a pointer takes a reference and
// releases it when clearing the slot. Counts are plain integers: shared
// objects are only touched under the frame lock or before and after the loop.
#pragma once

#include <cstdint>

inline constexpr uint32_t kWObjectTypeTag = 0x4A424F57; // "WOBJ" in memory order

class WObject {
public:
    WObject() = default;
    WObject(const WObject&) = delete;
    WObject& operator=(const WObject&) = delete;
    virtual ~WObject() = default;

    virtual uint32_t TypeTag() const { return kWObjectTypeTag; }

    void AddRef() { ++m_useCount; }
    uint16_t UseCount() const { return m_useCount; }

    // Drops one reference held in ref and forgets the pointer; the release
    // that reaches 0 destroys the object. Releasing none does nothing.
    template <typename T>
    static void Release(T*& ref) {
        if (ref == nullptr) {
            return;
        }
        WObject* object = ref;
        ref = nullptr;
        if (--object->m_useCount == 0) {
            delete object;
        }
    }

private:
    uint16_t m_useCount = 0;
};
