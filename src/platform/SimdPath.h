// Which instruction set the vectorised pixel loops run on: the widest this
// processor has, found once at start, unless a test or benchmark asks for a
// narrower one to compare it with the scalar reference.
#pragma once

#include <cstdint>

namespace platform {

// Scalar is the reference and the only path off x86-64; SSE2 is the x86-64
// baseline; AVX2 is taken where the processor and the system have it.
enum class SimdPath : uint8_t { Scalar = 0, Sse2 = 1, Avx2 = 2 };
inline constexpr int kSimdPathCount = 3;

// The widest path this processor runs.
SimdPath BestSimdPath();

// The path the pixel loops use now; BestSimdPath() until SetSimdPath.
SimdPath ActiveSimdPath();

// Selects path when this processor runs it; false (and nothing changed) when
// it does not.
bool SetSimdPath(SimdPath path);

const char* SimdPathName(SimdPath path);

} // namespace platform
