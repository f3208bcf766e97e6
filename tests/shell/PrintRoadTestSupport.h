#pragma once

// The print road's tests: a task list that writes down what the road does
// with it, message boxes answered by the test and written down, a job file
// on disk, and a job whose bands are known, for the print thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../engine/SmallMachine.h"
#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/PrintPassRecord.h"
#include "engine/PrintState.h"
#include "engine/TaskItem.h"
#include "engine/load/RipFileHeader.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "shell/PrintRoadGlobals.h"
#include "PrintRoadTaskList.h"
#include "shell/PrintRoadTasks.h"
#include "platform/HangGuard.h"
#include "platform/WaitUntil.h"

namespace print_road_test {

using namespace std::chrono_literals;

using stelmar_test::WaitUntil;

// Texts the print roads refuse or warn with.
inline constexpr int kStrInvalidOp = 200;  // 功能无效!
inline constexpr int kStrDeleteFailedFile = 4181;

// Message boxes: each shown text is written down; the answers queued by the
// test are given in order, then the box's default button.
class Boxes {
public:
    Boxes() {
        previous_ = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                std::lock_guard lock(mutex_);
                shown_.push_back(text);
                captions_.push_back(caption);
                flags_.push_back(flags);
                if (answers_.empty()) return platform::DefaultAnswer(flags);
                const int answer = answers_.front();
                answers_.pop_front();
                return answer;
            });
    }
    ~Boxes() { platform::SetMessageBoxHandler(previous_); }
    void Answer(int answer) {
        std::lock_guard lock(mutex_);
        answers_.push_back(answer);
    }
    std::vector<std::string> Shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::vector<std::string> Captions() {
        std::lock_guard lock(mutex_);
        return captions_;
    }
    // Each box's icon (platform::MB_ICON*, 0 for none), in the order shown.
    std::vector<unsigned> Icons() {
        std::lock_guard lock(mutex_);
        std::vector<unsigned> icons;
        for (const unsigned flags : flags_) icons.push_back(flags & platform::MB_ICONMASK);
        return icons;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        shown_.clear();
        captions_.clear();
        flags_.clear();
    }

private:
    platform::MessageBoxHandler previous_;
    std::mutex mutex_;
    std::vector<std::string> shown_;
    std::vector<std::string> captions_;
    std::vector<unsigned> flags_;
    std::deque<int> answers_;
};

inline std::string Str(int id) { return platform::LoadStringRes(id); }

// The task list: the plain list, plus what the road told it.
class RecordingTasks : public PrintRoadTaskList {
public:
    void UpdateLoopCounters(int total, int member, int copy) override {
        std::lock_guard lock(mutex);
        counters.push_back({total, member, copy});
    }
    std::vector<TaskItem> CopyGroupMembers() override {
        std::lock_guard lock(mutex);
        return members;
    }
    void OnLoopPrintSetup() override { ++loopDialogs; }
    void SetCopiesCell(TaskItem* task, const std::string& text) override {
        PrintRoadTaskList::SetCopiesCell(task, text);
        std::lock_guard lock(mutex);
        copiesCells.push_back(text);
    }
    std::vector<std::vector<int>> Counters() {
        std::lock_guard lock(mutex);
        return counters;
    }

    std::mutex mutex;
    std::vector<std::vector<int>> counters;
    std::vector<TaskItem> members;
    std::vector<std::string> copiesCells;
    std::atomic<int> loopDialogs{0};
};

// A job file with the given shape: the header and rows of a known pattern.
inline void WriteJobFile(const std::string& path, int planes, int bytesPerRow, int rows,
                         int xDpi = 360, int yDpi = 100) {
    RipFileHeader h;
    h.xDpi = xDpi;
    h.yDpi = yDpi;
    h.bytesPerRow = bytesPerRow;
    h.rows = rows;
    h.usedWidth = bytesPerRow * 8;
    h.planes = planes;
    h.bitsPerDot = 1;
    uint8_t header[RipFileHeader::kSize] = {};
    h.ToBytes(header);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    std::vector<char> row(static_cast<size_t>(bytesPerRow) * planes, 0x5A);
    for (int r = 0; r < rows; ++r) out.write(row.data(), static_cast<std::streamsize>(row.size()));
}

// A store for a small four-colour flatbed that prints from its origin: the
// checks pass a 4-plane job of 80 bytes a row at 360 dpi.
inline void SetUpPrintableMachine(CGlobalParam& p) {
    SetUpSmallMachine(p);
    p.ColorNo = 4;
    p.WhiteColorNo = 0;
    p.IfPrintWhite = 0;
    p.PrintVer = 3;
    p.PrinterSeries = "";
    p.OriginPrintStyle = 0;
    p.Origin = 1;
    p.OriginPos = 100;
    p.MaxAccDist = 10;
    p.HeadToSensorDist = 20;
    p.SensorToUvDist = 30;
    p.MaxOrigin = 0;
    p.MaxPrintWidth = 1000;
    p.IfSpacePrint = 0;
    p.MultiOriginIfSupport = 0;
    p.MultioriginIfInUse = 0;
    p.MultiOriginIndex = 0;
    p.PassCoverNum = 0;
    p.IgnoreBlank = 0;
    p.PrintHeadRowCWCMode = 0;
    p.PrintHeadRowWCVMode = 0;
    p.IsReversePrint = 0;
    p.UVIfShowWarning = 0;
    p.OfflineDebugMode = 0;
    p.Strip = 0;
    p.TaskGapHoriList = {0};
    p.AutoFlash = 0;
    p.AutoMoisturize = 0;
    p.UVLampCtrl = 0;
    p.UvLampType = 1;
    p.ScrapeBfPrint = 0;
    p.TolvCleaningBeforePrinting = 0;
    p.TolvCleaningAfterPrinting = 0;
    p.IsDebug = 0;
}

// A job of a given number of passes whose band i holds KnownByte(i, k).
class KnownPassJob : public CPrint {
public:
    KnownPassJob(PrintFrame* frame, PrintTaskView* view, TaskItem* task, int passes, int units)
        : CPrint(frame, view, task, false, 0, false), m_passes(passes), m_units(units) {}

    static uint8_t KnownByte(int pass, std::size_t k) {
        return static_cast<uint8_t>(pass * 31 + k * 7 + (k >> 8));
    }
    std::size_t PassBytes() const { return static_cast<std::size_t>(m_units) * (m_pParam->OutputBitWidth / 8); }
    std::vector<uint8_t> ExpectedData() const {
        std::vector<uint8_t> all;
        for (int i = 0; i < m_passes; ++i)
            for (std::size_t k = 0; k < PassBytes(); ++k) all.push_back(KnownByte(i, k));
        return all;
    }

    bool PrintPasses(int*, int*) override {
        for (int i = 0; i < m_passes; ++i) {
            ClearBandBuffers();
            uint8_t* band = GetBand(m_nFillIndex);
            for (std::size_t k = 0; k < PassBytes(); ++k) band[k] = KnownByte(i, k);
            PrintPassRecord pass;
            pass.passIndex = i;
            pass.columnCount = 64;
            pass.startColumn = 10 + i;
            pass.feed = 50;
            pass.travel = 1000 + i;
            pass.directionByte = static_cast<uint8_t>(i % 2);
            pass.lineBytes = 8;
            pass.xDpi = m_pTask->m_nPrintXDpi;
            pass.stepRows = 10;
            pass.stepSum = (i + 1) * 10;
            if (!HandOverBand(pass, m_units)) return false;
            if (afterPass) afterPass(i);
            if (i == 0 && !StartOnBoard()) return false;
        }
        WaitLastBandTaken();
        return g_bPrintAborted == 0;
    }
    bool PrintPassesCovered(int* start, int* counter) override { return PrintPasses(start, counter); }
    int GetTotalPassNum() override { return m_passes; }
    // No transfer objects, so no head layout they are built for.
    void InitTransfers(double) override {}
    DriverJobReason HeadLayoutRefusal() override { return {}; }
    int GetWindowBits() override { return 64; }
    int GetPassFeed(int rows) override { return rows * 7; }

    std::function<void(int)> afterPass;

private:
    int m_passes;
    int m_units;
};

}  // namespace print_road_test
