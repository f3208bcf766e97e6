// The plug-in library's one export.

#include <new>

#include "plugin/TestPRINTER.h"

extern "C" __attribute__((visibility("default"))) OemPRINTER* CreateOemPrinter() {
    return new (std::nothrow) TestPRINTER();
}
