// The print of a driver job, whose task the intake has made the running task.

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "engine/PrintXRangeCheck.h"
#include "platform/Clock.h"
#include "shell/DriverJobGlobals.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PrintStart.h"
#include "shell/PrintStartTexts.h"
#include "shell/PumpingWait.h"
#include "shell/ShellCommandCodes.h"

using namespace print_start_texts;

bool PrintStart::CheckDriverRange(const TaskItem& task) {
    CGlobalParam& p = m_road.Param();
    m_road.m_carriageXPos.Forget();
    if (p.OfflineDebugMode != 0) {
        g_bDriverStreamOk = 1;
        return true;
    }
    const auto refuse = [this](int stringId) {
        g_bDriverStreamOk = 0;
        Show(stringId);
        BackToReady();
        return false;
    };
    if (const RangeVerdict verdict = m_road.Checks().CheckPrintXRange(m_placement.TotalWidth(task), task);
        verdict != RangeVerdict::Fits)
        return refuse(PrintXRangeCheck::RefusalStringId(p, verdict));
    g_bDriverStreamOk = 1;
    if (p.PrintVer == 5 || p.PrintVer == 7) {
        if (const RangeVerdict verdict =
                m_road.Checks().CheckPrintRange(m_road.Checks().JobHeightRows(task, true), task);
            verdict != RangeVerdict::Fits)
            return refuse(PrintXRangeCheck::LengthRefusalStringId(p, verdict));
    }
    m_road.Checks().SayHowJudged();
    return true;
}

bool PrintStart::StartDriverPrint(const DriverFirstData& firstData) {
    MachineControl& m = m_road.Machine();
    CGlobalParam& p = m_road.Param();
    // Flags left from an earlier job never let this one's data through.
    g_bDriverJobChecked = 0;
    g_bDriverStreamOk = 0;
    if (m_road.Stopping()) return false;
    if (!m.IsOperationAllowed(OP_PRINT)) return false;
    // The intake took the job only while nothing held a start: one that
    // came in between is told, and the job refused.
    if (!OperatorMayStart(HoldNow(false))) return false;
    const StartClaim claim(m_bStarting);
    if (!AskDoor() || Abandoned(false)) return false;
    TaskItem* task = m_road.Tasks().RunningTask();
    if (!task) {
        Show(kStrNoTask);
        return false;
    }
    if (p.IgnoreBlank == 1 && p.Strip == 1) {
        Show(kStrSkipWhiteWithStrip);
        return false;
    }
    g_bDriverJobChecked = 1;
    int planes = p.ColorNo - p.WhiteColorNo;
    if (p.IfPrintWhite != 0 && p.WhiteHeadDataSource != 0) ++planes;
    if (task->m_nPlanes != planes) {
        ShowColourCount(task->m_nPlanes, {planes});
        g_bDriverJobChecked = 0;
        return false;
    }
    // A stream printed at another resolution than its own comes out at the
    // wrong size.
    if (!m_road.Checks().CheckResolution(*task)) {
        g_bDriverJobChecked = 0;
        return false;
    }
    if (!LeaveFlashPosition() || Abandoned(false)) return false;
    if (!EnterPrint(OP_PRINT)) return false;
    g_evtJobEndAck.Reset();
    if (!CheckDriverRange(*task) || Abandoned(true)) return false;
    const int total = m_placement.TotalWidth(*task);
    PrintThreadParam param;
    // The job's own refusals and the table's move to a fixed Y origin come
    // last, in the order of every road.
    if (!Placed(m_placement.DriverStartPosition(*task, total), &param.startPos) ||
        (p.OfflineDebugMode == 0 && p.OriginPrintStyle == 1 && p.Origin == 1 &&
         !StartInOriginRange(*task, total, param.startPos)) ||
        !JobAndMachineReady(*task, *task, Road::Queue, param, firstData)) {
        g_bDriverStreamOk = 0;
        BackToReady();
        return false;
    }
    platform::Clock::Sleep(100);
    if (Abandoned(true)) {
        g_bDriverStreamOk = 0;
        return false;
    }
    g_lowInkState = 0;
    m_road.Threads().StartDriverPrintThread(std::move(param));
    return true;
}

