#include "platform/SimdPath.h"

#include <atomic>

namespace platform {

namespace {

SimdPath Detect() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The compiler's check covers the system's saving of the wide registers too.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? SimdPath::Avx2 : SimdPath::Sse2;
#else
    return SimdPath::Scalar;
#endif
}

// Unset until a first question, so that loops run during static
// initialisation see the detected path too.
constexpr int kUnset = -1;
std::atomic<int> g_active{kUnset};

} // namespace

SimdPath BestSimdPath() {
    static const SimdPath s_best = Detect();
    return s_best;
}

SimdPath ActiveSimdPath() {
    const int active = g_active.load(std::memory_order_relaxed);
    return active == kUnset ? BestSimdPath() : SimdPath(active);
}

bool SetSimdPath(SimdPath path) {
    if (uint8_t(path) > uint8_t(BestSimdPath())) {
        return false;
    }
    g_active.store(int(path), std::memory_order_relaxed);
    return true;
}

const char* SimdPathName(SimdPath path) {
    constexpr const char* kNames[kSimdPathCount] = {"scalar", "sse2", "avx2"};
    return kNames[int(path)];
}

} // namespace platform
