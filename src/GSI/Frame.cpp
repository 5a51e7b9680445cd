#include "GSI/Frame.h"

#include "core/ObjectPool.h"

#include <new>

namespace {

// Constant-initialised, so frames released during static destruction still
// find their list.
constinit CObjectPool<CFrame, 128> s_pool("CFrame");

} // namespace

void* CFrame::operator new(size_t size) {
    return size == sizeof(CFrame) ? s_pool.Take() : ::operator new(size);
}

void CFrame::operator delete(void* object, size_t size) {
    if (size != sizeof(CFrame)) {
        ::operator delete(object);
        return;
    }
    s_pool.Give(object);
}
