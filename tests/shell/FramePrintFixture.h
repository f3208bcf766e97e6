#pragma once

// The main window over the in-process board stand-in with the sample model
// (KM1024i_8C), set up so that a task of its task list prints end to end:
// no calibration errors, no feed corrections, none of the machine parts the
// stand-in lacks, a fixed origin well inside the stand-in's travel.

#include <functional>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MachineTestSupport.h"
#include "PrintRoadTestSupport.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "platform/Clock.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTestApp.h"
#include "shell/CMainFrame.h"

namespace print_road_test {

inline int64_t SetBits(const std::vector<uint8_t>& data) {
    int64_t n = 0;
    for (uint8_t b : data) n += __builtin_popcount(b);
    return n;
}

class FramePrintFixture : public ::testing::Test {
protected:
    FramePrintFixture() : FramePrintFixture([](CGlobalParam&) {}) {}
    // A test's own store settings go in before the machine starts: its
    // status thread reads the store from then on.
    explicit FramePrintFixture(const std::function<void(CGlobalParam&)>& store) {
        ResetProcessState();
        ResetPrintRoadGlobals();
        param = CGlobalParam::GetInstance();  // the home's sample model
        CGlobalParam& p = *param;
        // No calibration errors, no feed corrections, and none of the
        // machine parts the stand-in lacks.
        for (auto& table : p.HoriPositiveErr) std::fill(table.begin(), table.end(), 0);
        for (auto& table : p.HoriNagetiveErr) std::fill(table.begin(), table.end(), 0);
        std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
        // The print start copies the stored tables of the test height back
        // into the ones in use: without a height it keeps the zeros.
        p.HoriTestHeightIndex = -1;
        std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
        std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
        p.OutputInterface = "UV_PCIE_V3";
        p.OutputCardNum = 1;
        p.MoveCardNum = 1;
        p.Intercommunication = 1;
        p.OfflineDebugMode = 0;
        p.Strip = 0;
        p.IgnoreBlank = 0;
        p.Feather.FeatherMode = 0;
        p.PassCoverNum = 0;
        p.ArcIfInArcPrintMode = 0;
        p.CarriageIfInstall = 0;
        p.UvLampType = 0;
        p.UVLampCtrl = 0;
        p.ExtraPassForColor = 0;
        p.ExtraPassAfterPrint = 0;
        p.IfPrintWhite = 0;
        p.InkTestIfUse = 0;
        p.IsDebug = 0;
        p.IsMakeLog = 0;
        p.AutoFlash = 0;
        p.AutoMoisturize = 0;
        p.ScrapeInPrint = 0;
        p.TolvCleanIfInstall = 0;
        p.CleanInterval = 0;
        p.IfAutoControl = 0;
        p.ZRNFrontBeamIfUse = 0;
        p.TaskGap = 0;
        p.ImproveMaskRev = 0;
        p.PowerOnFlash = 0;
        p.IfQueryMainTankInkLevel = 0;
        p.IfQuerySystemAlarm = 0;
        p.RollerFlatIfInstall = 0;
        p.MediaTypeSwitchIfInstall = 0;
        p.AlarmFeedingMediaSW = 0;
        p.AlarmWasteTankSensorSW = 0;
        p.AutoDetectFilePrintIfUse = 0;
        p.UVIfShowWarning = 0;
        p.StayPosition = 9;  // no end move: the carriage stays
        // The job starts at a fixed origin well inside the stand-in's travel.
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
        p.IsReversePrint = 0;
        store(p);
        p.InvalidateLookupCaches();

        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetColumnBytes(static_cast<uint32_t>((p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) *
                                                    (p.OutputBitWidth / 8)));

        frame = std::make_unique<CMainFrame>();
        frame->SetDeviceFactory([] { return std::make_unique<CKtPCIE>(); });
        EXPECT_EQ(frame->OnCreate(), 0);
        EXPECT_TRUE(stelmar_test::ProcessEventsUntil([&] { return frame->MachineState() == MS_READY; }, 20000))
            << int(frame->MachineState());
    }
    ~FramePrintFixture() override {
        frame.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
        ResetProcessState();
        ResetPrintRoadGlobals();
        g_bPrintAborted = 0;
    }

    platform::ScopedClockScale fast{20};
    stelmar_test::ShellTestHome home;
    TempDeviceFolder devices;
    platform::qt::QtPlatform qt;
    Boxes boxes;
    CGlobalParam* param = nullptr;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace print_road_test
