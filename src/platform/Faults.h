// Processor faults and stop requests reach the game through signal handlers:
// a fault becomes the exception code the game's reports are written for, with
// the address of the faulting instruction; SIGINT and SIGTERM ask it to quit.
#pragma once

#include <cstdint>

namespace platform {

// The exception codes the fault report knows by name.
enum ExceptionCode : uint32_t {
    kExceptionDatatypeMisalignment = 0x80000002,
    kExceptionBreakpoint = 0x80000003,
    kExceptionSingleStep = 0x80000004,
    kExceptionAccessViolation = 0xC0000005,
    kExceptionIllegalInstruction = 0xC000001D,
    kExceptionNoncontinuable = 0xC0000025,
    kExceptionArrayBoundsExceeded = 0xC000008C,
    kExceptionFltDenormalOperand = 0xC000008D,
    kExceptionFltDivideByZero = 0xC000008E,
    kExceptionFltInexactResult = 0xC000008F,
    kExceptionFltInvalidOperation = 0xC0000090,
    kExceptionFltOverflow = 0xC0000091,
    kExceptionFltStackCheck = 0xC0000092,
    kExceptionFltUnderflow = 0xC0000093,
    kExceptionIntDivideByZero = 0xC0000094,
    kExceptionIntOverflow = 0xC0000095,
    kExceptionPrivInstruction = 0xC0000096,
};

struct Fault {
    uint32_t code;
    uintptr_t address; // of the faulting instruction
};

// The code for a signal number and its si_code.
uint32_t ExceptionCodeForSignal(int signal, int signalCode);

// Called on the faulting thread, on its alternate stack. Answers false when
// the fault is not the game's to report: the default action then follows.
using FaultHandler = bool (*)(const Fault& fault);
void InstallFaultHandlers(FaultHandler handler);

// Gives the calling thread an alternate signal stack, so that a stack
// overflow is reported too. Kept until the thread ends.
void PrepareThreadForFaults();

// SIGINT and SIGTERM call onStop, which must be async-signal-safe.
void InstallStopHandlers(void (*onStop)());

} // namespace platform
