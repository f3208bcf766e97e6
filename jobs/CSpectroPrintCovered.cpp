// The file job's pass loop when every band is printed more than once
// (PassCoverNum above 1): a loading pass reads, places and converts the rows
// of its step; the passes after it print the same rows again, each channel
// taking part as many times as its colour or white count allows.

#include <algorithm>

#include "config/CGlobalParam.h"
#include "device/CVornDeviceInterface.h"
#include "device/DeviceGlobals.h"
#include "engine/PrintPassRecord.h"
#include "engine/PrintState.h"
#include "engine/PrintTaskView.h"
#include "engine/load/CLoadData.h"
#include "jobs/CSpectroPrint.h"

// Runs m_nTotalPass times cover iterations, and the remainder r decides the work of each one. At r
// == 0 the loader reads the next step and the step cursor moves on; at other values the buffers
// are cleared and the placed rows converted again with some channels held back. Each converted
// pass gets a record, which is handed over with its band unless it lies inside a blank run, and
// then the direction turns. The board is started right after the start pass. A stop or a failed
// start returns false, and true follows only once WaitLastBandTaken has returned.
bool CSpectroPrint::PrintPassesCovered(int* /*start*/, int* /*counter*/) {
    CGlobalParam& p = *m_pParam;
    TaskItem& t = *m_pTask;
    RecordStartTime();
    const int cover = std::max(p.PassCoverNum, 1);
    // Pass control multiplies the job's pass count by the cover count itself.
    const int total = m_nTotalPass * cover;
    const int adjusted = AdjustedPassCount(true);
    const int fg = std::max(m_nInterlace * m_nPasses, 1);
    const bool resumed = t.m_bResume != 0;
    int startPass = StartPass(false);
    if (resumed) startPass += fg - 1;
    // The clamp keeps the start within the loop, so StartOnBoard is reached even in a one-pass
    // job: with total 1, a start of 1 becomes 0.
    startPass = std::clamp(startPass, 0, total - 1);
    const double area = PrintedArea();
    if (m_nOfflineDebugMode == 0) Device()->ResetDevicePipe();

    CDataTransfer& o0 = *m_pTransfers.front();
    const bool skipBlanks = o0.m_bIgnoreBlank != 0;
    const int colours = p.ColorNo - p.WhiteColorNo;
    const int whiteLimit =
        p.IfUsePassCoverForWhite == 1 ? p.PassCoverNumForWhite : p.PassCoverNumForColor;
    int blankSum = 0;
    PrintPassRecord pass;

    for (int i = 0; i < total; ++i) {
        // With cover 3, passes 0, 3 and 6 load, while 1, 2, 4 and 5 repeat.
        const int r = i % cover;
        int loaded = m_nLastLoad;
        if (r == 0) {
            MarkWhiteChannels();
            const int entry = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
            loaded = m_pLoader->LoadPassLines(entry, m_bRearSide);
            ApplyLineWidth(adjusted);
            ClearBandBuffers();
            if (m_bMaskFlag != 0) {
                NextMaskRow(m_nStepRows);
                SetMaskPlane(m_nPasses > 0 ? i % m_nPasses : 0);
            }
            // m_nStepRows and m_nLastLoad still describe the step before the one just read, so
            // loading runs one step ahead of placing. Storing loaded any earlier would pair the
            // wrong two.
            PrepareBands(m_nLastLoad);
            if (resumed && i < fg - 1) {
                // A loading pass before the resume point: read and placed only.
                m_nFedRows += m_nStepRows;
                m_nStepRows = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
                m_nStepIndex = (m_nStepIndex + 1) % std::min(fg, m_nStepCount);
                m_nLastLoad = loaded;
                continue;
            }
        } else {
            ClearBandBuffers();
            for (int k = 0; k < Channels(); ++k) {
                const bool white = k >= colours;
                // A channel is held back once r reaches its limit: with 2 for colour and 3 for
                // white, the pass at r = 2 prints white alone.
                const int limit = white ? whiteLimit : p.PassCoverNumForColor;
                m_pTransfers[static_cast<std::size_t>(k)]->SetWhiteChannel(r >= limit ? 1 : 0);
            }
        }
        Convert(i);
        m_nLastLoad = loaded;

        const bool last = i == total - 1;
        const bool blank = skipBlanks && o0.m_bPassBlank != 0;
        // Copied before the record is refilled, because a repeat with blank skipping takes its
        // feed fields from the pass before it.
        const PrintPassRecord previous = pass;
        FillPassRecord(pass, i, false);
        pass.passCode = 0;
        pass.stepRows = r == cover - 1 ? m_nStepRows : 0;
        if (r == 0 && skipBlanks) {
            pass.feed = o0.GetPassFeed(-1);
            pass.subStepFeed = 0;
            // A blankSum of zero means that no blank run is open, so only the first blank band of
            // a run is marked as its start.
            pass.startOfBlankRun = blank && !last && blankSum == 0 ? 1 : 0;
            if (blank && !last) {
                pass.endOfBlankRun = 0;
                pass.blankFeed = 0;
                blankSum += o0.GetPassFeed(m_nStepRows);
            } else {
                pass.endOfBlankRun = blank || blankSum != 0 ? 1 : 0;
                pass.blankFeed = blankSum + (blank ? o0.GetPassFeed(-1) : 0);
                blankSum = 0;
            }
        } else if (r == 0) {
            pass.startOfBlankRun = pass.endOfBlankRun = 0;
            pass.blankFeed = pass.subStepFeed = 0;
            pass.feed = i == 0 ? o0.GetPassFeed(-1) : 0;
        } else if (!skipBlanks) {
            pass.startOfBlankRun = pass.endOfBlankRun = 0;
            pass.blankFeed = 0;
            pass.feed = o0.GetPassFeed(-1);
        } else {
            pass.feed = previous.feed;
            pass.blankFeed = previous.blankFeed;
            pass.startOfBlankRun = previous.startOfBlankRun;
            pass.endOfBlankRun = previous.endOfBlankRun;
            pass.subStepFeed = previous.subStepFeed;
        }
        const int units = PassUnits(pass.columnCount);
        SaveBandSnapshot(i, units);

        // A repeat carries the run mark of its loading pass, so the repeats of a run's first blank
        // band are handed over as well.
        if (blank && !last && pass.startOfBlankRun == 0) {
            bool soft = true;
            if (g_bPrintAborted != 0 || !SuspendAtStop(&soft)) {
                if (!soft) g_bPrintAborted = 1;
                EndStopped(total);
                return false;
            }
        } else if (!HandOverBand(pass, units)) {
            EndStopped(total);
            return false;
        }
        // Once per group of cover passes; advancing on the repeats too would run through the step
        // table too fast.
        if (r == 0) {
            m_nFedRows += m_nStepRows;
            m_nStepRows = m_pStepTable[static_cast<std::size_t>(m_nStepIndex)];
            m_nStepIndex = (m_nStepIndex + 1) % std::min(fg, m_nStepCount);
        }
        for (int k = 0; k < Channels(); ++k) {
            CDataTransfer& object = *m_pTransfers[static_cast<std::size_t>(k)];
            // A blank pass keeps the direction, so the next printed one still alternates with the
            // last printed one.
            if (object.m_bBidirectional != 0 && object.m_bPassBlank == 0)
                object.m_nDirection = object.m_nDirection != 0 ? 0 : 1;
        }
        if (i == startPass && !StartOnBoard()) {
            if (StartReachedBoard()) EndStopped(total);
            return false;
        }
        if (last) NoteHistory(area, total);
    }
    WaitLastBandTaken();
    return true;
}
