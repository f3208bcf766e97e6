// The file job's pass loop: every pass loads the rows of its step, places
// them into the head rows of every channel, converts the band into nozzle
// words, hands it to the sender with its pass record and, after the start
// pass, starts the job on the board.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "engine/PrintFrame.h"
#include "engine/PrintPassRecord.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/SlicedWait.h"
#include "engine/load/CLoadData.h"
#include "engine/transfer/BandConversion.h"
#include "jobs/CSpectroPrint.h"
#include "jobs/PrintJobHelpers.h"
#include "platform/Clock.h"
#include "platform/WaitPumping.h"

namespace {

// Holds the plain pass loop together with the helpers that the covered loop calls too. They share
// a step cursor: m_nStepRows is the step being placed, m_nStepIndex already points at the one
// after it, and m_nFedRows sums the steps done. Within a pass the order is load, clear, place,
// convert, fill the record, hand over and only then advance the cursor, since FillPassRecord reads
// both the current and the coming step. Stops during the passes go through EndStopped, which halts
// the sending and writes the history line.
constexpr int kBandRestMs = 100;

}  // namespace

// Starts from the pass count listed as text for the task's pass index. A negative index reads
// entry 0, and one past the end gives 0, which stays 0 through the later factors.
int CSpectroPrint::AdjustedPassCount(bool covered) const {
    const CGlobalParam& p = *m_pParam;
    const std::size_t index = static_cast<std::size_t>(std::max(m_pTask->m_nPassIndex, 0));
    int n = index < p.ToTalPassList.size() ? std::atoi(p.ToTalPassList[index].c_str()) : 0;
    if (m_pTask->m_nInterpIndex != 0) n *= 2;
    const int lines = FeatherLines();
    // The overlap divided by n gives the rows of one pass, and the feather lines are counted in
    // those: with n 4, 200 overlap rows and 100 lines, 100 / 50 adds 2 passes. The tests on n and
    // the overlap keep both divisions from zero.
    if (lines > 0 && n > 0 && m_nOverlapRows > 0)
        n += static_cast<int>(lines / (static_cast<double>(m_nOverlapRows) / n));
    if (covered || p.PassCoverNum != 0) n *= std::max(p.PassCoverNum, 1);
    return n;
}

// A band below kBigBandBytes puts the start off to pass 1, so that two passes are through before
// the board starts. The rear side starts at pass 0 when the caller asks for the rear rule.
int CSpectroPrint::StartPass(bool rearRule) const {
    const bool small = m_nBandBytes < kBigBandBytes;
    return small && !(rearRule && m_bRearSide != 0) ? 1 : 0;
}

// The white channels are the last WhiteColorNo of ColorNo: with 6 and 2, channels 4 and 5 are
// marked. When white is printed, the marks stay as they are.
void CSpectroPrint::MarkWhiteChannels() {
    const CGlobalParam& p = *m_pParam;
    if (p.IfPrintWhite != 0) return;
    for (int k = 0; k < Channels(); ++k)
        m_pTransfers[static_cast<std::size_t>(k)]->SetWhiteChannel(
            k >= p.ColorNo - p.WhiteColorNo ? 1 : 0);
}

void CSpectroPrint::PrepareBands(int loadedLines) {
    for (auto& object : m_pTransfers) object->PrepareBand(m_nStepRows, loadedLines, m_nRemovedNozzles);
}

void CSpectroPrint::Convert(int pass) {
    BandConversion conversion(*this);
    conversion.Convert(Channels(), pass);
}

// With a table of 3 and the index at 2, m_nStepRows takes the last entry and the index wraps to 0.
// m_nStepCount must not be zero.
void CSpectroPrint::TakeNextStep() {
    m_nStepRows = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
    m_nStepIndex = (m_nStepIndex + 1) % m_nStepCount;
}

// Fills what both loops have in common, with the first channel speaking for all. The feed and
// blank-run fields are left for the caller to set afterwards.
void CSpectroPrint::FillPassRecord(PrintPassRecord& pass, int i, bool interpolated) const {
    const TaskItem& t = *m_pTask;
    const CGlobalParam& p = *m_pParam;
    CDataTransfer& o = *m_pTransfers.front();
    int columns = o.GetPrintColumns();
    if (interpolated) columns /= 2;
    pass.columnCount = columns;
    pass.startColumn = o.GetPassStartColumn(0);
    pass.travel = o.GetPassTravelPulses();
    pass.secondTravel = t.m_nDirectionIndex == 1 ? o.GetBandTravelPulses() : 0;
    pass.passIndex = i;
    pass.stepSum = m_nFedRows + m_nStepRows;
    pass.constant = 1;
    pass.directionByte = o.m_nDirection;
    pass.preMove = 0;
    pass.passCode = 0;
    // Only the odd passes of an interpolated job get a code: RasterRes 720 and a file of 360 dpi
    // give 8. The test on the file's dpi prevents a division by zero.
    if (interpolated && i % 2 == 1 && t.m_nFileXDpi > 0) pass.passCode = p.RasterRes * 4 / t.m_nFileXDpi;
    pass.lineBytes = o.m_nLeftStripBytes + o.m_nLineBytes + o.m_nRightStripBytes;
    pass.xDpi = t.m_nPrintXDpi;
    pass.bitsPerPixel = t.m_nBitsPerDot;
    // This is the coming step, not the one in m_nStepRows, so the record must be filled before
    // TakeNextStep.
    pass.stepRows = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
    pass.fineCorrection = o.m_dStepMicro;
    pass.pulseCarry = o.m_dPulseCarry;
}

void CSpectroPrint::SleepOrSnapshot(int pass, int units) {
    // The logging mode saves each band as a picture instead of resting.
    if (m_pParam->IsMakeLog != 1) {
        platform::Clock::Sleep(kBandRestMs);
        return;
    }
    SaveBandSnapshot(pass, units);
}

// whole runs from the start of the pass to this call, so it also covers the hand-over and a board
// start, which the other three times leave out.
void CSpectroPrint::LogPassTime(int i, double load, double prepare, double convert,
                                double whole) const {
    if (m_pParam->IsDebug == 0) return;
    char line[160];
    std::snprintf(line, sizeof line, "Pass %.3d of %.3d :  %.3f sec,  %.3f sec,  %.3f sec,  %.3f sec",
                  i + 1, m_nTotalPass, load, prepare, convert, whole);
    WriteTestLog("passtime.txt", line, false);
}

// A negative totalPasses stands for m_nTotalPass; the covered loop passes its own multiplied
// total. Without a task view only the cells are left out, and the sending is still stopped.
void CSpectroPrint::EndStopped(int totalPasses) {
    m_bSuspendShown = true;
    if (m_pTaskView != nullptr) {
        m_pTaskView->SetRemainingTimeCell("");
        m_pTaskView->SetStatusCell(m_pTask, kTextSuspendedCell);
    }
    Device()->StopSendingPrintData();
    // The line waits for the run's end: by then the board has reported what
    // it printed of the passes handed over.
    NoteHistory(PrintedArea(), totalPasses < 0 ? m_nTotalPass : totalPasses);
}

bool CSpectroPrint::PrintPasses(int* /*start*/, int* /*counter*/) {
    CGlobalParam& p = *m_pParam;
    TaskItem& t = *m_pTask;
    RecordStartTime();
    const int adjusted = AdjustedPassCount(false);
    const bool resumed = t.m_bResume != 0;
    int startPass = StartPass(true);
    int firstLoaded = 0;
    if (resumed) GetResumePasses(&firstLoaded, &startPass);
    // A job of fewer passes still starts the board.
    startPass = std::clamp(startPass, 0, m_nTotalPass - 1);
    const double area = PrintedArea();
    if (m_nOfflineDebugMode == 0) Device()->ResetDevicePipe();

    CDataTransfer& o0 = *m_pTransfers.front();
    // Kept because the passes before a resume point clear m_bBidirectional in every channel when
    // blanks are skipped; it is put back before the first conversion.
    const uint8_t alternation = o0.m_bBidirectional;
    const bool skipBlanks = o0.m_bIgnoreBlank != 0;
    const bool interpolated = t.m_nInterpIndex != 0;
    int blankSum = 0;
    PrintPassRecord pass;

    for (int i = 0; i < m_nTotalPass; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        MarkWhiteChannels();
        if (interpolated) g_nInterleavePass = i;
        const int entry = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
        // A resumed job has three stretches. With firstLoaded 5 and startPass 8, passes 0 to 4
        // only skip their lines, 5 to 7 are read and placed, and 8 is the first one printed.
        const bool unread = resumed && i < firstLoaded;
        const int loaded = unread ? m_pLoader->SkipLines(entry)
                                  : m_pLoader->LoadPassLines(entry, m_bRearSide);
        if (resumed) ClearBandBuffers();
        ApplyLineWidth(adjusted);
        const double load = SecondsSince(t0);
        if (!resumed) ClearBandBuffers();
        if (m_bMaskFlag != 0) {
            NextMaskRow(m_nStepRows);
            // The plane follows the pass number: with m_nPasses 4, pass 5 takes plane 1.
            SetMaskPlane(m_nPasses > 0 ? i % m_nPasses : 0);
        }
        const auto t1 = std::chrono::steady_clock::now();
        // Places the rows of the load before this one, as m_nLastLoad takes the new count only
        // after the conversion or the resume skip.
        if (!unread) PrepareBands(m_nLastLoad);
        const double prepare = SecondsSince(t1);

        if (resumed && i < startPass) {
            // Read and placed, not printed: the band moves on unsent.
            m_nFedRows += m_nStepRows;
            TakeNextStep();
            // The skipped passes leave every channel at direction 1, so the first printed pass
            // starts from a fixed direction however many were skipped.
            if (skipBlanks) {
                for (auto& object : m_pTransfers) {
                    object->m_bBidirectional = 0;
                    object->m_nDirection = 1;
                }
            }
            m_nLastLoad = loaded;
            continue;
        }
        if (skipBlanks)
            for (auto& object : m_pTransfers) object->m_bBidirectional = alternation;

        const auto t2 = std::chrono::steady_clock::now();
        Convert(i);
        const double convert = SecondsSince(t2);
        m_nLastLoad = loaded;

        const bool last = i == m_nTotalPass - 1;
        const bool blank = skipBlanks && o0.m_bPassBlank != 0;
        FillPassRecord(pass, i, interpolated);
        if (p.ArcIfInArcPrintMode == 1) {
            if (i == 0) ArcStep(100 - m_nArcOffset);
            const int j = i + m_nArcOffset;
            const double move = GetArcMove(j);
            o0.SetArcShift(GetArcShift(j));
            // Sign and size travel apart: a move of -2.5 gives sign 0 and the pulses of 2.5.
            pass.cylinderSign = move >= 0 ? 1 : 0;
            pass.cylinderPulses = o0.GetArcMovePulses(std::fabs(move));
            pass.cylinderCount = GetArcCount(j);
        }
        if (skipBlanks) {
            pass.feed = o0.GetPassFeed(-1);
            pass.subStepFeed = 0;
            // The feeds of a run are gathered until a band ends it. Two blank bands of 30 each
            // followed by a printed one give that one a blankFeed of 60. If the job's last pass is
            // itself blank, it ends the run and adds its own feed.
            if (blank && !last) {
                pass.startOfBlankRun = blankSum == 0 ? 1 : 0;
                pass.endOfBlankRun = 0;
                pass.blankFeed = 0;
                blankSum += o0.GetPassFeed(m_nStepRows);
            } else if (blank) {
                pass.startOfBlankRun = 0;
                pass.endOfBlankRun = 1;
                pass.blankFeed = blankSum + o0.GetPassFeed(-1);
                blankSum = 0;
            } else {
                pass.startOfBlankRun = 0;
                pass.endOfBlankRun = blankSum != 0 ? 1 : 0;
                pass.blankFeed = blankSum;
                blankSum = 0;
            }
        } else {
            pass.startOfBlankRun = 0;
            pass.endOfBlankRun = 0;
            pass.blankFeed = 0;
            if (p.InkTestIfUse == 1) {
                const double mmPerPulse = p.GetMmPerPulseY();
                // With InkTestBlankPass 4, passes 4, 8 and 12 feed, and the passes between stay at
                // 0. A step length of 10 mm at 0.25 mm per pulse gives 40.
                const bool due = i > 0 && p.InkTestBlankPass > 0 && i % p.InkTestBlankPass == 0;
                const int feed = due && mmPerPulse > 0.0
                                     ? static_cast<int>(std::floor(p.InkTestStepLength / mmPerPulse))
                                     : 0;
                pass.feed = feed;
                pass.subStepFeed = feed;
            } else {
                pass.feed = o0.GetPassFeed(-1);
                pass.subStepFeed = 0;
            }
        }
        const int units = PassUnits(pass.columnCount);
        SleepOrSnapshot(i, units);

        if (blank && !last && pass.startOfBlankRun == 0) {
            // A blank band within a run is not handed over: its feed goes with
            // the band that ends the run. The machine state is still heeded.
            bool soft = true;
            if (g_bPrintAborted != 0 || !SuspendAtStop(&soft)) {
                // A stop that is not soft is raised to an abort for the rest of the program to
                // see.
                if (!soft) g_bPrintAborted = 1;
                EndStopped();
                return false;
            }
        } else if (!HandOverBand(pass, units)) {
            EndStopped();
            return false;
        }
        // Added only after the record is filled, because stepSum already counts m_nStepRows on top
        // of m_nFedRows.
        m_nFedRows += m_nStepRows;
        TakeNextStep();
        for (int k = 0; k < Channels(); ++k) {
            CDataTransfer& object = *m_pTransfers[static_cast<std::size_t>(k)];
            if (object.m_bBidirectional != 0 && object.m_bPassBlank == 0)
                object.m_nDirection = object.m_nDirection != 0 ? 0 : 1;
        }
        // The band of the start pass has been dealt with by now, so the board does not start ahead
        // of its data.
        if (i == startPass && !StartOnBoard()) {
            // A start that reached the board, cancelled or with the board
            // gone: the job's line says what the board printed of it,
            // nothing.
            if (StartReachedBoard()) EndStopped();
            return false;
        }
        // Uses the area measured before the first pass, unlike EndStopped, which measures it again
        // at the stop.
        if (last) NoteHistory(area, m_nTotalPass);
        LogPassTime(i, load, prepare, convert, SecondsSince(t0));
    }
    WaitLastBandTaken();
    return true;
}
