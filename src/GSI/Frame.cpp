#include "GSI/Frame.h"

#include "core/ObjectPool.h"

namespace {

// Constant-initialised, so frames released during static destruction still
// find their list.
constinit CObjectPool<CFrame, 128> s_pool("CFrame");

} // namespace

void* CFrame::operator new(size_t size) {
    return s_pool.New(size);
}

void CFrame::operator delete(void* object, size_t size) {
    s_pool.Delete(object, size);
}
