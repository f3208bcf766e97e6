// The Kt family's prints from request to resting machine against the board
// stand-in: the frames and feeds each pass takes, the state the machine ends
// in, and the refusals that print nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "StandInTravel.h"
#include "TestPrintFixture.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "engine/PrintState.h"
#include "engine/StandInFixture.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintThread.h"
#include "TestPaths.h"

namespace {

using namespace std::chrono_literals;

class KtStandInTest : public TestPrintTest {
protected:
    KtStandInTest() {
        CGlobalParam& p = Model("KM1024i_8C.ini");
        p.PrintVer = 2;
        p.OfflineDebugMode = 0;
        p.Origin = 1;
        p.OriginPrintStyle = 0;
        p.OriginPos = 200;
        p.MediaPos = 200;
        p.MaxAccDist = 20;
        p.HeadToSensorDist = 0;
        p.SensorToUvDist = 0;
        p.UVLampCtrl = 0;
        p.AutoFlash = 0;
        p.AutoMoisturize = 0;
        p.CarriageIfInstall = 0;
        p.IsMakeLog = 0;
        p.IsDebug = 0;
        p.YMotorMoveLength = 0;
        g_printState = 0;
        g_bPrintAborted = 0;
        for (platform::Event* e : {&g_evtPassSent, &g_evtPassDataReady, &g_evtPassControlDone,
                                   &g_evtSenderDone, &g_evtPassCommandsSent, &g_evtMsg4031,
                                   &g_evtMoveDone, &g_evtMoveDonePass, &g_evtJobEndAck,
                                   &g_evtCmdReply, &g_evtPrintingAck})
            e->Reset();
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetAxisTravel(0, travel);
        // Each pass takes its own columns' words (one word per nozzle slot
        // and column): without the column, a pass takes what has come when
        // its commands end, and a loaded machine's late data leaves it empty.
        model->SetColumnBytes(static_cast<uint32_t>(
            (p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) * (p.OutputBitWidth / 8)));
        pcie = std::make_unique<CKtPCIE>();
        // The board's pass time-out runs on the sped-up clock (see
        // MediaImageFixture.h); opened up once the board object has narrowed it.
        p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
        pcie->RescanDevices();
        frame.device = pcie.get();
        frame.state = PrintFrame::kPrinting;
        reader = std::make_unique<StatusReader>(*pcie, frame, sim->News());
    }
    ~KtStandInTest() override {
        reader.reset();
        pcie.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }

    // Runs the test print of the type as the main frame's thread does.
    void Run(int type) {
        EXPECT_TRUE(WaitForTravel(*pcie, travel)) << "the stand-in told no travel";
        auto request = std::make_unique<TestPrintRequest>();
        request->type = type;
        request->host = &host;
        auto factory = std::make_unique<CKtTestFactrory>();
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        request->factory = std::move(factory);
        TestPrintThread::Run(std::move(request));
    }

    // As fast as the other stand-in fixtures: the check's queries of the
    // in-process stand-in wait a sped-up 2 s, which at a hundred times ran out
    // on a loaded machine before its answer came (the job then refused).
    platform::ScopedClockScale m_scale{20.0};
    int32_t travel = 10'000'000;  // the stand-in's X travel
    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> pcie;
    std::unique_ptr<StatusReader> reader;
};

TEST_F(KtStandInTest, EveryHeadCheckPrintsItsPassesWithItsFeedsAndEndsReady) {
    struct Case {
        int type;
        std::vector<int> stepRows;  // the test's rows per pass
    };
    // KM1024i, two groups: N x G = 2048.
    const Case cases[] = {
        {kTestNozzleCheck, {2088, 2088}},
        {kTestPlatformLevel, {2048}},
        {kTestHeadTilt, {2048 - 102, 1024, 2048}},
        {kTestVertical, {2058, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        model->ClearPasses();
        frame.state = PrintFrame::kPrinting;
        Run(c.type);
        EXPECT_EQ(frame.state, PrintFrame::kReady);
        EXPECT_EQ(frame.lastText, 193);
        EXPECT_EQ(g_bPrintAborted, 0);
        EXPECT_TRUE(host.messages.empty()) << host.messages.front();
        const std::vector<boardsim::SimPass> passes = model->Passes();
        ASSERT_EQ(passes.size(), c.stepRows.size());
        CGlobalParam& p = *CGlobalParam::GetInstance();
        for (std::size_t i = 0; i < passes.size(); ++i) {
            // Feed pulses: rows / 720 dpi in mm over the Y pulse, the step
            // tables adding nothing at PASS index 0 of an empty table.
            const double mm = c.stepRows[i] / (1.0 * p.RealPrinterResolution) * 25.4;
            const int ratio = static_cast<int>(p.PrinterResolution / p.PrinterResolution + 0.5);
            ASSERT_EQ(ratio, 1);
            const double e = p.StepPass.empty() ? 0 : p.StepPass[0];
            const double m = p.StepPassMicro.empty() ? 0 : p.StepPassMicro[0];
            const int want = static_cast<int>(
                (e / p.RealPrinterResolution * 25.4 + m * p.GetMmPerPulseY() / 20 + mm) /
                p.GetMmPerPulseY());
            EXPECT_EQ(passes[i].feed, want) << "pass " << i;
            EXPECT_GT(passes[i].data[0].Size(), 0u) << "pass " << i;
            EXPECT_GT(passes[i].columnCount, 0) << "pass " << i;
        }
        EXPECT_EQ(model->PrintState(), boardsim::SimPrintState::Idle);
    }
    // Each print sent the head settings once, without a white print style.
    EXPECT_EQ(host.headSettings, 4);
}

TEST_F(KtStandInTest, AJobWiderThanTheTravelPrintsNothing) {
    travel = 1000;
    model->SetAxisTravel(0, travel);
    Run(kTestNozzleCheck);
    EXPECT_EQ(model->PassCount(), 0u);
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    ASSERT_EQ(host.messages.size(), 1u);
    // From the origin: the width refusal says to set the origin.
    EXPECT_EQ(host.messages[0], platform::LoadStringRes(62413));
}

TEST_F(KtStandInTest, MissingGlyphsStopThePrintBeforeAnythingMoves) {
    auto request = std::make_unique<TestPrintRequest>();
    request->type = kTestNozzleCheck;
    request->host = &host;
    auto factory = std::make_unique<CKtTestFactrory>();
    factory->m_strGlyphFolder = "/nonexistent-glyphs";
    request->factory = std::move(factory);
    TestPrintThread::Run(std::move(request));
    EXPECT_EQ(model->PassCount(), 0u);
    EXPECT_EQ(model->AxisPosition(0), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "无法打开文件 /nonexistent-glyphs/ZiMoCH.bin") << "the built-in language";
    EXPECT_EQ(frame.state, PrintFrame::kReady);
}

TEST_F(KtStandInTest, TheStoreComesBackAsItWas) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.WhiteHeadPrintStyle = 3;
    Run(kTestPlatformLevel);
    EXPECT_EQ(p.WhiteHeadPrintStyle, 3);
    EXPECT_EQ(host.headSettings, 1);
}

}  // namespace

namespace {

// The JPEG's frame header: height and width.
std::pair<int, int> JpegSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 2; i + 8 < data.size(); ++i)
        if (static_cast<uint8_t>(data[i]) == 0xFF && static_cast<uint8_t>(data[i + 1]) == 0xC0) {
            auto at = [&](std::size_t k) { return static_cast<int>(static_cast<uint8_t>(data[k])); };
            return {at(i + 5) << 8 | at(i + 6), at(i + 7) << 8 | at(i + 8)};
        }
    return {0, 0};
}

}  // namespace

TEST_F(KtStandInTest, LoggingModeSavesEveryPassAsAPicture) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.IsMakeLog = 1;
    const std::string folder = platform::ProgramFolder() + "/GRF";
    std::filesystem::remove_all(folder);
    Run(kTestNozzleCheck);
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    const int rows = p.GroupNo * (p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo);
    for (const char* name : {"/TestSnapOutput00.jpg", "/TestSnapOutput01.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(folder + name));
        const auto [height, width] = JpegSize(folder + name);
        EXPECT_EQ(height, rows);
        EXPECT_GT(width, 0);
        EXPECT_EQ(width % 8, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/TestSnapOutput02.jpg"));
}
