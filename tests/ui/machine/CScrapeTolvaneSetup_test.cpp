/*
 * Checks a maintenance dialog that sets cleaning timings and washer times and moves a wiper, a
 * lift, the carriage and a belt on a simulated board. Sent() hands over the frames since its last
 * call, so tests call it after building the dialog to drop the eight timings sent on opening. The
 * frame's state gates the work: Apply sends timings and a purge runs in state 2, while opening
 * sends them in state 0 too. Timing fields are checked before anything is stored or sent, and a
 * wait that gets no answer ends in a message box.
 */
#include "ui/machine/CScrapeTolvaneSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "MachineStandIn.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// The main frame with a purge of its own, for the purge button.
class PurgeFrame : public FakeDialogFrame {
public:
    // Notes the call, copies purgeError into error and reports success only for 0, so a test
    // chooses the outcome by setting one field.
    bool Purge(uint8_t op, bool useGate, int& error) override {
        purges.push_back({op, useGate});
        error = purgeError;
        return purgeError == 0;
    }
    std::vector<std::pair<int, bool>> purges;
    int purgeError = 0;
};

class CScrapeTolvaneSetupTest : public MachineStandInTest {
protected:
    CScrapeTolvaneSetupTest() {
        // All eight timings differ, so two swapped fields or sub-codes would show in the frames.
        param->TolvFWFlushTimes = 3;
        param->TolvFWWipingTimes = 2;
        param->TolvFWSprayTimes = 1;
        param->TolvFWFlushTime = 500;
        param->TolvFWCoverUp = 600;
        param->TolvFWCoverDown = 700;
        param->TolvFWUpDelay = 800;
        param->TolvFWDownDelay = 900;
        param->SeulBeltWasherOnTime = 10;
        param->SeulBeltWasherOffTime = 20;
        param->TolvCleaningDuringPrinting = 1;
        param->TolvCleaningDuringPrintingFreq = 4;
        param->HandSpeedY = 3;
        param->YMotorHandMoveDir = 1;
        // Shares the fixture's board, so what the dialog sends through this frame turns up in
        // Sent().
        purgeFrame.device = pcie.get();
        purgeFrame.state = 2;
    }
    // Board number 1888 (0x760) with three bytes: sub-code, value low first.
    static Lines Timings() {
        // The number 0x760 is split: 60 stands alone and the 7 ends 37, whose 3 counts the bytes
        // after F0. Sub-codes 1 to 8 follow m_timing[0] to m_timing[7], so m_timing[3] = 500 =
        // 0x01F4 goes out as 04 F4 01.
        return {F("55 20 60 37 F0 01 03 00"), F("55 20 60 37 F0 02 02 00"), F("55 20 60 37 F0 03 01 00"),
                F("55 20 60 37 F0 04 F4 01"), F("55 20 60 37 F0 05 58 02"), F("55 20 60 37 F0 06 BC 02"),
                F("55 20 60 37 F0 07 20 03"), F("55 20 60 37 F0 08 84 03")};
    }
    PurgeFrame purgeFrame;
};

TEST_F(CScrapeTolvaneSetupTest, OpeningSendsTheEightTimingsInAnyState) {
    purgeFrame.state = 0;
    CScrapeTolvaneSetup d(&purgeFrame);
    EXPECT_EQ(Sent(), Timings());
    EXPECT_EQ(d.m_timing[3]->text(), "500");
    EXPECT_TRUE(d.m_duringPrint->isChecked());
    EXPECT_EQ(d.m_beltDirection->currentText(), "向后");
    EXPECT_EQ(d.m_beltSpeed->currentText(), "2");
    d.m_timing[0]->setText("4");
    d.OnApplyTimings();
    EXPECT_EQ(Sent(), Lines{}) << "apply needs a ready machine";
    EXPECT_EQ(param->TolvFWFlushTimes, 4) << "but the store takes the values";
    purgeFrame.state = 2;
    d.OnApplyTimings();
    EXPECT_EQ(Sent().front(), F("55 20 60 37 F0 01 04 00"));
}

TEST_F(CScrapeTolvaneSetupTest, WasherTimesAreLimitedAndShown) {
    CScrapeTolvaneSetup d(&purgeFrame);
    Sent();
    d.m_washerOn->setText("3");
    d.m_washerOff->setText("1200");
    d.OnApplyWasher();
    // 3 is raised to 5 and 1200 cut to 999 = 0x03E7, sent as E7 03. The fields are then rewritten
    // to match what the board got.
    EXPECT_EQ(Sent(), (Lines{F("55 20 60 37 F0 10 05 00"), F("55 20 60 37 F0 11 E7 03")}));
    EXPECT_EQ(d.m_washerOn->text(), "5");
    EXPECT_EQ(d.m_washerOff->text(), "999");
}

TEST_F(CScrapeTolvaneSetupTest, SeriesDecideBeltAndLiftButtons) {
    struct Case {
        const char* name;
        bool belt;
        bool lift;
    };
    const Case cases[] = {{"Serulen3200", true, true}, {"Seulen-18", true, true}, {"Serulen", false, true},
                          {"QMX_2513", false, false},   {"TVQ1800", false, true}};
    for (const Case& c : cases) {
        // One name at index 0 makes it the current model. This has to come before the dialog,
        // which sets its groups from the model while it is built.
        param->PrinterList = {c.name};
        param->Printer = 0;
        CScrapeTolvaneSetup d(&purgeFrame);
        EXPECT_EQ(d.m_beltGroup->isEnabled(), c.belt) << c.name;
        EXPECT_EQ(d.m_washerGroup->isEnabled(), c.belt) << c.name;
        EXPECT_EQ(d.m_top->isEnabled(), c.lift) << c.name;
    }
}

TEST_F(CScrapeTolvaneSetupTest, WiperLiftAndCarriageMoves) {
    CScrapeTolvaneSetup d(&purgeFrame);
    Sent();
    d.OnWiper(true);
    d.OnWiper(false);
    // Top and right go to position 0 straight away. Bottom and left first ask the axis for its
    // length and then move to the answer: 5000 = 0x1388 is sent as 88 13 00 00, 320000 = 0x4E200
    // as 00 E2 04 00. The byte after F0 is the axis, 3 for the lift and 0 for X.
    d.OnTop();
    d.OnBottom();  // the lift query answers 5000 steps
    d.OnRight();
    d.OnLeft();    // the X travel answers 320000 steps
    EXPECT_EQ(Sent(), (Lines{F("55 20 72 07 F0"), F("55 20 73 07 F0"), F("55 20 14 53 F0 03 00 00 00 00"),
                             F("55 20 05 13 F0 03"), F("55 20 14 53 F0 03 88 13 00 00"),
                             F("55 20 14 53 F0 00 00 00 00 00"), F("55 20 05 13 F0 00"),
                             F("55 20 14 53 F0 00 00 E2 04 00")}));
    EXPECT_EQ(model->AxisPosition(0), 320000);
    EXPECT_TRUE(d.isEnabled());
    EXPECT_TRUE(boxes.empty()) << "moves the board reported done say nothing";
}

TEST_F(CScrapeTolvaneSetupTest, MoveWaitsAreBounded) {
    CScrapeTolvaneSetup d(&purgeFrame);
    sim->SetSilent(true);
    platform::ScopedClockScale fast(1000);
    const auto start = std::chrono::steady_clock::now();
    d.OnRight();  // no move-done message ever comes
    EXPECT_EQ(boxes, Lines{"超时！"}) << "a move whose end the board did not report says so";
    d.OnLeft();   // no travel answer: nothing moves
    EXPECT_EQ(boxes, (Lines{"超时！", "超时！"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    Sent();
    // An answered travel of 0 differs from no answer: the query goes out and is answered, but
    // there is no move to follow.
    model->SetAxisTravel(0, 0);
    sim->SetSilent(false);
    d.OnLeft();
    EXPECT_EQ(Sent(), Lines{F("55 20 05 13 F0 00")}) << "a travel of 0 does not move";
}

TEST_F(CScrapeTolvaneSetupTest, PurgeRunsOnlyFromTheReadyStateAndReportsItsError) {
    CScrapeTolvaneSetup d(&purgeFrame);
    purgeFrame.state = 3;
    d.OnPurge();
    EXPECT_TRUE(purgeFrame.operations.empty()) << "the gate is not asked";
    purgeFrame.state = 2;
    purgeFrame.purgeError = 1051;
    // The dialog itself passes operation 20 through the gate, then calls Purge with useGate false.
    // Error 1051 is put into words, while 1050 below appears as a hexadecimal code.
    d.OnPurge();
    EXPECT_EQ(purgeFrame.operations, std::vector<int>{20});
    ASSERT_EQ(purgeFrame.purges.size(), 1u);
    EXPECT_EQ(purgeFrame.purges[0], (std::pair<int, bool>{20, false}));
    EXPECT_EQ(boxes, Lines{"压墨错误！  --- 未连接"});
    purgeFrame.purgeError = 1050;
    d.OnPurge();
    EXPECT_EQ(boxes.back(), "压墨错误！  --- 0x6D");
}

TEST_F(CScrapeTolvaneSetupTest, BeltRunLocksTheDialogUntilStopped) {
    param->PrinterList = {"Serulen3200"};
    param->Printer = 0;
    CScrapeTolvaneSetup d(&purgeFrame);
    Sent();
    d.m_beltSpeed->setCurrentIndex(2);
    // The same handler starts and stops the belt, depending on whether it is running. The speed is
    // set before the jog starts and put back only after the jog has stopped, which the frame order
    // below checks.
    d.OnBeltRun();
    EXPECT_TRUE(d.BeltRunning());
    EXPECT_EQ(d.m_beltRun->text(), "停止");
    EXPECT_FALSE(d.m_ok->isEnabled());
    d.reject();
    EXPECT_EQ(d.result(), 0) << "cannot be closed while the belt runs";
    d.OnBeltRun();
    EXPECT_EQ(d.m_beltRun->text(), "运行");
    EXPECT_TRUE(d.m_ok->isEnabled());
    // speed index 6 with speed 2, Y jog up (backward), Y jog stop, speed back
    // to the hand speed 3.
    EXPECT_EQ(Sent(), (Lines{F("55 20 07 43 F0 01 02 06 02"), F("55 20 12 23 F0 01 00"),
                             F("55 20 12 23 F0 01 80"), F("55 20 07 43 F0 01 03 06 03")}));
}

TEST_F(CScrapeTolvaneSetupTest, OkStoresEverySetting) {
    CScrapeTolvaneSetup d(&purgeFrame);
    d.m_duringFreq->setText("9");
    d.m_afterPrint->setChecked(true);
    d.m_timing[7]->setText("1234");
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(param->TolvCleaningDuringPrintingFreq, 9);
    EXPECT_EQ(param->TolvCleaningAfterPrinting, 1);
    EXPECT_EQ(param->TolvFWDownDelay, 1234);
}

}  // namespace

namespace {

// A timing is read whole and must fit both the store and the 16 bits its
// frame carries; a refused one keeps the old value, and neither Apply nor OK
// stores or sends anything.
TEST_F(CScrapeTolvaneSetupTest, FlushTimeIsRefusedUnlessItIsANumberTheFrameCarries) {
    // Text refused as a number out of range is: with the range.
    const std::string range = "“冲洗时间”：请输入一个从 1 到 65535 的整数。";
    // Text that is no number and a number out of range give one and the same message.
    const std::string number = range;
    const struct {
        const char* typed;
        std::string box;
    } cases[] = {{"abc", number}, {"12abc", number}, {"", number},    {"1.5", number},
                 {"70000", range}, {"65536", range}, {"0", range},     {"-5", range}};
    CScrapeTolvaneSetup d(&purgeFrame);
    Sent();
    for (const auto& c : cases) {
        boxes.clear();
        d.m_timing[3]->setText(c.typed);
        d.OnApplyTimings();
        EXPECT_EQ(boxes, Lines{c.box}) << c.typed;
        EXPECT_EQ(Sent(), Lines{}) << c.typed;
        d.OnOK();
        EXPECT_NE(d.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(param->TolvFWFlushTime, 500) << c.typed;
    }
    boxes.clear();
    // Blanks around the number are ignored, and 65535 = FF FF is the largest value two bytes hold.
    d.m_timing[3]->setText(" 65535 ");
    d.OnApplyTimings();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(param->TolvFWFlushTime, 65535);
    const Lines sent = Sent();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[3], F("55 20 60 37 F0 04 FF FF"));
}

}  // namespace

namespace {

// A timing written into the model file by hand beyond the 16 bits of its
// frame: the store keeps it as read, but opening the dialog sends none of the
// timings (none wrapped) and names the timing with its range; once the field
// holds a time the frame carries, Apply sends all eight.
TEST_F(CScrapeTolvaneSetupTest, AStoredTimingBeyondItsFrameIsNeverSentWrapped) {
    std::string model = Slurp(stelmar_test::SourceDir() + "/resources/cfg/KM1024i_8C.ini");
    // The line end is part of the search, so a longer value that merely begins with 1 is not
    // matched.
    const std::string line = "TolvFWFlushTime=1\r\n";
    const std::size_t at = model.find(line);
    ASSERT_NE(at, std::string::npos);
    model.replace(at, line.size(), "TolvFWFlushTime=70000\r\n");
    home.Write("cfg/KM1024i_8C.ini", model);
    // The board's reply reader reaches the store: it stops while the store is
    // made again.
    reader.reset();
    // The store reads the model file when it is made, so it has to be made again to see 70000. The
    // old param pointer is dead after this, and the fixture's earlier settings are gone, so the
    // interface and card number are set anew.
    CGlobalParam::DestroyInstance();
    param = CGlobalParam::GetInstance();
    reader = std::make_unique<ReplyReader>(*pcie);
    param->OutputInterface = "UV_PCIE_V3";
    param->OutputCardNum = 1;
    ASSERT_EQ(param->TolvFWFlushTime, 70000) << "the store's range holds it";
    Sent();
    boxes.clear();

    CScrapeTolvaneSetup d(&purgeFrame);
    // One bad timing holds back all eight. This box names the stored key; Apply below checks the
    // field instead and gives the field's own message.
    EXPECT_EQ(boxes, Lines{"冲洗时间 70000（TolvFWFlushTime）超出范围 1-65535，清洗时间未发送！"});
    EXPECT_EQ(Sent(), Lines{}) << "no timing goes out, the flush time not as 4464 ms";
    EXPECT_EQ(d.m_timing[3]->text(), "70000");

    boxes.clear();
    d.OnApplyTimings();
    EXPECT_EQ(boxes, Lines{"“冲洗时间”：请输入一个从 1 到 65535 的整数。"});
    EXPECT_EQ(Sent(), Lines{});
    d.m_timing[3]->setText("60000");
    boxes.clear();
    d.OnApplyTimings();
    EXPECT_TRUE(boxes.empty());
    const Lines sent = Sent();
    ASSERT_EQ(sent.size(), 8u);
    // 60000 = 0xEA60, low byte first.
    EXPECT_EQ(sent[3], F("55 20 60 37 F0 04 60 EA"));
    EXPECT_EQ(param->TolvFWFlushTime, 60000);
}

}  // namespace
