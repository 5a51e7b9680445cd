/*
 * Keeps the single host pointer, not owned here; SetStageHost must come before any StageHost call.
 */
#include "stage/StageHost.h"

#include "core/FatalError.h"

namespace {

IStageHost* s_host = nullptr;

} // namespace

void SetStageHost(IStageHost* host) {
    s_host = host;
}

IStageHost& StageHost() {
    if (s_host == nullptr) {
        FatalError("A stage runs without a game to host it");
    }
    return *s_host;
}
