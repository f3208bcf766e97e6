// The step calibration's road to the board: a value applied in the step
// dialog, then its step pattern printed by the Kt family on the board
// stand-in; the feed the board is given after the first pass moves by the
// applied rows.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>
#include <memory>

#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "engine/PrintState.h"
#include "engine/StandInFixture.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/TypedSpinBox.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestPrintFixture.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintThread.h"
#include "ui/calibration/CTestStepDlg.h"
#include "ui/calibration/CaliTestHost.h"
#include "TestPaths.h"

namespace {

// The main frame's gate and worker, played on the test's thread.
class InlineHost : public CaliTestHost {
public:
    // Keeps references only, so the host and the frame must outlive this object.
    InlineHost(FakeHost& host, FakeFrame& frame) : m_host(host), m_frame(frame) {}
    // Grants every request and marks the frame as printing; FeedsWithStepValue later expects the
    // state to be back at kReady.
    bool TryEnterTestPrint() override {
        m_frame.state = PrintFrame::kPrinting;
        return true;
    }
    // Runs the job to its end before returning, so the passes can be read as soon as the dialog's
    // print call is over. The request's fields have to be set first, because Run takes ownership
    // of it.
    void StartTestPrint(std::unique_ptr<TestPrintRequest> r) override {
        r->host = &m_host;
        r->factory->m_strGlyphFolder = stelmar_test::BinDir();
        r->factory->m_nRestMs = 0;
        ++started;
        TestPrintThread::Run(std::move(r));
    }
    void ShowNoPattern() override { ++noPattern; }
    void OnNozzleCheckPrint() override {}
    void OnHeadArrayCheckPrint() override {}
    void OnTiltCheckPrint() override {}

    int started = 0;
    int noPattern = 0;

private:
    FakeHost& m_host;
    FakeFrame& m_frame;
};

class StepDialogStandInTest : public TestPrintTest {
protected:
    StepDialogStandInTest() {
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
        p.RollerFlatIfInstall = 0;
        // These flags and the events below are globals that outlive a single test, so each test
        // starts by clearing what an earlier print may have left set.
        g_printState = 0;
        g_bPrintAborted = 0;
        for (platform::Event* e :
             {&g_evtPassSent, &g_evtPassDataReady, &g_evtPassControlDone, &g_evtSenderDone,
              &g_evtPassCommandsSent, &g_evtMsg4031, &g_evtMoveDone, &g_evtMoveDonePass,
              &g_evtJobEndAck, &g_evtCmdReply, &g_evtPrintingAck})
            e->Reset();
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        EXPECT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetAxisTravel(0, 10'000'000);
        pcie = std::make_unique<CKtPCIE>();
        pcie->RescanDevices();
        frame.device = pcie.get();
        reader = std::make_unique<StatusReader>(*pcie, frame);
        // Message boxes are recorded and given their default answer, so none waits for a user and
        // the test can check that none came up.
        previousBoxes = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned flags) {
                boxes.push_back(text);
                return platform::DefaultAnswer(flags);
            });
    }
    ~StepDialogStandInTest() override {
        // The handler captures this fixture, so it must be replaced before the fixture is gone.
        platform::SetMessageBoxHandler(previousBoxes);
        reader.reset();
        pcie.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }

    // The feeds of a step print with the value applied in the dialog.
    std::vector<int> FeedsWithStepValue(int rows) {
        CTestStepDlg dialog(nullptr, &inline_);
        // Both prints use the same feather entry and a micro value of 0, so the row count is all
        // that differs between them.
        dialog.FeatherList()->setCurrentIndex(0);
        dialog.CaliValueBox()->setValue(rows);
        dialog.MicroValueBox()->setText("0");
        // The value must be applied before OnPrint, since the test is about the applied value
        // reaching the board.
        EXPECT_TRUE(dialog.ApplyStepValues());
        // Drops the passes of the previous print, so the list returned holds the feeds of this one
        // only.
        model->ClearPasses();
        dialog.OnPrint();
        EXPECT_EQ(frame.state, PrintFrame::kReady);
        std::vector<int> feeds;
        for (const boardsim::SimPass& pass : model->Passes()) feeds.push_back(pass.feed);
        return feeds;
    }

    platform::ScopedClockScale m_scale{100.0};
    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> pcie;
    std::unique_ptr<StatusReader> reader;
    // The references go to members of the base fixture, which are constructed before this one.
    InlineHost inline_{host, frame};
    platform::MessageBoxHandler previousBoxes;
    std::vector<std::string> boxes;
};

TEST_F(StepDialogStandInTest, AnAppliedStepValueMovesTheFeedOfTheStepPrint) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    const std::vector<int> plain = FeedsWithStepValue(0);
    const std::vector<int> corrected = FeedsWithStepValue(30);
    EXPECT_EQ(inline_.started, 2);
    EXPECT_EQ(inline_.noPattern, 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // Without any feeds the loop below would pass having compared nothing, and unequal counts
    // would pair up the wrong passes.
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(plain.size(), corrected.size());
    // 30 rows at the printer's real resolution, in Y pulses; each feed is
    // truncated on its own, so the difference may lose one pulse.
    const double pulses = 30 / (1.0 * p.RealPrinterResolution) * 25.4 / p.GetMmPerPulseY();
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == 0) continue;  // a pass without a feed takes no correction
        // With a resolution of 720 and 0.01 mm per pulse, for example, 30 rows are 1.058 mm or
        // 105.8 pulses; two truncated feeds then differ by 105 or 106, both within the tolerance
        // of 1.
        EXPECT_NEAR(corrected[i] - plain[i], pulses, 1.0) << "pass " << i;
    }
}

}  // namespace
