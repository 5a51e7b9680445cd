/*
 * Keeps a chain of guards per thread, so that a processor fault is reported under the innermost
 * guard alive on its thread.
 */
#include "shell/ExceptionGuard.h"

#include "core/FatalError.h"
#include "platform/Faults.h"
#include "shell/ShellState.h"

namespace {

thread_local const ExceptionGuard* t_guard = nullptr;

bool ReportGuardedFault(const platform::Fault& fault) {
    const ExceptionGuard* guard = t_guard;
    if (guard == nullptr) {
        return false;
    }
    // A second fault while reporting takes the default action.
    t_guard = nullptr;
    guard->React();
    ReportException(guard->Context(), fault);
}

} // namespace

// m_outer takes the previous guard before t_guard is overwritten, and the destructor puts it back,
// so guards must end in the reverse order of their making. Only the pointer to context is kept:
// its text must outlive the guard.
ExceptionGuard::ExceptionGuard(const char* context, void (*reaction)())
    : m_context(context), m_reaction(reaction), m_outer(t_guard) {
    platform::PrepareThreadForFaults();
    t_guard = this;
}

ExceptionGuard::~ExceptionGuard() {
    t_guard = m_outer;
}

void InstallExceptionReports() {
    platform::InstallFaultHandlers(ReportGuardedFault);
    platform::InstallStopHandlers(RequestQuit);
}
