// The plug-in library's one export.

#include <algorithm>
#include <cstdlib>
#include <new>

#include "plugin/TestPRINTER.h"

namespace {

// The host may shorten or lengthen the wait for the program's window
// (STELMAR_PROGRAM_WAIT_SECONDS, 0 to 3600).
TestPRINTER::Options HostOptions() {
    TestPRINTER::Options options;
    if (const char* wait = std::getenv("STELMAR_PROGRAM_WAIT_SECONDS"); wait && *wait)
        options.findWindowFor = std::chrono::seconds(std::clamp(std::atoi(wait), 0, 3600));
    return options;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) OemPRINTER* CreateOemPrinter() {
    return new (std::nothrow) TestPRINTER(HostOptions());
}
