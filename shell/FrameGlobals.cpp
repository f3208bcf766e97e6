/*
 * Holds the single definition of each flag the frame's threads share; all start at zero, so until
 * a thread writes one, no quit is asked, no alarm is latched and no saved lamp power replaces the
 * board's.
 */
#include "shell/FrameGlobals.h"

std::atomic<uint8_t> g_bHotFolderQuit{0};
std::atomic<uint8_t> g_bStatusThreadQuit{0};
std::atomic<uint8_t> g_bUsbReaderQuit{0};

std::atomic<int> g_bMediaOutAlarm{0};
std::atomic<int> g_bWasteTankAlarm{0};
std::atomic<int> g_bAntiCollisionAlarm{0};
std::atomic<int> g_bDoorOpen{0};
std::atomic<int> g_bSafetyGratingAlarm{0};
std::atomic<int> g_bEcpTimeout{0};
std::atomic<int> g_bPressRollerAlarm{0};
std::atomic<int> g_bWaterFlowAlarm{0};
std::atomic<int> g_bWaitFeedAck{0};

std::atomic<int> g_bPrintCancelled{0};
std::atomic<int> g_bLoopPrintRunning{0};

std::atomic<int> g_lowInkState{0};
std::atomic<int> g_lowInkShown{0};

std::atomic<int> g_lampSavedLeft{0};
std::atomic<int> g_lampSavedRight{0};

std::atomic<double> g_printSeconds{0.0};
