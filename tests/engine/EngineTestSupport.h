#pragma once

// A print job whose bands are known, and the fixture its tests run in: a
// program folder with a store set up for a small one-colour machine with
// 32-bit output, the fakes of the main frame, the task list and the board,
// and a sped-up clock so that the engine's prescribed sleeps stay short.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "EngineFakes.h"
#include "SmallMachine.h"
#include "config/CGlobalParam.h"
#include "device/DeviceGlobals.h"
#include "engine/CPrint.h"
#include "engine/PrintState.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "platform/HangGuard.h"
#include "platform/TempProgramFolder.h"
#include "platform/WaitUntil.h"
#include "TestPaths.h"

// A job of a given number of passes whose band i holds KnownByte(i, k) at
// byte k. It hands every band over as the task pass loops do and starts the
// board after the start pass.
class KnownBandJob : public CPrint {
public:
    KnownBandJob(PrintFrame* frame, PrintTaskView* view, TaskItem* task, int passes, int passUnits,
                 EventLog* log)
        : CPrint(frame, view, task, false, 0, false),
          m_totalPasses(passes),
          m_unitsPerPass(passUnits),
          m_log(log) {}

    static uint8_t KnownByte(int pass, std::size_t k) {
        return static_cast<uint8_t>(pass * 31 + k * 7 + (k >> 8));
    }

    // Bytes of one pass's band as the sender hands it over.
    std::size_t PassBytes() const {
        return static_cast<std::size_t>(m_unitsPerPass) * (m_pParam->OutputBitWidth / 8);
    }

    // Every band in pass order: what the board must have received.
    std::vector<uint8_t> ExpectedData(int passes) const {
        std::vector<uint8_t> all;
        for (int i = 0; i < passes; ++i)
            for (std::size_t k = 0; k < PassBytes(); ++k) all.push_back(KnownByte(i, k));
        return all;
    }

    // The record of pass i.
    PrintPassRecord PassOf(int i) const {
        PrintPassRecord pass;
        pass.passIndex = i;
        pass.columnCount = 64;
        pass.startColumn = 10 + i;
        pass.feed = kFeed;
        pass.travel = emptyPass && emptyPass(i) ? 0 : 1000 + i;
        pass.directionByte = static_cast<uint8_t>(i % 2);
        pass.lineBytes = 8;
        pass.xDpi = m_pTask->m_nPrintXDpi;
        pass.stepRows = kStepRows;
        pass.stepSum = (i + 1) * kStepRows;
        if (blankRun) blankRun(i, pass);
        return pass;
    }

    bool PrintPasses(int*, int*) override {
        const int startPass =
            std::min(m_nBandBytes < 0x100000 && !m_bRearSide ? 1 : 0, m_totalPasses - 1);
        for (int i = 0; i < m_totalPasses; ++i) {
            ClearBandBuffers();
            uint8_t* band = GetBand(m_nFillIndex);
            for (std::size_t k = 0; k < PassBytes(); ++k) band[k] = KnownByte(i, k);
            if (uint8_t* second = GetCard2Band(m_nFillIndex))
                for (std::size_t k = 0; k < PassBytes(); ++k) second[k] = KnownByte(i, k) ^ 0xFF;
            if (m_log) m_log->Add("filled", i);
            if (!HandOverBand(PassOf(i), m_unitsPerPass)) return false;
            if (m_log) m_log->Add("handover", i);
            if (afterHandOver) afterHandOver(i);
            if (i == startPass) {
                if (m_log) m_log->Add("start", i);
                if (!StartOnBoard()) return false;
            }
        }
        WaitLastBandTaken();
        return g_bPrintAborted == 0;
    }
    bool PrintPassesCovered(int* start, int* counter) override {
        ++coveredRuns;
        return PrintPasses(start, counter);
    }
    int GetTotalPassNum() override { return m_totalPasses; }
    // No transfer objects, so no head layout they are built for.
    void InitTransfers(double) override {}
    DriverJobReason HeadLayoutRefusal() override { return {}; }
    int GetWindowBits() override { return windowBits; }
    int GetPassFeed(int rows) override { return rows * kFeedPerRow; }

    static constexpr int kFeed = 50;
    static constexpr int kStepRows = 10;
    static constexpr int kFeedPerRow = 7;

    int windowBits = 64;
    int coveredRuns = 0;
    std::function<void(int)> afterHandOver;
    std::function<bool(int)> emptyPass;
    std::function<void(int, PrintPassRecord&)> blankRun;

private:
    int m_totalPasses;
    int m_unitsPerPass;
    EventLog* m_log;
};

// Waits until the frame is in the state; false once the bound has passed.
inline bool WaitForState(FakeFrame& frame, uint8_t state) {
    return stelmar_test::WaitUntil([&] { return frame.state == state; });
}

// Runs the job's print; when it has not returned after the real time given,
// the machine is taken offline so that the test ends (and fails) instead of
// hanging.
class GuardedPrint {
public:
    GuardedPrint(KnownBandJob& job, FakeFrame& frame, std::chrono::seconds limit) {
        std::thread guard([&] {
            const auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(limit);
            while (!m_done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!m_done) {
                m_fired = true;
                frame.state = PrintFrame::kOffline;
            }
        });
        int start = 0, counter = 0;
        m_result = job.Print(&start, &counter);
        m_done = true;
        guard.join();
    }
    bool Result() const { return m_result; }
    bool Hung() const { return m_fired; }

private:
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_fired{false};
    bool m_result = false;
};

// Engine flags and every event the engine waits on start unsignalled:
// nothing of a print before is left for the next one to meet.
inline void ResetEngineFlags() {
    g_printState = 0;
    g_bSenderFinished = 0;
    g_bPrintAborted = 0;
    g_bPassLoopFinished = 0;
    g_bFirstMoveDone = 0;
    for (platform::Event* e :
         {&g_evtPassSent, &g_evtPassDataReady, &g_evtPassControlDone, &g_evtSenderDone,
          &g_evtPassCommandsSent, &g_evtMsg4031, &g_evtMoveDone, &g_evtMoveDonePass,
          &g_evtPauseAck, &g_evtPrintingAck, &g_evtFlushDone, &g_evtWipeDone, &g_evtMsg4009,
          &g_evtJobEndAck, &g_evtHeightDetectDone, &g_evtCmdReply})
        e->Reset();
}

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(double clockScale = 200.0) : m_scale(clockScale) {
        home.Write("stelmar.ini", Slurp(stelmar_test::SourceDir() + "/resources/default/stelmar.ini"));
        CGlobalParam::DestroyInstance();
        param = CGlobalParam::GetInstance();
        SetUpMachine(*param);
        SetUpTask(task);
        ResetEngineState();
    }
    ~EngineTest() override { CGlobalParam::DestroyInstance(); }

    static void SetUpMachine(CGlobalParam& p) {
        SetUpSmallMachine(p);
        p.PrintVer = 3;
        p.OfflineDebugMode = 0;
        p.IfPrintWhite = 0;
        p.AdjustHoleMode = 0;
        p.PassCoverNum = 0;
        p.ArcIfInArcPrintMode = 0;
        p.DataTimeoutUnbidi = 100000;
        p.DataTimeoutBidi = 80000;
        p.AutoFlash = 0;
        p.ScrapeInPrint = 0;
        p.TolvCleanIfInstall = 0;
        p.CleanInterval = 0;
        p.IgnoreBlank = 0;
        p.BlankJumpPause = 0;
        p.StepBfPrint = 0;
        p.DelayXBeforePrint = 0;
        p.CarriageIfInstall = 0;
        p.UvLampType = 0;
        p.IfAutoControl = 0;
        p.ZRNFrontBeamIfUse = 0;
        p.InkTestIfUse = 0;
        p.IsDebug = 0;
        p.WhiteHeadVerPos = 0;
        p.TaskGap = 0;
        p.TaskGapHoriList.clear();
        p.TestDexDataList.clear();
        p.IfDumpDexData = 0;
    }

    static void SetUpTask(TaskItem& t) {
        t.m_strRipPath = "/jobs/known.prt";
        t.m_nPlanes = 1;
        t.m_nRows = 100;
        t.m_nBytesPerRow = 8;
        t.m_nPassValue = 4;
        t.m_nPrintXDpi = 360;
        t.m_nPrintYDpi = 100;
        t.m_nBitsPerDot = 1;
        t.m_nSpeedIndex = 1;
        t.m_nDirectionIndex = 0;
        t.m_nVertCopies = 1;
        t.m_nHoriCopies = 1;
    }

    static void ResetEngineState() { ResetEngineFlags(); }

    KnownBandJob MakeJob(int passes, int passUnits = 64) {
        return KnownBandJob(&frame, &view, &task, passes, passUnits, &log);
    }

    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    platform::ScopedClockScale m_scale;
    TempProgramFolder home;
    CGlobalParam* param = nullptr;
    TaskItem task;
    EventLog log;
    FakeFrame frame;
    FakeTaskView view;
    FakeBoard board{frame, log};
};
