// The shell's guarded places (timer callback, game thread, window
// procedure): a processor fault on a guarded thread first runs the place's
// reaction, then becomes a fatal exception report.
#pragma once

// While alive, guards the calling thread; guards nest.
class ExceptionGuard {
public:
    ExceptionGuard(const char* context, void (*reaction)());
    ~ExceptionGuard();
    ExceptionGuard(const ExceptionGuard&) = delete;
    ExceptionGuard& operator=(const ExceptionGuard&) = delete;

    const char* Context() const { return m_context; }
    void React() const { m_reaction(); }

private:
    const char* m_context;
    void (*m_reaction)();
    const ExceptionGuard* m_outer;
};

// Routes faults to the guards; faults outside any guard keep their default
// action. Also asks SIGINT and SIGTERM for a clean quit.
void InstallExceptionReports();
