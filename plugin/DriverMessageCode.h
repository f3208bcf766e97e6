#pragma once

// The steps of a driver job as the plug-in tells them to the program: the
// lParam of the registered message "VORNMESSAGE" (wParam: the block's length
// for the two block steps, else 0).

#include <cstdint>

enum DriverMessageCode : int64_t {
    kDriverFirstBlock = 0,
    kDriverNextBlock = 1,
    kDriverCancel = 2,
    kDriverPause = 3,
    kDriverContinue = 4,
    kDriverStart = 5,
    kDriverEnd = 6,
};

// The shared memory the blocks travel in, and its size.
inline constexpr const char* kDriverSharedMemoryName = "mySharedMemory";
inline constexpr uint32_t kDriverSharedMemoryBytes = 0x800000;
// The program's main window is the one whose title holds this.
inline constexpr const char* kProgramTitleText = "Stelmar for";
inline constexpr const char* kDriverMessageName = "VORNMESSAGE";
