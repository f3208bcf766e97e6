#pragma once

// A program folder with one sample printer model, its store, a task and a
// job that builds the transfer objects of the print run and nothing else.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../EngineFakes.h"
#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/TaskItem.h"
#include "engine/transfer/CDataTransfer.h"
#include "platform/TempProgramFolder.h"
#include "TestPaths.h"

// A job that only builds its transfer objects.
class GeometryJob : public CPrint {
public:
    GeometryJob(PrintFrame* frame, TaskItem* task)
        : CPrint(frame, nullptr, task, false, 0, false) {}
    bool PrintPasses(int*, int*) override { return true; }
    bool PrintPassesCovered(int*, int*) override { return true; }
    int GetTotalPassNum() override { return 1; }
    int GetPassFeed(int) override { return 0; }
    bool AllocateBandsForTest() { return AllocateBands(); }
};

class TransferTest : public ::testing::Test {
protected:
    ~TransferTest() override { CGlobalParam::DestroyInstance(); }

    // Loads the sample model file and zeroes its horizontal calibration, so
    // that a test sets only the errors it works with.
    CGlobalParam& Load(const std::string& file) {
        CGlobalParam::DestroyInstance();
        home.Write("cfg/" + file, Slurp(stelmar_test::SourceDir() + "/resources/cfg/" + file));
        home.Write("stelmar.ini", "[SYSTEM]\r\nPrinterIni=" + file + "\r\n");
        CGlobalParam& p = *CGlobalParam::GetInstance();
        for (auto& table : p.HoriPositiveErr) std::fill(table.begin(), table.end(), 0);
        for (auto& table : p.HoriNagetiveErr) std::fill(table.begin(), table.end(), 0);
        p.Strip = 0;
        return p;
    }

    // A one-copy task of 1000 bytes per row.
    void SetTask(int xDpi, int yDpi, int bits = 1) {
        task = TaskItem{};
        task.m_strRipPath = "/jobs/geometry.prt";
        task.m_nPlanes = CGlobalParam::GetInstance()->ColorNo;
        task.m_nBytesPerRow = 1000;
        task.m_nWidthDots = 8000;
        task.m_nPrintXDpi = xDpi;
        task.m_nPrintYDpi = yDpi;
        task.m_nBitsPerDot = bits;
        task.m_nPassValue = 4;
        task.m_nModeValue = 1;
        task.m_nSpeedIndex = 0;
    }

    // The job with its transfer objects built; feather off unless the test
    // sets the job's feather before calling Build.
    GeometryJob& Job() {
        if (!job) job = std::make_unique<GeometryJob>(&frame, &task);
        return *job;
    }
    CDataTransfer& Build(bool withLoader = false) {
        GeometryJob& j = Job();
        if (!featherSet) j.m_Feather.FeatherMode = 0;
        // The geometry only asks whether a loader exists.
        j.m_pLoader = withLoader ? reinterpret_cast<CLoadData*>(&loaderStandIn) : nullptr;
        j.InitTransfers(0.0);
        EXPECT_TRUE(LayoutError().empty()) << LayoutError();
        return Transfer(0);
    }
    void SetFeather(int lines, int overlap) {
        Job().m_Feather.FeatherMode = 1;
        Job().m_Feather.FeatherLinesList = {0, lines, 2 * lines};
        Job().m_nOverlapRows = overlap;
        featherSet = true;
    }
    CDataTransfer& Transfer(int channel) {
        return *Job().m_pTransfers.at(static_cast<std::size_t>(channel));
    }
    std::string LayoutError() { return Job().LayoutError(); }

    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempProgramFolder home;
    TaskItem task;
    FakeFrame frame;
    std::unique_ptr<GeometryJob> job;
    bool featherSet = false;
    alignas(8) unsigned char loaderStandIn[8] = {};
};
