// The pass loop of every test print: draw each channel's pattern, convert
// the band, feed by the test's step and hand the band to the sender.

#include <algorithm>
#include <cstdio>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "engine/PrintState.h"
#include "engine/TaskItem.h"
#include "engine/transfer/BandConversion.h"
#include "platform/Clock.h"
#include "testprint/CTestPrintBase.h"

void CTestPrintBase::UniteFillRowRanges() {
    const int channels = static_cast<int>(m_pTransfers.size());
    if (channels == 0) return;
    int first = 0, last = 0;
    for (int c = 0; c < channels; ++c) {
        int f = 0, l = 0;
        Channel(c).FindInkedRows(&f, &l);
        if (c == 0 || f < first) first = c == 0 ? f : std::min(first, f);
        if (c == 0 || l > last) last = c == 0 ? l : std::max(last, l);
    }
    first -= 10;
    last += 10;
    if (last - first < 100) {
        first -= 50;
        last += 50;
    }
    for (int c = 0; c < channels; ++c) Channel(c).SetFillRowRange(first, last);
}

void CTestPrintBase::DrawAndConvert(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int width = p.OutputBitWidth;
    const bool known = width == 16 || width == 24 || width == 48 || width == 64 ||
                       (width == 32 && (p.OutputCardNum == 1 || p.OutputCardNum == 2));
    if (!known) return;
    const int channels = std::min(m_pTask->m_nPlanes, static_cast<int>(m_pTransfers.size()));
    for (int c = 0; c < channels; ++c) {
        Channel(c).ClearRows();
        DrawPassPattern(pass, c);
    }
    UniteFillRowRanges();
    for (int c = 0; c < channels; ++c) Channel(c).PrepareTestBand();
    BandConversion conversion(*this);
    conversion.m_nPauseMs = 0;  // the loop paces itself below
    conversion.Convert(channels, pass);
    if (width == 32 && p.OutputCardNum == 1) platform::Clock::Sleep(m_nWideRestMs);
}

PrintPassRecord CTestPrintBase::PassRecordOf(int pass, int columns, int feed) {
    CDataTransfer& first = Channel(0);
    PrintPassRecord r = m_curPass;
    r.columnCount = columns;
    r.startColumn = first.GetPassStartColumn(0);
    r.feed = feed;
    r.passFeed = feed;
    r.blankFeed = 0;
    r.endOfBlankRun = 0;
    r.startOfBlankRun = 0;
    r.subStepFeed = m_nStepCount >= 2 ? PassStepToDevice(m_nSecondStepRows) : 0;
    r.travel = first.GetPassTravelPulses();
    if (m_pTask->m_nDirectionIndex == 1) r.secondTravel = r.travel;
    r.passIndex = pass;
    r.constant = m_nStepCount;
    r.directionByte = first.m_nDirection;
    r.cylinderSign = 1;
    r.cylinderPulses = 0;
    r.cylinderCount = 0;
    first.SetArcShift(0.0);
    r.lineBytes = first.m_nLeftStripBytes + first.m_nLineBytes + first.m_nRightStripBytes;
    r.xDpi = m_pTask->m_nPrintXDpi;
    r.bitsPerPixel = m_pTask->m_nBitsPerDot;
    r.stepRows = GetPassStep(pass);
    // The Y motor move is no row count: it adds no rows to the sum.
    r.stepSum = m_curPass.stepSum + (r.stepRows == kYMotorMoveStep ? 0 : r.stepRows);
    return r;
}

int CTestPrintBase::RunPass(int pass) {
    const CGlobalParam& p = *m_pParam;
    const int64_t t0 = platform::Clock::NowMs();
    ClearBandBuffers();
    DrawAndConvert(pass);
    const int64_t converted = platform::Clock::NowMs() - t0;
    const int64_t t2 = platform::Clock::NowMs();
    const int step = GetPassStep(pass);
    const int feed = PassStepToDevice(step);
    const int columns = Channel(0).GetPrintColumns();
    const PrintPassRecord record = PassRecordOf(pass, columns, feed);
    for (auto& object : m_pTransfers)
        if (object->m_bBidirectional != 0)
            object->m_nDirection = static_cast<uint8_t>(object->m_nDirection == 1 ? 0 : 1);
    // The logging mode saves the band as a picture; otherwise the loop rests
    // as the sender's pace wants.
    if (p.IsMakeLog != 1)
        platform::Clock::Sleep(m_nRestMs);
    else
        SaveBandSnapshot(pass, PassUnits(columns));
    // A stop sets the abort flag; a state that only ends the loop does not.
    if (!HandOverBand(record, PassUnits(columns))) return g_bPrintAborted == 0 ? kEndOk : kEndFailed;
    // The engine's start: bounded waits, and a board that refuses the job
    // ends it as a stopped one.
    if (pass == 0 && !StartOnBoard()) return kEndFailed;
    if (p.IsDebug != 0) {
        char line[160];
        std::snprintf(line, sizeof line, "Pass %.3d of %.3d :  %.3f sec,  %.3f sec,  %.3f sec",
                      pass + 1, m_nPassNum, converted / 1000.0, (t2 - t0 - converted) / 1000.0,
                      (platform::Clock::NowMs() - t0) / 1000.0);
        WriteTestLog("passtime.txt", line, false);
    }
    return kGoOn;
}

bool CTestPrintBase::PrintPasses(int* start, int* counter) {
    for (int pass = 0; pass < m_nPassNum; ++pass) {
        const int how = RunPass(pass);
        if (how != kGoOn) return how == kEndOk;
    }
    WaitLastBandTaken();
    if (start != nullptr) *start = 0;
    if (counter != nullptr) *counter = 0;
    return g_bPrintAborted == 0;
}
