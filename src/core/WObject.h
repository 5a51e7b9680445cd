// Root of every engine object shared by several owners: a 16-bit use count,
// destroyed by the release that brings it to 0.
//
// Ownership: the creator makes the object with new (count 0) and takes the
// first reference itself. Whoever stores a pointer takes a reference and
// releases it when clearing the slot. Counts are plain integers: shared
// objects are only touched under the frame lock or before and after the loop.
#pragma once

#include <cstdint>
#include <utility>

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

// One counted reference held in a field or a local: taking a pointer adds a
// reference, letting go (reset, reassignment, destruction) releases it.
// Moving hands the reference over without touching the count.
template <typename T>
class WRef {
public:
    WRef() = default;
    explicit WRef(T* object) : m_object(object) {
        if (m_object != nullptr) {
            m_object->AddRef();
        }
    }
    WRef(const WRef& other) : WRef(other.m_object) {}
    WRef(WRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    WRef& operator=(WRef other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~WRef() { WObject::Release(m_object); }

    // Holding the object already held changes nothing. Otherwise the old
    // reference is released first (which may destroy it), then the new one
    // taken.
    void Reset(T* object = nullptr) {
        if (object == m_object) {
            return;
        }
        WObject::Release(m_object);
        m_object = object;
        if (m_object != nullptr) {
            m_object->AddRef();
        }
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
