#pragma once

// The printer-driver plug-in's interface, as the print queue's side (the
// CUPS backend "vornpt") sees it: the library exports one factory,
// CreateOemPrinter, whose object takes one driver job after another and
// forwards each to the running control program.

#include <cstdint>

class OemPRINTER {
public:
    // Deletes the object (a job still open is not ended).
    virtual void Release() = 0;
    // Prepares a job: the shared memory and the program's window. 1 ready,
    // 0 failed.
    virtual int StartDoc() = 0;
    // Hands one block of the job stream to the program; returns once the
    // program has taken it. 1 sent, 0 when the program cannot be reached or
    // refused the job.
    virtual int WriteBlock(const void* data, uint32_t length) = 0;
    // End of the job's data; returns once the program has printed the job.
    // 1 when it printed whole, 0 otherwise (LastErrorText says why).
    virtual int EndDoc() = 0;
    // Pause, continue and cancel the printing job: the program's result.
    virtual int64_t PauseJob() = 0;
    virtual int64_t ResumeJob() = 0;
    virtual int64_t CancelJob() = 0;
    // Why the last operation failed, for the print queue's log; "" when none.
    virtual const char* LastErrorText() = 0;

protected:
    ~OemPRINTER() = default;
};

extern "C" {
// A new plug-in object; null when memory is exhausted.
OemPRINTER* CreateOemPrinter();
}

// What a host that loads the library at run time looks up.
using CreateOemPrinterFn = OemPRINTER* (*)();
inline constexpr const char* kCreateOemPrinterSymbol = "CreateOemPrinter";
inline constexpr const char* kPluginLibraryName = "libvornpt_x64.so";
