/*
 * Defines the objects that the program's threads share: events to wait on, mutexes, a few strings,
 * window message ids, the PCIe device list and the pass queue. They live at namespace scope, so
 * they are constructed during static initialisation and destroyed after main returns; a thread
 * that uses them must have ended by then. A second table pairs each event with its name, and
 * ProcessEvents hands that table out so that code can go through the events without naming them
 * one by one.
 */
#include "device/DeviceGlobals.h"

#include <iterator>

#include "platform/WindowRegistry.h"

// A new event needs a definition here and an entry in kEvents below; without the entry it works
// but is absent from what ProcessEvents returns.
platform::Event g_evtCmdReply;
platform::Event g_evtPrintingAck;
platform::Event g_evtPauseAck;
platform::Event g_evtFlushDone;
platform::Event g_evtMoveDone;
platform::Event g_evtMoveDonePass;
platform::Event g_evtCleanDone;
platform::Event g_evtJobEndAck;
platform::Event g_evtBeamMoveDone;
platform::Event g_evtMsg4031;
platform::Event g_evtWipeDone;
platform::Event g_evtXaarReply;
platform::Event g_evtTravelCheckDone;
platform::Event g_evtHeightDetectDone;
platform::Event g_evtPurgeStep1Done;
platform::Event g_evtPurgeStep2Done;
platform::Event g_evtPurgeStep3Done;
platform::Event g_evtMsg4009;
platform::Event g_evtMotionParamReply;
platform::Event g_evtMsg1908;
platform::Event g_evtMsg3121;
platform::Event g_evtMsg3132;
platform::Event g_evtMsg3248;
platform::Event g_evtMsg3254;
platform::Event g_evtMsg3711;
platform::Event g_evtMsg3713;
platform::Event g_evtStatusThreadExit;
platform::Event g_evtUsbReaderExit;
platform::Event g_evtHotFolderExit;
platform::Event g_evtLoopPrintGo;
platform::Event g_evtTempThreadExit;
platform::Event g_evtVoltPollExit;
platform::Event g_evtDmaTestDone;
platform::Event g_evtPassSent;
platform::Event g_evtPassDataReady;
platform::Event g_evtPassControlDone;
platform::Event g_evtSenderDone;
platform::Event g_evtPassCommandsSent;
platform::Event g_evtTransposeDone;
platform::Event g_evtFeatherWorkersDone;
platform::Event g_evtPreviewBandDone;
platform::Event g_evtPreviewWorkerDone;
platform::Event g_evtPreviewTailDone;
platform::Event g_evtHeadGroupDone;
platform::Event g_evtDuplexWriter1;
platform::Event g_evtDuplexWriter2;
platform::Event g_evtDuplexWriter3;

// Being recursive, these let a thread that already holds one lock it again, and each lock needs
// its own unlock before another thread gets in.
std::recursive_mutex g_mtxTransposeCounter;
std::recursive_mutex g_mtxFeatherCounter;
std::recursive_mutex g_mtxPreviewCounter;
std::recursive_mutex g_csPreviewWorkers;
std::recursive_mutex g_mtxHeadGroupCounter;

// A const object at namespace scope is private to its source file unless an extern declaration
// comes first, so the constants here depend on the included header for their outside linkage.
const std::string g_strInstanceProp = "ST Printer";
std::string g_strUpgradeFile;
std::string g_strCutImagePath;
std::string g_strInputConfirmText;

// The ids are obtained at run time, so they cannot serve as case labels in a switch. Static
// initialisers in other source files may run earlier and still read 0.
const uint32_t g_msgVornMessage = platform::RegisterWindowMessage("VORNMESSAGE");
const uint32_t g_msgUpdateCurTemp = platform::RegisterWindowMessage("UpdateCurTemp");
const uint32_t g_msgUpdateCurVolt = platform::RegisterWindowMessage("UpdateCurVolt");

// Unescaped, the text begins with \\.\, the Win32 device namespace, and ends in an underscore.
PcieDeviceList g_pcieDeviceList("\\\\.\\VornPCIe_");
PassQueue g_passQueue;

namespace {

// Lists the events in the order of their definitions. It stores addresses only, so it does not
// depend on the events being constructed first. The names are typed by hand and have to follow a
// renamed event.
const NamedEvent kEvents[] = {
    {"g_evtCmdReply", &g_evtCmdReply},
    {"g_evtPrintingAck", &g_evtPrintingAck},
    {"g_evtPauseAck", &g_evtPauseAck},
    {"g_evtFlushDone", &g_evtFlushDone},
    {"g_evtMoveDone", &g_evtMoveDone},
    {"g_evtMoveDonePass", &g_evtMoveDonePass},
    {"g_evtCleanDone", &g_evtCleanDone},
    {"g_evtJobEndAck", &g_evtJobEndAck},
    {"g_evtBeamMoveDone", &g_evtBeamMoveDone},
    {"g_evtMsg4031", &g_evtMsg4031},
    {"g_evtWipeDone", &g_evtWipeDone},
    {"g_evtXaarReply", &g_evtXaarReply},
    {"g_evtTravelCheckDone", &g_evtTravelCheckDone},
    {"g_evtHeightDetectDone", &g_evtHeightDetectDone},
    {"g_evtPurgeStep1Done", &g_evtPurgeStep1Done},
    {"g_evtPurgeStep2Done", &g_evtPurgeStep2Done},
    {"g_evtPurgeStep3Done", &g_evtPurgeStep3Done},
    {"g_evtMsg4009", &g_evtMsg4009},
    {"g_evtMotionParamReply", &g_evtMotionParamReply},
    {"g_evtMsg1908", &g_evtMsg1908},
    {"g_evtMsg3121", &g_evtMsg3121},
    {"g_evtMsg3132", &g_evtMsg3132},
    {"g_evtMsg3248", &g_evtMsg3248},
    {"g_evtMsg3254", &g_evtMsg3254},
    {"g_evtMsg3711", &g_evtMsg3711},
    {"g_evtMsg3713", &g_evtMsg3713},
    {"g_evtStatusThreadExit", &g_evtStatusThreadExit},
    {"g_evtUsbReaderExit", &g_evtUsbReaderExit},
    {"g_evtHotFolderExit", &g_evtHotFolderExit},
    {"g_evtLoopPrintGo", &g_evtLoopPrintGo},
    {"g_evtTempThreadExit", &g_evtTempThreadExit},
    {"g_evtVoltPollExit", &g_evtVoltPollExit},
    {"g_evtDmaTestDone", &g_evtDmaTestDone},
    {"g_evtPassSent", &g_evtPassSent},
    {"g_evtPassDataReady", &g_evtPassDataReady},
    {"g_evtPassControlDone", &g_evtPassControlDone},
    {"g_evtSenderDone", &g_evtSenderDone},
    {"g_evtPassCommandsSent", &g_evtPassCommandsSent},
    {"g_evtTransposeDone", &g_evtTransposeDone},
    {"g_evtFeatherWorkersDone", &g_evtFeatherWorkersDone},
    {"g_evtPreviewBandDone", &g_evtPreviewBandDone},
    {"g_evtPreviewWorkerDone", &g_evtPreviewWorkerDone},
    {"g_evtPreviewTailDone", &g_evtPreviewTailDone},
    {"g_evtHeadGroupDone", &g_evtHeadGroupDone},
    {"g_evtDuplexWriter1", &g_evtDuplexWriter1},
    {"g_evtDuplexWriter2", &g_evtDuplexWriter2},
    {"g_evtDuplexWriter3", &g_evtDuplexWriter3},
};

}  // namespace

// Writes the number of entries through count without a check, so count must not be null. The array
// is static: the caller does not own it, and the pointer stays valid.
const NamedEvent* ProcessEvents(std::size_t* count) {
    *count = std::size(kEvents);
    return kEvents;
}
