#pragma once

// The process-wide objects through which the program's threads meet. They
// are built before main runs and destroyed after it ends, all in one
// translation unit so that they are built in the order listed here. Every
// event is auto-reset and starts unsignalled: a Set releases one waiter, and
// a Set with no waiter stays until the next wait takes it, so a sender
// resets the event before it sends and then waits.
//
// The log mutex g_mtxCommandLog lives with the log writer (config/TestLog.h).

#include <cstdint>
#include <mutex>
#include <string>

#include "device/PassQueue.h"
#include "device/PcieDeviceList.h"
#include "platform/Event.h"

// ---- reply events: set by the board status thread by the message code ----
extern platform::Event g_evtCmdReply;          // replies to ordinary commands and queries
extern platform::Event g_evtPrintingAck;       // 4008, 4010: the board prints again
extern platform::Event g_evtPauseAck;          // 6542: pause confirmed
extern platform::Event g_evtFlushDone;         // 3091
extern platform::Event g_evtMoveDone;          // 4022, for dialogs and move commands
extern platform::Event g_evtMoveDonePass;      // 4022 as well, for pass control
extern platform::Event g_evtCleanDone;         // 3089
extern platform::Event g_evtJobEndAck;         // 4030
extern platform::Event g_evtBeamMoveDone;      // 5007
extern platform::Event g_evtMsg4031;           // 4031; also the sender thread at its start
extern platform::Event g_evtWipeDone;          // 3120
extern platform::Event g_evtXaarReply;         // 3209
extern platform::Event g_evtTravelCheckDone;   // 3250, 3601
extern platform::Event g_evtHeightDetectDone;  // 3562
extern platform::Event g_evtPurgeStep1Done;    // 3579
extern platform::Event g_evtPurgeStep2Done;    // 3581
extern platform::Event g_evtPurgeStep3Done;    // 3583
extern platform::Event g_evtMsg4009;           // 4009
extern platform::Event g_evtMotionParamReply;  // 61792
extern platform::Event g_evtMsg1908;           // 1908
extern platform::Event g_evtMsg3121;
extern platform::Event g_evtMsg3132;
extern platform::Event g_evtMsg3248;
extern platform::Event g_evtMsg3254;
extern platform::Event g_evtMsg3711;
extern platform::Event g_evtMsg3713;

// ---- thread events -------------------------------------------------------
extern platform::Event g_evtStatusThreadExit;
extern platform::Event g_evtUsbReaderExit;
extern platform::Event g_evtHotFolderExit;
extern platform::Event g_evtLoopPrintGo;
extern platform::Event g_evtTempThreadExit;
extern platform::Event g_evtVoltPollExit;
extern platform::Event g_evtDmaTestDone;

// ---- print engine and worker events --------------------------------------
extern platform::Event g_evtPassSent;
extern platform::Event g_evtPassDataReady;
extern platform::Event g_evtPassControlDone;
extern platform::Event g_evtSenderDone;
extern platform::Event g_evtPassCommandsSent;
extern platform::Event g_evtTransposeDone;
extern platform::Event g_evtFeatherWorkersDone;
extern platform::Event g_evtPreviewBandDone;
extern platform::Event g_evtPreviewWorkerDone;
extern platform::Event g_evtPreviewTailDone;
extern platform::Event g_evtHeadGroupDone;
extern platform::Event g_evtDuplexWriter1;
extern platform::Event g_evtDuplexWriter2;
extern platform::Event g_evtDuplexWriter3;

// ---- locks: each guards the finished-worker counter of its workers --------
// Recursive, as the owner of a Windows mutex or critical section may take it
// again.
extern std::recursive_mutex g_mtxTransposeCounter;
extern std::recursive_mutex g_mtxFeatherCounter;
extern std::recursive_mutex g_mtxPreviewCounter;
extern std::recursive_mutex g_csPreviewWorkers;
extern std::recursive_mutex g_mtxHeadGroupCounter;

// ---- texts ---------------------------------------------------------------
extern const std::string g_strInstanceProp;  // "ST Printer": marks the main window
extern std::string g_strUpgradeFile;         // firmware file chosen for an upgrade
extern std::string g_strCutImagePath;        // used by the cut-image print dialog
extern std::string g_strInputConfirmText;    // text of the last one-line input dialog

// ---- registered window messages (the same values in every process) -------
extern const uint32_t g_msgVornMessage;    // "VORNMESSAGE": driver-job steps from the plug-in
extern const uint32_t g_msgUpdateCurTemp;  // "UpdateCurTemp"
extern const uint32_t g_msgUpdateCurVolt;  // "UpdateCurVolt"

// ---- the PCIe cards and the pass queue -----------------------------------
// Probes the cards present at start-up.
extern PcieDeviceList g_pcieDeviceList;
extern PassQueue g_passQueue;

// Every event of the lists above, in their order, with its name: for
// diagnostics and for checks that each exists with the right semantics.
struct NamedEvent {
    const char* name;
    platform::Event* event;
};
const NamedEvent* ProcessEvents(std::size_t* count);
