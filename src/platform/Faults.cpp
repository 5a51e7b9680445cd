/*
 * Turns processor signals into the codes of the fault report, and SIGINT and SIGTERM into a plain
 * callback. InstallFaultHandlers stores the game's handler and registers OnFault, which pairs the
 * translated code with an instruction address and lets that handler decide. Signal actions belong
 * to the whole process but an alternate stack belongs to one thread, so a further thread has to
 * call PrepareThreadForFaults itself. The two stored pointers are shared between ordinary code and
 * signal context, hence the atomics.
 */
#include "platform/Faults.h"

#include <atomic>
#include <csignal>
#include <memory>

#include <signal.h>
#include <ucontext.h>

namespace platform {

namespace {

struct CodeMapping {
    int signal;
    int signalCode;
    uint32_t exception;
};

// Rows that must match on both numbers. They are searched before the defaults below, whose zero
// signalCode is not compared.
constexpr CodeMapping kCodeMappings[] = {
    {SIGFPE, FPE_INTDIV, kExceptionIntDivideByZero},
    {SIGFPE, FPE_INTOVF, kExceptionIntOverflow},
    {SIGFPE, FPE_FLTDIV, kExceptionFltDivideByZero},
    {SIGFPE, FPE_FLTOVF, kExceptionFltOverflow},
    {SIGFPE, FPE_FLTUND, kExceptionFltUnderflow},
    {SIGFPE, FPE_FLTRES, kExceptionFltInexactResult},
    {SIGFPE, FPE_FLTINV, kExceptionFltInvalidOperation},
    {SIGFPE, FPE_FLTSUB, kExceptionArrayBoundsExceeded},
    {SIGILL, ILL_PRVOPC, kExceptionPrivInstruction},
    {SIGILL, ILL_PRVREG, kExceptionPrivInstruction},
    {SIGBUS, BUS_ADRALN, kExceptionDatatypeMisalignment},
    {SIGTRAP, TRAP_TRACE, kExceptionSingleStep},
};

// Any other cause of each signal. A bus error other than misalignment is a
// bad memory access all the same.
constexpr CodeMapping kSignalDefaults[] = {
    {SIGSEGV, 0, kExceptionAccessViolation},   {SIGBUS, 0, kExceptionAccessViolation},
    {SIGILL, 0, kExceptionIllegalInstruction}, {SIGFPE, 0, kExceptionFltInvalidOperation},
    {SIGTRAP, 0, kExceptionBreakpoint},
};

// Room for the report itself (formatting, a message box) besides the handler.
constexpr size_t kAltStackBytes = 256 * 1024;

std::atomic<FaultHandler> s_faultHandler{nullptr};
std::atomic<void (*)()> s_onStop{nullptr};

uintptr_t InstructionAddress(const siginfo_t* info, const void* context) {
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    (void)info;
    return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    (void)info;
    return static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    (void)info;
    return static_cast<uintptr_t>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return reinterpret_cast<uintptr_t>(info->si_addr);
#endif
}

void OnFault(int signal, siginfo_t* info, void* context) {
    const Fault fault{ExceptionCodeForSignal(signal, info->si_code),
                      InstructionAddress(info, context)};
    if (const FaultHandler handler = s_faultHandler.load(); handler && handler(fault)) {
        return;
    }
    // Not ours: the default action, delivered as soon as this handler returns.
    std::signal(signal, SIG_DFL);
    // Install sets no SA_NODEFER, so the signal is blocked while its handler runs: the raise stays
    // pending until the return and then meets the default action.
    std::raise(signal);
}

void OnStop(int) {
    if (const auto onStop = s_onStop.load()) {
        onStop();
    }
}

// Removed before its memory goes, when the thread ends.
struct AltStack {
    // Members are destroyed after the destructor's body, so the stack is disabled before this
    // array is freed.
    std::unique_ptr<char[]> memory{new char[kAltStackBytes]};
    AltStack() {
        stack_t stack{};
        stack.ss_sp = memory.get();
        stack.ss_size = kAltStackBytes;
        sigaltstack(&stack, nullptr);
    }
    ~AltStack() {
        stack_t stack{};
        stack.ss_flags = SS_DISABLE;
        sigaltstack(&stack, nullptr);
    }
    AltStack(const AltStack&) = delete;
    AltStack& operator=(const AltStack&) = delete;
};

void Install(int signal, void (*action)(int, siginfo_t*, void*), int flags) {
    struct sigaction sa {};
    sa.sa_sigaction = action;
    sa.sa_flags = SA_SIGINFO | flags;
    // An empty mask blocks just the signal being handled; a different one can still interrupt the
    // handler.
    sigemptyset(&sa.sa_mask);
    sigaction(signal, &sa, nullptr);
}

} // namespace

// SIGFPE with FPE_INTDIV matches an exact row and gives kExceptionIntDivideByZero. SIGSEGV has no
// exact row, so whatever its si_code it gives kExceptionAccessViolation. A signal in neither
// table, such as SIGINT, gives kExceptionNoncontinuable.
uint32_t ExceptionCodeForSignal(int signal, int signalCode) {
    for (const auto& mapping : kCodeMappings) {
        if (mapping.signal == signal && mapping.signalCode == signalCode) {
            return mapping.exception;
        }
    }
    for (const auto& fallback : kSignalDefaults) {
        if (fallback.signal == signal) {
            return fallback.exception;
        }
    }
    return kExceptionNoncontinuable;
}

void InstallFaultHandlers(FaultHandler handler) {
    // Stored before the signals are registered, so that a fault arriving straight after finds the
    // handler.
    s_faultHandler.store(handler);
    PrepareThreadForFaults();
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP}) {
        Install(signal, OnFault, SA_ONSTACK);
    }
}

void PrepareThreadForFaults() {
    // Built on a thread's first call and kept until that thread ends; calling again changes
    // nothing.
    thread_local AltStack stack;
    (void)stack;
}

void InstallStopHandlers(void (*onStop)()) {
    s_onStop.store(onStop);
    for (const int signal : {SIGINT, SIGTERM}) {
        // SA_RESTART lets an interrupted system call that can be restarted carry on instead of
        // failing with EINTR.
        Install(
            signal, [](int number, siginfo_t*, void*) { OnStop(number); }, SA_RESTART);
    }
}

} // namespace platform
