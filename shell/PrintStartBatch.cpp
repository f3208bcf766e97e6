// The batch print: the members of a group task, checked one by one,
// printed as one job; and the check of a group's members before any print
// of the group.

#include <algorithm>
#include <vector>

#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "engine/PrintXRangeCheck.h"
#include "platform/Units.h"
#include "shell/FrameGlobals.h"
#include "shell/MachineControl.h"
#include "shell/PrintJobChecks.h"
#include "shell/PrintRoad.h"
#include "shell/PrintRoadGlobals.h"
#include "shell/PrintRoadTasks.h"
#include "shell/PrintStart.h"
#include "shell/PrintStartTexts.h"
#include "shell/ShellCommandCodes.h"

using namespace print_start_texts;

namespace {
}  // namespace

bool PrintStart::CheckBatchMember(TaskItem& group, TaskItem& member, bool first, int batchRows,
                                  int* start) {
    CGlobalParam& p = m_road.Param();
    if (!JobStillThere(member)) return false;
    if (!SecondLayerReady(member)) return false;
    // The group's width with the member's gaps.
    TaskItem shape = member;
    shape.m_nBytesPerRow = group.m_nBytesPerRow;
    shape.m_nBitsPerDot = group.m_nBitsPerDot;
    shape.m_fCutWidth = 1.0f;
    shape.m_nHoriCopies = group.m_nHoriCopies;
    const int total = m_placement.TotalWidth(shape);
    if (first) {
        if (!m_road.Checks().CheckPrintTask(member, total)) return false;
        g_evtJobEndAck.Reset();
    }
    if (p.OfflineDebugMode != 0) return true;
    if (p.PrintVer == 5 && first) {
        int rows = batchRows;
        const int copies = group.m_nVertCopies;
        if (copies > 1) {
            const int factor = static_cast<int>(
                member.m_nPrintYDpi / static_cast<double>(std::max(p.PrinterResolution, 1)) + 0.5);
            rows += (copies - 1) * group.m_nRows -
                    static_cast<int>(factor * p.RealPrinterResolution * (p.TaskGap / -kMmPerInch) *
                                     (member.m_nVertCopies - 1));
        }
        if (const RangeVerdict verdict = m_road.Checks().CheckPrintRange(rows, group);
            verdict != RangeVerdict::Fits) {
            Show(PrintXRangeCheck::LengthRefusalStringId(p, verdict));
            return false;
        }
    }
    if (p.OriginPrintStyle != 1) return Placed(m_placement.PlainStartPosition(), start);
    if (!CheckMedia(shape, total)) return false;
    return Placed(m_placement.StartPosition(shape, total), start) &&
           StartInOriginRange(shape, total, *start);
}

bool PrintStart::GroupMembersPrint(const TaskItem& group,
                                   const std::vector<TaskItem>& members) const {
    std::vector<const TaskItem*> each;
    for (const TaskItem& member : members) each.push_back(&member);
    const std::string fault = PrintJobChecks::GroupMemberFault(m_road.Param(), group, each);
    if (fault.empty()) return true;
    platform::MessageBox(fault, "", kInfo);
    return false;
}

void PrintStart::StartBatchPrint() {
    if (m_road.Stopping()) return;
    if (!m_road.Machine().IsOperationAllowed(OP_PRINT)) return;
    // The group selected when it was asked for, whatever is selected by
    // the time it runs.
    const PrintRequest request = RequestForSelected(PrintRequest::Asker::Operator);
    if (request.task.expired()) {
        Show(kStrNoTask);
        return;
    }
    // What is typed applies as it was pressed, also for a batch that waits.
    if (!TypedValuesApplied()) return;
    const Hold hold = HoldNow(true);
    if (hold == Hold::None) return RunBatchPrint(request);
    // The operator asked for it in the loop window while the last print
    // still ends: it runs once that print is through.
    if (hold != Hold::Closing && hold != Hold::Printing) {
        m_pendingBatch = request;
        m_bBatchPending = true;
        m_road.StatusText(Text(kBatchWaits));
    }
}

void PrintStart::RunPendingStart() {
    if (!m_bBatchPending) return;
    if (m_road.Stopping()) {
        m_bBatchPending = false;
        return;
    }
    if (HoldNow(true) != Hold::None) return;
    m_bBatchPending = false;
    const PrintRequest request = std::move(m_pendingBatch);
    m_pendingBatch = PrintRequest();
    if (m_road.Machine().IsOperationAllowed(OP_PRINT)) RunBatchPrint(request);
}

void PrintStart::RunBatchPrint(const PrintRequest& request) {
    CGlobalParam& p = m_road.Param();
    PrintRoadTasks& tasks = m_road.Tasks();
    const StartClaim claim(m_bStarting);
    // Selecting its row loads its own members.
    std::shared_ptr<TaskItem> held;
    bool stale = false;
    TaskItem* group = TaskOf(request, held, stale);
    if (!group) return;
    tasks.SetRunningTask(group);
    std::vector<TaskItem> members = tasks.CopyGroupMembers();
    // A group without members has nothing to print; one whose mode does not
    // print every member would stop halfway.
    if (members.empty()) {
        Show(kStrNoTask);
        return;
    }
    if (!GroupMembersPrint(*group, members)) return;
    if (!LeaveFlashPosition() || Abandoned(false)) return;
    if (!EnterPrint(OP_PRINT)) return;

    const int factor = static_cast<int>(
        group->m_nPrintYDpi / static_cast<double>(std::max(p.PrinterResolution, 1)) + 0.5);
    const int batchRows =
        group->m_nRows + static_cast<int>(factor * p.RealPrinterResolution * p.TaskGap / kMmPerInch *
                                          (static_cast<int>(members.size()) - 1));
    PrintThreadParam param;
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (!CheckBatchMember(*group, members[k], k == 0, batchRows, &param.startPos))
            return BackToReady();
    }
    if (!JobAndMachineReady(*group, *group, Road::Batch, param)) return BackToReady();
    if (Abandoned(true)) return;
    g_lowInkState = 0;
    m_road.Threads().StartBatchPrintThread(std::move(param));
}
