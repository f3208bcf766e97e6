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

// The program's answers to a step: 1 done, 0 refused (for the end of the
// job: not printed whole); to a first block also "busy": an earlier job
// still prints, the plug-in offers the block again a little later; to the
// end of the job "busy": the job still prints, the plug-in asks again.
inline constexpr int64_t kDriverAnswerRefused = 0;
inline constexpr int64_t kDriverAnswerDone = 1;
inline constexpr int64_t kDriverAnswerBusy = 2;

// The shared memory the blocks travel in, and its size.
inline constexpr const char* kDriverSharedMemoryName = "mySharedMemory";
inline constexpr uint32_t kDriverSharedMemoryBytes = 0x800000;
// The program's main window is the one whose title holds this.
inline constexpr const char* kProgramTitleText = "Stelmar for";
inline constexpr const char* kDriverMessageName = "VORNMESSAGE";
