// The X-Y motor calibration: the automatic X calibration's conversation with
// the board stand-in byte for byte, the Y computation, and what Apply, OK and
// Cancel store.

#include "ui/calibration/CXyMotorCaliDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <atomic>
#include <cstdio>
#include <thread>

#include "CaliDialogHome.h"
#include "CaliFakes.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "device/CKtPCIE.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "device/PcieDeviceList.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"
#include "platform/SharedTextIds.h"
#include "platform/StringTable.h"
#include "QuerySites.h"
#include "platform/qt/QtTestApp.h"
#include "platform/qt/RefusalText.h"

namespace {

std::string Hex15(const boardsim::SimFrame& frame) {
    std::string text;
    char byte[4];
    for (size_t i = 0; i < 15; ++i) {
        std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", frame[i]);
        text += byte;
    }
    return text;
}

class CXyMotorCaliDlgTest : public CaliDialogHome {
protected:
    void SetUp() override {
        CaliDialogHome::SetUp();
        CGlobalParam& p = *store;
        p.OutputInterface = "UV_PCIE_V3";
        p.OutputCardNum = 1;
        p.RasterRes = 150;
        p.MmPerPulseX = 0.01;
        p.MmPerPulseY = 0.005;
        p.XMotorMoveLength = 500;
        p.YMotorMoveLength = 100;
        p.XMotorMoveDir = 0;
    }
    void TearDown() override {
        StopBoard();
        CaliDialogHome::TearDown();
    }

    void StartBoard() {
        boardsim::BoardSimOptions options;
        options.deviceFolder = devices.Path();
        sim = std::make_unique<boardsim::BoardSim>(options);
        ASSERT_TRUE(sim->Start());
        model = boardsim::SimBoardModel::Install(*sim);
        model->SetAxisTravel(0, 10'000'000);
        board = std::make_unique<CKtPCIE>();
        board->RescanDevices();
        frame.device = board.get();
        g_evtCmdReply.Reset();
        g_evtMoveDone.Reset();
        g_evtMsg4031.Reset();
        quit = false;
        reader = std::thread([this] { Read(); });
    }
    void StopBoard() {
        quit = true;
        if (reader.joinable()) reader.join();
        frame.device = nullptr;
        board.reset();
        model.reset();
        sim.reset();
        g_pcieDeviceList.Rescan();
    }
    // What the board took since the last call, without the CRC byte.
    std::vector<std::string> Received() {
        std::vector<std::string> list;
        for (const auto& f : sim->Frames(0)) list.push_back(Hex15(f.bytes));
        sim->ClearFrames();
        return list;
    }

    RecordingFrame frame;
    RecordingHost host;
    TempDeviceFolder devices;
    std::unique_ptr<boardsim::BoardSim> sim;
    std::shared_ptr<boardsim::SimBoardModel> model;
    std::unique_ptr<CKtPCIE> board;

private:
    // Plays the board status thread for the replies the dialog waits on.
    void Read() {
        while (!quit) {
            const int code = board->ReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
            if (code == MSG_MOTOR_COUNTER) ReplyWait::Post(code, g_deviceReply);
            if (code == MSG_MOVE_DONE) g_evtMoveDone.Set();
            if (code == MSG_NONE || code == MSG_NO_BOARD)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::atomic<bool> quit{false};
    std::thread reader;
};

TEST_F(CXyMotorCaliDlgTest, AutomaticXCalibrationCountsTheMoveOnTheBoard) {
    StartBoard();
    CXyMotorCaliDlg dialog(&frame, &host);
    Received();
    dialog.RightButton()->setChecked(true);
    ASSERT_TRUE(dialog.OnAutoCalibrateX());
    // Counter, a move right of 500 mm / 0.01 mm = 50000 = 0xC350 pulses,
    // counter again.
    EXPECT_EQ(Received(), (std::vector<std::string>{
                              "55 11 45 03 F0 00 00 00 00 00 00 00 00 00 00",
                              "55 20 13 63 F0 00 01 50 C3 00 00 00 00 00 00",
                              "55 11 45 03 F0 00 00 00 00 00 00 00 00 00 00",
                          }));
    EXPECT_EQ(model->AxisPosition(0), 50000);
    // The stand-in counts one per pulse: 50000 counts at 25.4 / 600 mm are
    // 2116.67 mm, over 500 mm, times 0.01 mm.
    EXPECT_NEAR(dialog.XPulseBox()->text().toDouble(), 0.0423333, 1e-6);
    EXPECT_TRUE(dialog.ApplyButton()->isEnabled());
    EXPECT_FALSE(dialog.Busy());
    // Nothing is stored before Apply.
    EXPECT_DOUBLE_EQ(store->MmPerPulseX, 0.01);
    dialog.OnApply();
    EXPECT_NEAR(store->MmPerPulseX, 0.0423333, 1e-6);
    EXPECT_EQ(store->XMotorMoveDir, 1);
}

TEST_F(CXyMotorCaliDlgTest, NothingIsSentWhenTheMachineIsNotReadyOrTheAnswerIsNo) {
    StartBoard();
    CXyMotorCaliDlg dialog(&frame, &host);
    Received();
    frame.state = 10;
    EXPECT_FALSE(dialog.OnAutoCalibrateX());
    EXPECT_EQ(LastBox(), "请确保当前打印机处于就绪状态");
    frame.state = 2;
    platform::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
        boxes.push_back(text);
        return platform::IDNO;
    });
    EXPECT_FALSE(dialog.OnAutoCalibrateX());
    EXPECT_TRUE(Received().empty());
    // The button works again after each refusal.
    EXPECT_FALSE(dialog.Busy());
}

TEST_F(CXyMotorCaliDlgTest, ZeroLengthsAndPulsesAreRefused) {
    StartBoard();
    CXyMotorCaliDlg dialog(&frame, &host);
    Received();
    for (const char* pulse : {"0", "-0.01", "abc"}) {
        dialog.XPulseBox()->setText(pulse);
        EXPECT_FALSE(dialog.OnAutoCalibrateX()) << pulse;
    }
    dialog.XPulseBox()->setText("0.01");
    dialog.XLengthBox()->setText("0");
    EXPECT_FALSE(dialog.OnAutoCalibrateX());
    EXPECT_TRUE(Received().empty());
    // A pulse size of 0 is not stored either.
    dialog.XPulseBox()->setText("0");
    dialog.XLengthBox()->setText("500");
    EXPECT_FALSE(dialog.SaveValues());
    EXPECT_DOUBLE_EQ(store->MmPerPulseX, 0.01);
}

TEST_F(CXyMotorCaliDlgTest, ACounterThatDoesNotAnswerEndsWithoutAResult) {
    // No board: the counter question is never answered.
    CXyMotorCaliDlg dialog(&frame, &host);
    EXPECT_FALSE(dialog.OnAutoCalibrateX());
    EXPECT_EQ(dialog.XPulseBox()->text().toDouble(), 0.01);
    EXPECT_FALSE(dialog.Busy());
}

// The stand-in gone silent: the calibration ends, and the operator hears
// that the board did not answer the counter.
TEST_F(CXyMotorCaliDlgTest, ACounterTheSilentBoardDoesNotAnswerIsSaid) {
    StartBoard();
    CXyMotorCaliDlg dialog(&frame, &host);
    sim->SetSilent(true);
    platform::ScopedClockScale fast(1000);
    Received();
    boxes.clear();
    EXPECT_FALSE(dialog.OnAutoCalibrateX());
    EXPECT_EQ(LastBox(), platform::LoadStringRes(platform::text::kTimeOut));
    EXPECT_EQ(Received().size(), 1u) << "the counter's question, no move";
    EXPECT_EQ(dialog.XPulseBox()->text().toDouble(), 0.01);
    EXPECT_FALSE(dialog.Busy());
}

// The calibration dialogs' queries of the board, each with its road above:
// a new one fails here until its road says what a silent board tells.
TEST(CalibrationNoAnswerSweepTable, EveryQueryOfTheCalibrationDialogsHasARoad) {
    stelmar_test::ExpectEverySiteHasARow(stelmar_test::QuerySites({"ui/calibration"}),
                                         {"ui/calibration/CXyMotorCaliDlg.cpp:CXyMotorCaliDlg::ReadCounter"});
}

TEST_F(CXyMotorCaliDlgTest, YComputeScalesThePulseAndOkStoresEverything) {
    CXyMotorCaliDlg dialog(&frame, &host);
    EXPECT_FALSE(dialog.ComputeButton()->isEnabled());
    dialog.YMeasuredBox()->setText("101");
    EXPECT_TRUE(dialog.ComputeButton()->isEnabled());
    ASSERT_TRUE(dialog.OnComputeY());
    EXPECT_DOUBLE_EQ(dialog.YPulseBox()->text().toDouble(), 0.00505);
    EXPECT_FALSE(dialog.ComputeButton()->isEnabled());
    dialog.YLengthBox()->setText("0");
    EXPECT_FALSE(dialog.OnComputeY());
    dialog.YLengthBox()->setText("100");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(store->MmPerPulseY, 0.00505);
    EXPECT_EQ(store->XMotorMoveDir, 0);
}

TEST_F(CXyMotorCaliDlgTest, CancelStoresNothing) {
    CXyMotorCaliDlg dialog(&frame, &host);
    dialog.YMeasuredBox()->setText("101");
    dialog.OnComputeY();
    dialog.reject();
    EXPECT_DOUBLE_EQ(store->MmPerPulseY, 0.005);
}

TEST_F(CXyMotorCaliDlgTest, YMoveWithoutItsFamilyLeavesComputeAsItWas) {
    CXyMotorCaliDlg dialog(&frame, &host);
    // The Y-motor pattern is the Polaris family's.
    const bool printed = dialog.OnMoveY();
    EXPECT_EQ(printed, !host.started.empty());
    EXPECT_EQ(dialog.ComputeButton()->isEnabled(), printed);
    if (!printed) {
        EXPECT_EQ(host.noPattern, 1);
        EXPECT_EQ(host.gateAsked, 0);
    }
}

}  // namespace

namespace {

QPushButton* ButtonOf(QDialog& dialog, const QString& caption) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

// A Y move length beyond what the store keeps (0..10000 mm), or whose feed
// in Y pulses the move frame cannot carry, is refused with its range before
// the test print gate is asked: nothing is stored and no pattern starts.
TEST_F(CXyMotorCaliDlgTest, AYMoveLengthBeyondTheStoreOrTheFeedIsRefusedWithTheRange) {
    struct Case {
        double mmPerPulseY;
        const char* typed;
        const char* high;
    };
    const Case cases[] = {{0.005, "99999999", "10000"},
                          {0.005, "10000.5", "10000"},
                          {0.005, "-1", "10000"},
                          {0.005, "abc", "10000"},
                          {0.000001, "5000", "2147.483647"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        store->MmPerPulseY = c.mmPerPulseY;
        CXyMotorCaliDlg dialog(&frame, &host);
        dialog.YLengthBox()->setText(c.typed);
        boxes.clear();
        QPushButton* move = ButtonOf(dialog, QStringLiteral("移动"));
        ASSERT_NE(move, nullptr);
        move->click();
        EXPECT_EQ(boxes, std::vector<std::string>{stelmar_test::Refusal(dialog.YLengthBox(), "0", c.high)});
        EXPECT_EQ(host.gateAsked, 0);
        EXPECT_TRUE(host.started.empty());
        EXPECT_DOUBLE_EQ(store->YMotorMoveLength, 100);
        EXPECT_FALSE(dialog.ComputeButton()->isEnabled());
        // Nor does Apply store a length beyond the store's range.
        if (std::string(c.high) == "10000") {
            boxes.clear();
            EXPECT_FALSE(dialog.SaveValues());
            EXPECT_EQ(boxes.size(), 1u);
            EXPECT_DOUBLE_EQ(store->YMotorMoveLength, 100);
        }
    }
}

}  // namespace
