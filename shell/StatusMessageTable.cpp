/*
 * Three constant tables turn a board message code into an action, the events to set and a mark for
 * answers to queries. FindStatusMessage picks the row, ApplySimpleAction carries out the actions
 * that need just the machine gate or the quit flag and returns false for those left to its caller,
 * and SetRowEvents wakes the waiting threads. The events have to come last, so that a thread they
 * wake finds the new machine state already set.
 */
#include "shell/StatusMessageTable.h"

#include "device/DeviceGlobals.h"
#include "device/ReplyWait.h"
#include "shell/FrameCommands.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineGate.h"

platform::Event g_evtBoardDataReply;

namespace {

using A = StatusAct;
using platform::Event;

// With no action and no event of its own, such a row leaves the machine state alone and goes just
// to the queries waiting for its code.
constexpr StatusMessageRow Reply(int code) { return {code, A::None, 0, nullptr, nullptr, true}; }
constexpr StatusMessageRow Sets(int code, Event* event, Event* event2 = nullptr) {
    return {code, A::None, 0, event, event2, false};
}
// The meaning of arg depends on act: a frame command for Post, a pin number for PinRaised, a jog
// id for KeyJog. There is one event slot here; a row with two events needs Sets.
constexpr StatusMessageRow Do(int code, StatusAct act, int arg = 0, Event* event = nullptr,
                              bool reply = false) {
    return {code, act, arg, event, nullptr, reply};
}

// Board jog keys: the jog command ids of up, down, left and right.
constexpr int kJogUp = 32780;
constexpr int kJogDown = 32781;
constexpr int kJogLeft = 32782;
constexpr int kJogRight = 32783;

// Board message 1908, the purge error, as the board interface codes it.
constexpr int kPurgeErrorCode = 3589;

// Several codes may share an event: 4008 and 4010 both set g_evtPrintingAck, but 4008 also puts
// the machine in the printing state. The reply mark combines with an action too: 4003 first makes
// the machine ready, then hands its answer to the waiting queries, while 4007 makes it ready and
// answers nobody.
const StatusMessageRow kV3[] = {
    Do(0, A::Idle),
    Reply(268),
    Reply(352),
    Reply(354),
    Reply(385),
    Reply(387),
    Reply(393),
    Reply(395),
    Reply(1362),
    Reply(1375),
    Reply(2004),
    Reply(2901),
    Reply(3224),
    Reply(3246),
    Reply(3252),
    Reply(3544),
    Reply(3547),
    Reply(3552),
    Reply(3610),
    Reply(3619),
    Reply(3625),
    Reply(3652),
    Reply(3655),
    Reply(4000),
    Reply(4002),
    Reply(4005),
    Reply(4006),
    Reply(4032),
    Reply(5002),
    Reply(5003),
    Reply(5004),
    Reply(5006),
    Reply(5011),
    Reply(5013),
    Reply(62241),
    Do(1000, A::Quit),
    Do(1001, A::NoBoard),
    Sets(1908, &g_evtMsg1908),
    Sets(kPurgeErrorCode, &g_evtMsg1908),
    Do(2003, A::Alarm),
    Do(2903, A::FeedAck),
    Do(3088, A::BoardFlush),
    Sets(3089, &g_evtCleanDone),
    Do(3091, A::FlushDone),
    Do(3120, A::WipeDone, 0, &g_evtWipeDone),
    Sets(3121, &g_evtMsg3121),
    Do(3122, A::InitReport),
    Sets(3132, &g_evtMsg3132),
    Sets(3134, &g_evtBoardDataReply),
    Do(3209, A::None, 0, &g_evtXaarReply, true),
    Sets(3248, &g_evtMsg3248),
    Sets(3250, &g_evtTravelCheckDone),
    Sets(3601, &g_evtTravelCheckDone),
    Sets(3254, &g_evtMsg3254),
    Do(3322, A::Motion, 3320),
    Do(3323, A::Motion, 3321, nullptr, true),
    Do(3324, A::Motion, 3321, nullptr, true),
    Do(3555, A::AtFlashPos),
    Do(3562, A::Motion, 3321, &g_evtHeightDetectDone, true),
    Do(3564, A::Ready, 0, nullptr, true),
    Do(3566, A::Ready, 0, nullptr, true),
    Do(4003, A::Ready, 0, nullptr, true),
    Do(4004, A::Ready, 0, nullptr, true),
    Do(5009, A::Ready, 0, nullptr, true),
    Do(3568, A::Post, FRAMECMD_INK_LEVELS),
    Do(3571, A::MaintBegin),
    Do(3573, A::MaintEnd),
    Do(3575, A::PinRaised, 1),
    Do(3577, A::PinReleased, 1),
    Sets(3579, &g_evtPurgeStep1Done),
    Sets(3581, &g_evtPurgeStep2Done),
    Sets(3583, &g_evtPurgeStep3Done),
    Do(3596, A::PinRaised, 2),
    Do(3598, A::PinReleased, 2),
    Do(3657, A::Post, FRAMECMD_INK_LEVELS2),
    Do(3700, A::PressRoller),
    Do(3703, A::SystemAlarms),
    Do(3711, A::MoistStarted, 0, &g_evtMsg3711),
    Do(3713, A::MoistEnded, 0, &g_evtMsg3713),
    Do(4007, A::Ready),
    Do(4025, A::Ready),
    Do(4008, A::Printing, 0, &g_evtPrintingAck),
    Sets(4009, &g_evtMsg4009),
    Sets(4010, &g_evtPrintingAck),
    Do(4011, A::BoardInit),
    Do(4013, A::Connect),
    Do(4014, A::Post, FRAMECMD_PAUSE),
    Do(4015, A::Post, FRAMECMD_CONTINUE),
    Do(4021, A::Post, FRAMECMD_CANCEL),
    Do(4016, A::KeyJog, kJogUp),
    Do(4017, A::KeyJog, kJogDown),
    Do(4018, A::KeyJog, kJogLeft),
    Do(4019, A::KeyJog, kJogRight),
    Do(4020, A::KeyRelease),
    Sets(4022, &g_evtMoveDone, &g_evtMoveDonePass),
    Do(4023, A::Post, FRAMECMD_DETECT),
    Do(4024, A::Post, FRAMECMD_HEAD_CYCLE),
    Sets(4030, &g_evtJobEndAck),
    Sets(4031, &g_evtMsg4031),
    Do(5005, A::Post, FRAMECMD_PRINT),
    Sets(5007, &g_evtBeamMoveDone),
    // The V3 boards answer the Z-axis reset with their own code.
    Sets(3642, &g_evtBeamMoveDone),
    Do(6542, A::PauseAck, 0, &g_evtPauseAck),
    Sets(61792, &g_evtMotionParamReply),
};

// Pause, continue, cancel and print run on the reading thread here, where kV3 posts them as frame
// commands: 4014 is RunPause instead of Post with FRAMECMD_PAUSE. Code 0 has no row, so a lookup
// of it gives null, not Idle.
const StatusMessageRow kUsb[] = {
    Do(1000, A::Quit),
    Do(1001, A::NoBoard),
    Do(4013, A::Connect),
    Do(3088, A::BoardFlush),
    Sets(3089, &g_evtCleanDone),
    Do(3091, A::FlushDone),
    Do(3120, A::WipeDone, 0, &g_evtWipeDone),
    Sets(3121, &g_evtMsg3121),
    Do(3122, A::InitReport),
    Sets(3132, &g_evtMsg3132),
    Sets(3134, &g_evtBoardDataReply),
    Do(3209, A::None, 0, &g_evtXaarReply, true),
    Sets(3248, &g_evtMsg3248),
    Sets(3254, &g_evtMsg3254),
    Do(3322, A::Motion, 3320),
    Do(3323, A::Motion, 3321, nullptr, true),
    Do(3324, A::Motion, 3321, nullptr, true),
    Do(4007, A::Ready),
    Sets(4010, &g_evtPrintingAck),
    Sets(4022, &g_evtMoveDone, &g_evtMoveDonePass),
    Do(4025, A::Ready),
    Sets(4030, &g_evtJobEndAck),
    Sets(4031, &g_evtMsg4031),
    Sets(5007, &g_evtBeamMoveDone),
    Sets(3250, &g_evtTravelCheckDone),
    // The flash state allows only a reset: without the board's report that
    // the carriage is at the flash position no return could be asked for.
    Do(3555, A::AtFlashPos),
    Reply(3224),
    Reply(3246),
    Reply(3252),
    Reply(4000),
    Reply(4002),
    Reply(4005),
    Reply(4006),
    Reply(4032),
    Reply(5002),
    Reply(5003),
    Reply(5004),
    Reply(5006),
    Reply(5011),
    Reply(5013),
    Do(4003, A::Ready, 0, nullptr, true),
    Do(4004, A::Ready, 0, nullptr, true),
    Do(5009, A::Ready, 0, nullptr, true),
    // Printing again is the acknowledgement the flash between passes waits
    // for: no other message of this board says that it prints on.
    Do(4008, A::Printing, 0, &g_evtPrintingAck),
    Do(4011, A::UsbBoardInit),
    Do(4014, A::RunPause),
    Do(4015, A::RunContinue),
    Do(4021, A::RunCancel),
    Do(4016, A::KeyJog, kJogUp),
    Do(4017, A::KeyJog, kJogDown),
    Do(4018, A::KeyJog, kJogLeft),
    Do(4019, A::KeyJog, kJogRight),
    Do(4020, A::KeyRelease),
    Do(5005, A::RunPrint),
};

// The same code can do less here than in the other tables: 4003 is a plain answer that does not
// make the machine ready, and 3091 sets g_evtFlushDone directly instead of asking for the
// FlushDone action.
const StatusMessageRow kUsbReader[] = {
    Do(1000, A::Quit),
    Do(1001, A::NoBoard),
    Sets(3089, &g_evtCleanDone),
    Sets(3091, &g_evtFlushDone),
    Sets(3134, &g_evtBoardDataReply),
    Reply(4000),
    Reply(4002),
    Reply(4003),
    Reply(4004),
    Reply(4005),
    Reply(4006),
    Reply(4032),
    Reply(5002),
    Reply(5003),
    Reply(5004),
    Reply(5006),
    Reply(5009),
    Do(4007, A::Ready),
    Do(4025, A::Ready),
    Do(4008, A::Printing, 0, &g_evtPrintingAck),
    Sets(4010, &g_evtPrintingAck),
    Do(4011, A::ReaderBoardInit),
    Sets(4022, &g_evtMoveDone, &g_evtMoveDonePass),
    Sets(4030, &g_evtJobEndAck),
    Sets(4031, &g_evtMsg4031),
};

}  // namespace

// The extern declarations in the header give these const spans external linkage; the arrays behind
// them stay private to this file.
const std::span<const StatusMessageRow> kV3StatusMessages = kV3;
const std::span<const StatusMessageRow> kUsbStatusMessages = kUsb;
const std::span<const StatusMessageRow> kUsbReaderMessages = kUsbReader;

// The first row with the code wins, so a second row for the same code in one table would never be
// reached. The pointer leads into a static array and stays valid while the program runs.
const StatusMessageRow* FindStatusMessage(std::span<const StatusMessageRow> table, int code) {
    for (const StatusMessageRow& row : table)
        if (row.code == code) return &row;
    return nullptr;
}

bool ApplySimpleAction(const StatusMessageRow& row, MachineGate& gate) {
    switch (row.act) {
        case StatusAct::None:
        // Connect returns true although nothing is done for it here, so a caller has to look at
        // row.act itself to go back to the connect phase.
        case StatusAct::Connect:
            return true;
        case StatusAct::Quit:
            // This just raises the flag and returns, so the row's events can still be set before
            // the thread ends.
            g_bStatusThreadQuit = 1;
            return true;
        case StatusAct::NoBoard:
            gate.SetState(MS_OFFLINE, TXT_OFFLINE);
            return true;
        case StatusAct::Ready:
            gate.SetState(MS_READY, TXT_READY);
            return true;
        case StatusAct::Printing:
            gate.SetState(MS_PRINTING, TXT_PRINTING);
            return true;
        case StatusAct::AtFlashPos:
            // No text id is passed, unlike for the other states, so the gate's default for that
            // argument applies.
            gate.SetState(MS_AT_FLASH_POS);
            return true;
        default:
            return false;
    }
}

// A row's own events are set before its answer is posted. For 3209 the order is g_evtXaarReply,
// the post, then g_evtCmdReply, so a thread woken by the first cannot count on the answer being
// there yet.
void SetRowEvents(const StatusMessageRow& row, const DeviceReplyBlock& answer) {
    if (row.event) row.event->Set();
    if (row.event2) row.event2->Set();
    if (!row.reply) return;
    // Only the queries that name this code wake, each with its copy of this
    // answer's values: a late answer passes for no other query, and the next
    // answer does not overwrite what a query reads.
    ReplyWait::Post(row.code, answer);
    // One event serves all reply codes, so it tells that some answer came but not which. Set after
    // the post, it lets a thread it wakes find the answer already handed over.
    g_evtCmdReply.Set();
}
