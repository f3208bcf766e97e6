#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "HeadwaveFixture.h"
#include "StandInBoard.h"
#include "device/DeviceCommandCode.h"
#include "device/RecordingDevice.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "ui/headwave/CVoltageSettingNew.h"
#include "platform/qt/RefusalText.h"

using namespace headwave;

namespace {

class VoltageSetTest : public HeadwaveTest {
protected:
    VoltageSetTest() {
        param->MinJetVoltageVal = 20;
        param->MaxJetVoltageVal = 30;
        frame.device = &device;
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
    }
    ~VoltageSetTest() override { platform::SetMessageBoxHandler(previous); }

    float Value(const std::string& cell) { return logic.values[Cell(cell)]; }

    VoltageSetLogic logic;
    RecordingDevice device;
    FakeDialogFrame frame;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previous;
};

TEST_F(VoltageSetTest, FillShowsStoredValuesTheMiddleForUnsetAndFifteenBeyondTheList) {
    Heads(4, 2, 0, {0, 1, 2, 3, 4, 5, 6, 7});
    param->Voltage = {213, 0, 180};  // heads 3 to 7 have no entry
    logic.Fill(*param);
    EXPECT_FLOAT_EQ(Value("K0"), 21.3f);
    EXPECT_FLOAT_EQ(Value("K1"), 25.0f);  // (20 + 30) / 2
    EXPECT_FLOAT_EQ(Value("C0"), 18.0f);  // outside the range: shown as stored
    EXPECT_FLOAT_EQ(Value("C1"), 15.0f);
    EXPECT_EQ(logic.spinMin[Cell("K0")], 200);
    EXPECT_EQ(logic.spinMax[Cell("K0")], 300);
    EXPECT_EQ(logic.spinPos[Cell("K0")], 250);
    EXPECT_FLOAT_EQ(Value("K2"), 0.0f);  // not placed
    EXPECT_EQ(logic.spinMax[Cell("K2")], 0);
}

TEST_F(VoltageSetTest, AHeadMissingFromTheListShowsTheMiddle) {
    Heads(4, 2, 0);
    param->HeadArrayOrder.pop_back();  // no head of colour 3, group 1
    param->Voltage = {220, 220, 220, 220, 220, 220, 220};
    logic.Fill(*param);
    EXPECT_FLOAT_EQ(Value("Y0"), 22.0f);
    EXPECT_FLOAT_EQ(Value("Y1"), 25.0f);
}

TEST_F(VoltageSetTest, SpinStepsStayInTheRangeAndMoveTheSpinToWholeVolts) {
    Heads(4, 1, 0);
    logic.Fill(*param);
    const int k0 = Cell("K0");
    logic.values[k0] = 29.95f;
    logic.OnSpinDelta(k0, 1);
    EXPECT_FLOAT_EQ(logic.values[k0], 30.0f);
    EXPECT_EQ(logic.spinPos[k0], 300);
    logic.values[k0] = 25.4f;
    logic.OnSpinDelta(k0, -1);
    EXPECT_NEAR(logic.values[k0], 25.3f, 1e-5);
    EXPECT_EQ(logic.spinPos[k0], 250);
    logic.values[k0] = 20.05f;
    logic.OnSpinDelta(k0, -1);
    EXPECT_FLOAT_EQ(logic.values[k0], 20.0f);
}

// A typed cell takes the model's range within what the board's frame carries
// for the head type: the older board's block and the V3 boards' commands of
// most heads a byte of tenths (25.5 V), a Kyocera head's the 256 tenths
// from the model's lowest voltage.
TEST_F(VoltageSetTest, ACellTakesTheModelsRangeWithinWhatTheFrameCarries) {
    struct Case {
        const char* board;
        const char* head;
        int minVolts, maxVolts;
        int low, high;  // tenths
    };
    const Case cases[] = {
        {"UV_USB", "KM512", 0, 0, 0, 0},
        {"UV_USB", "KM512", 10, 20, 100, 200},
        {"UV_PCIE_V3", "Ricoh Gen6", 20, 30, 200, 255},
        {"UV_PCIE_V3", "Kyocera-KJ4A", 18, 28, 180, 280},
        {"UV_PCIE_V3", "Kyocera-KJ4A", 20, 50, 200, 455},
        {"UV_USB", "Kyocera-KJ4A", 20, 30, 200, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + c.head + " " + std::to_string(c.minVolts) + "-" +
                     std::to_string(c.maxVolts));
        param->OutputInterface = c.board;
        param->HeadManufacturer = c.head;
        param->MinJetVoltageVal = c.minVolts;
        param->MaxJetVoltageVal = c.maxVolts;
        const VoltageWindow accepted = VoltageSetLogic::AcceptedTenths(*param);
        EXPECT_EQ(accepted.low, c.low);
        EXPECT_EQ(accepted.high, c.high);
    }
}

TEST_F(VoltageSetTest, SendArgumentsFollowTheLayoutTable) {
    struct Case {
        int colorNo, groupNo, white, oil;
        int L, n, a, m;
    };
    const Case cases[] = {
        {4, 8, 0, 0, 3, 7, 0, 0},  {5, 1, 1, 0, 4, 0, 1, 0},  {5, 4, 1, 0, 4, 3, 1, 1},
        {6, 4, 2, 1, 5, 3, 0, 0},  {6, 4, 2, 0, 5, 3, 2, 1},  {6, 8, 2, 0, 5, 7, 2, 1},
        {7, 6, 1, 0, 6, 5, 1, 5},  {8, 4, 2, 0, 7, 3, 2, 3},  {8, 6, 2, 0, 7, 5, 2, 1},
        {10, 1, 2, 0, 7, 0, 4, 0}, {10, 2, 2, 0, 7, 1, 2, 1}, {10, 8, 4, 0, 9, 7, 4, 1},
    };
    for (const Case& c : cases) {
        HeadLayout l;
        l.ColorNo = c.colorNo;
        l.GroupNo = c.groupNo;
        l.WhiteColorNo = c.white;
        l.OilColorNo = c.oil;
        const auto args = VoltageSetLogic::SendArgsFor(l);
        ASSERT_TRUE(args.has_value()) << c.colorNo << "/" << c.groupNo;
        EXPECT_EQ(args->L, c.L);
        EXPECT_EQ(args->n, c.n);
        EXPECT_EQ(args->a, c.a);
        EXPECT_EQ(args->m, c.m) << c.colorNo << "/" << c.groupNo;
    }
    HeadLayout twelve;
    twelve.ColorNo = 12;
    twelve.GroupNo = 2;
    twelve.WhiteColorNo = 8;
    EXPECT_FALSE(VoltageSetLogic::SendArgsFor(twelve).has_value());
}

TEST_F(VoltageSetTest, PairHeadsGetOneCommandPerPairWithAFirstValue) {
    param->HeadManufacturer = "KM512i";
    Heads(4, 1, 0, {6, 7, 9, -1});
    logic.Fill(*param);
    logic.values[Cell("K0")] = 21.0f;
    logic.values[Cell("C0")] = 0.0f;  // pair 3's second value
    logic.values[Cell("M0")] = 22.0f;  // channel 9 alone: pair 4 has no first value
    logic.values[Cell("Y0")] = 23.0f;  // no channel
    logic.minVolts = 0;
    EXPECT_EQ(logic.OnSetVoltages(*param, &device), "");
    EXPECT_EQ(Describe(device.calls), std::vector<std::string>{"3545 3 210 0 -1 0"});
}

TEST_F(VoltageSetTest, SingleChannelHeadsGetOneCommandPerChannel) {
    param->HeadManufacturer = "Ricoh Gen6";
    Heads(4, 1, 0, {0, 5, 31, 40});
    logic.Fill(*param);
    logic.values[Cell("K0")] = 21.3f;  // 21.2999... x 10 + 0.1
    logic.values[Cell("C0")] = 25.5f;
    logic.values[Cell("M0")] = 20.0f;
    logic.values[Cell("Y0")] = 22.0f;  // channel 40 lies outside the board's 32
    EXPECT_EQ(logic.OnSetVoltages(*param, &device), "");
    const std::vector<std::string> expected = {"3545 0 213 -1 -1 0", "3545 5 255 -1 -1 0",
                                               "3545 31 200 -1 -1 0"};
    EXPECT_EQ(Describe(device.calls), expected);
}

TEST_F(VoltageSetTest, WhiteHeadsAreShownAndSentWhereTheDialogStoresThem) {
    // Eight colours with four whites in four groups: the layout's blocks of
    // four columns hold only colours 4 and 5; the dialog stores the four
    // whites two columns apart, and the page shows and sends them so. (A
    // head type whose every channel takes a voltage of its own.)
    param->HeadManufacturer = "Ricoh Gen6";
    Heads(8, 4, 4);
    for (int h = 0; h < 32; ++h) param->VoltBit[h] = h;
    for (int h = 16; h < 32; ++h) param->Voltage[h] = 200 + h;
    logic.Fill(*param);
    EXPECT_FLOAT_EQ(Value("W0"), 21.6f);  // colour 4, group 0 = head 16
    EXPECT_FLOAT_EQ(Value("W2"), 22.0f);  // colour 5, group 0 = head 20
    EXPECT_FLOAT_EQ(Value("W7"), 22.9f);  // colour 7, group 1 = head 29
    for (int i = 0; i < kGridCells; ++i) logic.values[i] = 0.0f;
    logic.values[Cell("W0")] = 20.0f;
    logic.values[Cell("W1")] = 20.1f;
    logic.values[Cell("W2")] = 20.4f;
    logic.values[Cell("W6")] = 20.6f;
    const auto args = VoltageSetLogic::SendArgsFor(HeadLayout::FromStore(*param));
    ASSERT_TRUE(args.has_value());
    const auto ch = logic.ChannelValues(*param, &*args, true);
    EXPECT_EQ(ch[16], 200);
    EXPECT_EQ(ch[17], 201);
    EXPECT_EQ(ch[20], 204);
    EXPECT_EQ(ch[28], 206);  // colour 7, group 0
    EXPECT_EQ(ch[18], 0);    // colour 4, group 2: no cell
}

TEST_F(VoltageSetTest, AHeadIsSentWithTheValueOfTheCellItIsShownIn) {
    // Seven colours with three white-like ones: the layout would place
    // colour 6 in W4 and W5; the dialog stores it from W0 and W1, and the
    // page shows and sends it from there.
    param->HeadManufacturer = "Ricoh Gen6";
    Heads(7, 2, 3);
    for (int h = 0; h < 14; ++h) param->VoltBit[h] = h;
    param->Voltage = {210, 211, 212, 213, 220, 221, 222, 223, 230, 231, 232, 233, 240, 241};
    logic.Fill(*param);
    EXPECT_FLOAT_EQ(Value("W0"), 24.0f);
    EXPECT_FLOAT_EQ(Value("W1"), 24.1f);
    EXPECT_FLOAT_EQ(Value("W4"), 0.0f);
    const auto ch = logic.ChannelValues(*param, nullptr, true);
    EXPECT_EQ(ch[12], 240);
    EXPECT_EQ(ch[13], 241);
    EXPECT_EQ(ch[0], 210);
    EXPECT_EQ(logic.OnSetVoltages(*param, &device), "");
    ASSERT_EQ(device.calls.size(), 14u);
    EXPECT_EQ(Describe(device.calls[12]), "3545 12 240 -1 -1 0");
}

TEST_F(VoltageSetTest, TheOlderBoardGetsOneBlockAndNothingAbove25Point5Volts) {
    param->OutputInterface = "UV_USB";
    param->MinJetVoltageVal = 10;
    Heads(4, 1, 0, {3, 0, 1, 2});
    logic.Fill(*param);
    logic.values[Cell("K0")] = 21.5f;
    logic.values[Cell("C0")] = 12.0f;
    logic.values[Cell("M0")] = 13.0f;
    logic.values[Cell("Y0")] = 14.0f;
    EXPECT_EQ(logic.OnSetVoltages(*param, &device), "");
    std::vector<int> block(32, 0);
    block[3] = 215;
    block[0] = 120;
    block[1] = 130;
    block[2] = 140;
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].code, 3062);
    EXPECT_EQ(device.calls[0].values, block);

    // 25.6 V would arrive as 0.0 V (256 in a byte): refused whole.
    device.calls.clear();
    logic.values[Cell("M0")] = 25.6f;
    EXPECT_NE(logic.OnSetVoltages(*param, &device), "");
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(VoltageSetTest, ThePageTypesSpinsAndSendsThroughItsControls) {
    param->HeadManufacturer = "Ricoh Gen6";
    param->OutputInterface = "UV_PCIE_V3";
    Heads(4, 1, 0, {0, 1, 2, 3});
    param->Voltage = {210, 220, 230, 240};
    CVoltageSettingNew page(nullptr, &frame);
    page.OnInitDialog();
    QLineEdit* k0 = page.Grid()->Edit(Cell("K0"));
    EXPECT_EQ(k0->text(), "21");
    EXPECT_EQ(page.Grid()->Edit(Cell("C0"))->text(), "22");

    page.Grid()->SpinUp(Cell("K0"))->click();
    EXPECT_EQ(k0->text(), "21.1");
    Type(page.Grid()->Edit(Cell("M0")), "24.5");
    // A spin steps from what its cell shows, typed or not.
    Type(page.Grid()->Edit(Cell("Y0")), "22.5");
    page.Grid()->SpinDown(Cell("Y0"))->click();
    EXPECT_EQ(page.Grid()->Edit(Cell("Y0"))->text(), "22.4");
    EXPECT_EQ(page.Grid()->Edit(Cell("M0"))->text(), "24.5") << "another cell's text stays";
    // The Up and Down keys and the wheel over a cell step it as its arrows do.
    QTest::keyClick(page.Grid()->Edit(Cell("Y0")), Qt::Key_Up);
    QTest::keyClick(page.Grid()->Edit(Cell("Y0")), Qt::Key_Up);
    EXPECT_EQ(page.Grid()->Edit(Cell("Y0"))->text(), "22.6");
    QTest::keyClick(page.Grid()->Edit(Cell("Y0")), Qt::Key_Down);
    EXPECT_EQ(page.Grid()->Edit(Cell("Y0"))->text(), "22.5");
    for (const int delta : {120, -120, -120}) {
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.Grid()->Edit(Cell("Y0")), &wheel);
    }
    EXPECT_EQ(page.Grid()->Edit(Cell("Y0"))->text(), "22.4");

    page.SetButton()->click();
    EXPECT_EQ(boxes, std::vector<std::string>{});
    const std::vector<std::string> expected = {"3545 0 211 -1 -1 0", "3545 1 220 -1 -1 0",
                                               "3545 2 245 -1 -1 0", "3545 3 224 -1 -1 0"};
    EXPECT_EQ(Describe(device.calls), expected);
    EXPECT_EQ(param->Voltage, (std::vector<int>{210, 220, 230, 240}));  // sending stores nothing
}

// A cell typed with a text, with nothing, or with a voltage beyond the range
// keeps what was typed when it loses the focus, and "设置" refuses it with
// the range: nothing reaches the board. Typed within the range, the board
// takes it as typed.
TEST_F(VoltageSetTest, ACellTypedBeyondItsRangeIsRefusedWithTheRangeAndNothingIsSent) {
    param->HeadManufacturer = "Kyocera-KJ4A";
    Heads(4, 1, 0, {0, 1, 2, 3});
    param->Voltage = {210, 220, 230, 240};
    StandInBoard standIn;
    frame.device = standIn.board.get();
    CVoltageSettingNew page(nullptr, &frame);
    page.OnInitDialog();
    QLineEdit* c0 = page.Grid()->Edit(Cell("C0"));
    const std::string told = stelmar_test::Refusal(c0, "20", "30");
    for (const char* typed : {"abc", "", "19.9", "30.1", "-5"}) {
        SCOPED_TRACE(typed);
        Type(c0, typed);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(c0, &out);
        EXPECT_EQ(c0->text(), typed);
        standIn.sim->ClearFrames();
        boxes.clear();
        page.SetButton()->click();
        EXPECT_EQ(boxes, std::vector<std::string>{told});
        EXPECT_TRUE(standIn.sim->Frames(0).empty());
    }
    Type(c0, "29.9");
    boxes.clear();
    page.SetButton()->click();
    EXPECT_EQ(boxes, std::vector<std::string>{});
    ReplyWait reply{MSG_HEAD_VOLTAGE};
    standIn.board->SendCommand(CMD_QUERY_HEAD_VOLTAGE, 0, -1, -1, -1, 0);  // channels 0 and 1
    ASSERT_TRUE(reply.Wait(10000));
    EXPECT_EQ(g_deviceReply.g_headVoltageReply[0], 210);
    EXPECT_EQ(g_deviceReply.g_headVoltageReply[1], 299);
}

}  // namespace
