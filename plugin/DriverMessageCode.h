#pragma once

// The steps of a driver job as the plug-in tells them to the program: the
// lParam of the registered message "VORNMESSAGE" (wParam: the block's length
// for the two block steps, else 0). Step 7 is no step of a job: a job that
// waits for its turn (behind another job of the user's print queues) asks
// with it whether the program is still printing; it changes nothing.

#include <cstdint>

enum DriverMessageCode : int64_t {
    kDriverFirstBlock = 0,
    kDriverNextBlock = 1,
    kDriverCancel = 2,
    kDriverPause = 3,
    kDriverContinue = 4,
    kDriverStart = 5,
    kDriverEnd = 6,
    kDriverAskBusy = 7,
};

// The program's answers to a step: 1 done, 0 refused (for the end of the
// job: not printed whole); to a first block also "busy": an earlier job (or
// a print of the program's own) still prints, the plug-in offers the block
// again a little later; to the end of the job "busy": the job still prints,
// the plug-in asks again; to the question 7 "busy" while a job is being
// taken or anything prints, else 1 (as a program that knows no step 7
// answers). An answer 0 comes with the reason as its text (UTF-8, the words
// the operator was told), which the plug-in passes on to the print queue.
inline constexpr int64_t kDriverAnswerRefused = 0;
inline constexpr int64_t kDriverAnswerDone = 1;
inline constexpr int64_t kDriverAnswerBusy = 2;

// The shared memory the blocks travel in, and its size.
inline constexpr const char* kDriverSharedMemoryName = "mySharedMemory";
inline constexpr uint32_t kDriverSharedMemoryBytes = 0x800000;
// The program's main window is the one whose title holds this.
inline constexpr const char* kProgramTitleText = "Stelmar for";
inline constexpr const char* kDriverMessageName = "VORNMESSAGE";
