// The driver job's pass loop: every pass takes the rows of its step from the
// stream, places the rows of the step before into the head rows of every
// channel, converts the band into nozzle words, hands it to the sender with
// its pass record and, after the start pass, starts the job on the board.

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "engine/BoardWait.h"
#include "engine/BoardWaitTexts.h"
#include "engine/PrintFrame.h"
#include "engine/PrintPassRecord.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/load/CLoadData.h"
#include "engine/transfer/BandConversion.h"
#include "jobs/CRipPrint.h"
#include "jobs/PrintJobHelpers.h"
#include "platform/Clock.h"

int CRipPrint::StartPass() const {
    const int pass = m_nBandBytes < kBigBandBytes && m_bRearSide == 0 ? 1 : 0;
    // A job of fewer passes still starts the board, after its last pass.
    return std::clamp(pass, 0, std::max(m_nTotalPass - 1, 0));
}

void CRipPrint::TakeNextStep() {
    m_nStepRows = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
    m_nStepIndex = (m_nStepIndex + 1) % static_cast<int>(m_pStepTable.size());
}

void CRipPrint::FillPassRecord(PrintPassRecord& pass, int i) const {
    const TaskItem& t = *m_pTask;
    CDataTransfer& o = *m_pTransfers.front();
    pass.columnCount = o.GetPrintColumns();
    pass.startColumn = o.GetPassStartColumn(0);
    pass.travel = o.GetPassTravelPulses();
    pass.secondTravel = t.m_nDirectionIndex == 1 ? o.GetBandTravelPulses() : 0;
    pass.passIndex = i;
    // Progress reads the rows fed by the end of this pass.
    pass.stepSum = m_nFedRows + m_nStepRows;
    pass.constant = 1;
    pass.directionByte = o.m_nDirection;
    pass.preMove = 0;
    pass.passCode = 0;
    pass.lineBytes = o.m_nLeftStripBytes + o.m_nLineBytes + o.m_nRightStripBytes;
    pass.xDpi = t.m_nPrintXDpi;
    pass.bitsPerPixel = t.m_nBitsPerDot;
    pass.stepRows = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
    pass.fineCorrection = o.m_dStepMicro;
    pass.pulseCarry = o.m_dPulseCarry;
}

void CRipPrint::EndEarlierJob() {
    if (m_nOfflineDebugMode != 0) return;
    g_evtJobEndAck.Reset();
    Device()->SendCommand(CMD_END_PRINT);
    // A board that does not answer does not hold the job: it goes on once
    // the bound passed. Meanwhile the status bar says what the start waits
    // for, and the operator's cancel stops the job here, as in every wait of
    // a start; the pass loop then ends it stopped.
    BoardWait wait = PrintThreadWait(board_wait_text::kJobEndAck, kJobEndAckUsualMs);
    wait.Bound(kJobEndAckBoundMs);
    wait.For(g_evtJobEndAck);
}

bool CRipPrint::EndStopped(int* start, double area) {
    if (g_bPrintAborted != 0) {
        if (m_pTaskView != nullptr) {
            m_pTaskView->SetRemainingTimeCell("");
            m_pTaskView->SetStatusCell(m_pTask, kTextSuspendedCell);
            m_bSuspendShown = true;
        }
    } else {
        int rows = 0;
        bool soft = true;
        if (!SuspendAtStop(&rows, &soft)) {
            if (start != nullptr) *start = rows;
            if (!soft) g_bPrintAborted = 1;
        } else if (start != nullptr) {
            *start = m_nFedRows;
        }
    }
    if (m_nOfflineDebugMode == 0) Device()->StopSendingPrintData();
    // The line waits for the run's end: by then the board has reported what
    // it printed of the passes handed over.
    NoteHistory(area, m_nTotalPass);
    return false;
}

bool CRipPrint::PrintPasses(int* start, int* /*counter*/) {
    const CGlobalParam& p = *m_pParam;
    const double area = PrintedArea();
    EndEarlierJob();
    const int startPass = StartPass();
    const int n = Channels();

    CDataTransfer& o0 = *m_pTransfers.front();
    const bool skipBlanks = o0.m_bIgnoreBlank != 0;
    int blankSum = 0;
    PrintPassRecord pass;

    for (int i = 0; i < m_nTotalPass; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < n; ++k) m_pTransfers[static_cast<std::size_t>(k)]->SetWhiteChannel(false);
        const int loaded = m_pLoader->LoadLinesFromStream(m_pStepTable[static_cast<std::size_t>(m_nStepIndex)]);
        const double load = SecondsSince(t0);
        ClearBandBuffers();
        if (m_bMaskFlag != 0) {
            NextMaskRow(m_nStepRows);
            SetMaskPlane(m_nPasses > 0 ? i % m_nPasses : 0);
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (int k = 0; k < n; ++k)
            m_pTransfers[static_cast<std::size_t>(k)]->PrepareBand(m_nStepRows, m_nLastLoad, m_nRemovedNozzles);
        const double prepare = SecondsSince(t1);
        const auto t2 = std::chrono::steady_clock::now();
        BandConversion(*this).Convert(n, i);
        const double convert = SecondsSince(t2);
        if (loaded != 0) m_nLastLoad = loaded;

        const bool last = i == m_nTotalPass - 1;
        const bool blank = skipBlanks && o0.m_bPassBlank != 0;
        FillPassRecord(pass, i);
        if (skipBlanks) {
            pass.feed = o0.GetPassFeed(-1);
            pass.subStepFeed = 0;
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
            pass.feed = o0.GetPassFeed(-1);
            pass.subStepFeed = 0;
        }
        const int units = PassUnits(pass.columnCount);
        // The logging mode keeps a picture of every band, as a file job does.
        if (p.IsMakeLog == 1) SaveBandSnapshot(i, units);

        if (blank && !last && pass.startOfBlankRun == 0) {
            // A blank band within a run is not handed over: its feed goes with
            // the band that ends the run. The machine state is still heeded.
            int rows = 0;
            bool soft = true;
            if (g_bPrintAborted != 0 || !SuspendAtStop(&rows, &soft)) {
                if (!soft) g_bPrintAborted = 1;
                if (start != nullptr && g_bPrintAborted == 0) *start = rows;
                if (m_nOfflineDebugMode == 0) Device()->StopSendingPrintData();
                NoteHistory(area, m_nTotalPass);
                return false;
            }
        } else if (!HandOverBand(pass, units)) {
            return EndStopped(start, area);
        }
        m_nFedRows += m_nStepRows;
        TakeNextStep();
        for (int k = 0; k < n; ++k) {
            CDataTransfer& object = *m_pTransfers[static_cast<std::size_t>(k)];
            if (object.m_bBidirectional != 0 && object.m_bPassBlank == 0)
                object.m_nDirection = object.m_nDirection != 0 ? 0 : 1;
        }
        // A start that reached the board and ended by the operator's cancel
        // or the board gone writes its line: the board printed nothing of
        // it. One the job's settings refused writes none. The print thread
        // ends the job on the board.
        if (i == startPass && !StartOnBoard()) {
            if (StartReachedBoard()) NoteHistory(area, m_nTotalPass);
            return false;
        }
        if (last) NoteHistory(area, m_nTotalPass);
        if (p.IsDebug != 0) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "Pass %.3d of %.3d :  %.3f sec,  %.3f sec,  %.3f sec,  %.3f sec", i + 1,
                          m_nTotalPass, load, prepare, convert, SecondsSince(t0));
            WriteTestLog("passtime.txt", line, false);
        }
    }
    WaitLastBandTaken();
    return true;
}
