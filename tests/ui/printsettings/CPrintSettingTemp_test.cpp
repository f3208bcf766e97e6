#include "ui/printsettings/CPrintSettingTemp.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "PageTestSupport.h"
#include "PrintSettingsStandIn.h"
#include "config/StoreLock.h"
#include "device/CKtUSB.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceMessageCode.h"
#include "device/RecordingDevice.h"
#include "LateAnswer.h"
#include "device/UsbTransferCapture.h"
#include "platform/Clock.h"
#include "platform/StringTable.h"
#include "platform/qt/TypedSpinBox.h"
#include "platform/qt/RefusalText.h"

namespace {

using namespace stelmar_test;
using Lines = std::vector<std::string>;

class TempPageTest : public PageTest<CPrintSettingTemp> {
protected:
    ~TempPageTest() override { Close(); }
    // The sheet hands its pages back when it goes: the test ends them.
    void Close() {
        sheet.reset();
        delete page;
        page = nullptr;
    }
    void Reopen() {
        Close();
        Open();
    }
    void SetTarget(int index, int value) {
        const char* names[] = {"targetK", "targetC", "targetM", "targetY", "targetLC", "targetLM", "targetW"};
        Find<QSpinBox>(names[index])->setValue(value);
    }
    // Lets the user interface run until the row shows a text, at most 5 s.
    QString WaitForRow(const char* name) {
        for (int i = 0; i < 500 && Text(name).isEmpty(); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Text(name);
    }
};

// The sample model: 8 colours (6 + 2 white) in 2 groups on the PCIe board,
// head (r, g) on channel 2r + g, targets 45 and 42 for white.
class TempPageBoardTest : public TempPageTest {
protected:
    TempPageBoardTest() { frame.device = board.pcie.get(); }
    // The page and its worker end before the board goes.
    ~TempPageBoardTest() override { Close(); }
    // The stand-in's threads copy the store while the test runs: the test
    // changes it as the program does, under the write lock.
    template <typename Change>
    void Store(Change&& change) {
        const auto write = StoreLock::Write();
        change();
    }
    // The clock at its own pace: each head's answer gets the half second
    // the poll waits for it, which a loaded machine may need.
    BoardStandIn board;
};

TEST_F(TempPageBoardTest, SetSendsOneTargetPerChannelThatIsNotZero) {
    Reopen();
    page->StopPolling();
    board.Sent();
    SetTarget(0, 50);  // K: channels 0 and 1
    SetTarget(1, 0);   // C: channels 2 and 3 are left out
    SetTarget(6, 38);  // W: rows 6 and 7, channels 12-15
    Find<QPushButton>("setTargets")->click();
    const auto F = BoardStandIn::F;
    EXPECT_EQ(board.Sent(), (Lines{
                                F("55 30 03 25 F0 00 32"), F("55 30 03 25 F0 01 32"),
                                F("55 30 03 25 F0 04 2D"), F("55 30 03 25 F0 05 2D"),
                                F("55 30 03 25 F0 06 2D"), F("55 30 03 25 F0 07 2D"),
                                F("55 30 03 25 F0 08 2D"), F("55 30 03 25 F0 09 2D"),
                                F("55 30 03 25 F0 0A 2D"), F("55 30 03 25 F0 0B 2D"),
                                F("55 30 03 25 F0 0C 26"), F("55 30 03 25 F0 0D 26"),
                                F("55 30 03 25 F0 0E 26"), F("55 30 03 25 F0 0F 26"),
                            }));
    EXPECT_EQ(board.model->HeadTemperatureTarget(0, 0x30, 13), 38);
    EXPECT_EQ(param->Temperature[0], 45);  // Set alone writes nothing to the store
}

TEST_F(TempPageBoardTest, ThePollShowsWhatTheBoardReportsHeadByHead) {
    // The board's current temperatures: channel ch reads 20 + ch.
    for (int ch = 0; ch < 16; ++ch)
        board.pcie->SendCommand(CMD_SET_HEAD_TEMPERATURE, ch, 20 + ch, -1, -1, 0);
    board.Sent();
    Reopen();
    EXPECT_TRUE(page->IsPolling());
    EXPECT_EQ(WaitForRow("curW"), "32 , 33 , 34 , 35");
    EXPECT_EQ(Text("curK"), "20 , 21");
    EXPECT_EQ(Text("curLM"), "30 , 31");
    page->StopPolling();
    const Lines sent = board.Sent();
    ASSERT_GE(sent.size(), 16u);
    // One query per head, in row and group order.
    for (int ch = 0; ch < 16; ++ch) {
        char head[40];
        std::snprintf(head, sizeof head, "55 30 04 15 F0 %02X", ch);
        EXPECT_EQ(sent[static_cast<std::size_t>(ch)], BoardStandIn::F(head)) << ch;
    }
}

TEST_F(TempPageBoardTest, OkStoresTheTargetsAndEndsThePoll) {
    Store([&] { param->Temperature = {1, 2, 3, 4, 5, 6, 7, 99}; });
    Reopen();
    SetTarget(2, 61);
    SetTarget(6, 80);
    EXPECT_TRUE(page->IsModified());
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_FALSE(page->IsPolling());
    EXPECT_EQ(param->Temperature, (std::vector<int>{1, 2, 61, 4, 5, 6, 80, 99}));
    // This board wants the targets on OK too.
    const Lines sent = board.Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), BoardStandIn::F("55 30 03 25 F0 04 3D")), sent.end());
}

TEST_F(TempPageBoardTest, AShortListShowsZerosAndIsStoredWhole) {
    Store([&] { param->Temperature = {40, 41}; });
    Reopen();
    EXPECT_EQ(Find<QSpinBox>("targetC")->value(), 41);
    EXPECT_EQ(Find<QSpinBox>("targetM")->value(), 0);
    sheet->PressCancel();
    EXPECT_FALSE(page->IsPolling());
    EXPECT_EQ(param->Temperature, (std::vector<int>{40, 41}));  // Cancel stores nothing
    Reopen();
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->Temperature, (std::vector<int>{40, 41})) << "OK on the page as it was stores nothing";
    Reopen();
    Find<QSpinBox>("targetK")->setValue(45);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(param->Temperature, (std::vector<int>{45, 41, 0, 0, 0, 0, 0}));
}

TEST_F(TempPageBoardTest, WithoutTemperatureControlEverythingIsOff) {
    Store([&] {
        param->IfTempCtrl = 0;
        param->UVLampCtrl = 0;
    });
    Reopen();
    EXPECT_FALSE(Find<QSpinBox>("targetK")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("setTargets")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("curK")->isEnabled());
    Store([&] { param->HeadManufacturer = "Polaris512"; });
    page->StopPolling();
    page->RefreshLayout();
    EXPECT_TRUE(Find<QSpinBox>("targetK")->isEnabled());
}

TEST_F(TempPageBoardTest, RowLabelsAndTheModelTable) {
    Reopen();
    page->StopPolling();
    EXPECT_EQ(Find<QLabel>("curKLabel")->text(), "K0 - K1");
    EXPECT_EQ(Find<QLabel>("curWLabel")->text(), "W0 - W3");
    EXPECT_TRUE(Find<QSpinBox>("targetLC")->isEnabled());  // 8 colours, 2 white: all on
    Store([&] {
        param->ColorNo = 6;
        param->WhiteColorNo = 1;
        param->GroupNo = 1;
    });
    page->RefreshLayout();
    page->StopPolling();
    EXPECT_EQ(Find<QLabel>("curKLabel")->text(), "K0");
    EXPECT_EQ(Find<QLabel>("curWLabel")->text(), "W0");
    EXPECT_FALSE(Find<QSpinBox>("targetLC")->isEnabled());
    EXPECT_TRUE(Find<QSpinBox>("targetW")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("curLM")->isEnabled());
}

TEST_F(TempPageBoardTest, APrinterSwitchReplacesTheWorker) {
    Reopen();
    EXPECT_TRUE(page->IsPolling());
    page->OnPrinterChanging();
    EXPECT_FALSE(page->IsPolling());
    param->ClearLists();
    param->LoadParam();
    page->OnPrinterChanged();
    EXPECT_TRUE(page->IsPolling());
}

// The older USB board: one table of 32 bytes, per-colour commands for
// Polaris heads, and the 2-s query behind the operation gate.
class TempPageUsbTest : public TempPageTest {
protected:
    void SetUp() override {
        param->OutputInterface = "UV_USB";
        param->PrintVer = 2;
        param->UVLampCtrl = 0;
        usb = std::make_unique<CKtUSB>();
        capture = std::make_unique<UsbTransferCapture>(*usb, true);
        frame.device = usb.get();
    }
    void TearDown() override {
        Close();
        capture.reset();
        usb.reset();
    }
    Lines Sent() {
        Lines lines;
        for (const auto& bytes : capture->Frames()) lines.push_back(ToHex(bytes, bytes.size()));
        capture->Clear();
        return lines;
    }
    std::unique_ptr<CKtUSB> usb;
    std::unique_ptr<UsbTransferCapture> capture;
};

TEST_F(TempPageUsbTest, TheTableGoesOutWholeAndOkSendsItToo) {
    param->ColorNo = 4;
    param->GroupNo = 1;
    param->WhiteColorNo = 0;
    param->HeadArrayOrder = {"0,0", "1,0", "2,0", "3,0"};
    param->JetTemp = {3, 0, 31, 1};
    param->Temperature = {30, 31, 32, 33, 0, 0, 0};
    Reopen();
    EXPECT_TRUE(page->IsTimerRunning());
    EXPECT_FALSE(page->IsPolling());
    Sent();
    Find<QPushButton>("setTargets")->click();
    const std::string table =
        "A8 1F 21 00 1E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 20";
    EXPECT_EQ(Sent(), Lines{table});
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(Sent(), Lines{}) << "OK on the page as it was sends nothing";
    EXPECT_FALSE(page->IsTimerRunning());
    // A changed target goes out with OK (PrintVer below 3): K is channel 3.
    Reopen();
    Sent();
    Find<QSpinBox>("targetK")->setValue(35);
    ASSERT_TRUE(sheet->PressOK());
    EXPECT_EQ(Sent(), Lines{"A8 1F 21 00 23 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                            "00 00 00 00 00 20"});
}

TEST_F(TempPageUsbTest, PolarisHeadsGetOneCommandPerColour) {
    param->HeadManufacturer = "Polaris512";
    param->UsbChannelsMode = 0;
    param->ColorNo = 4;
    param->Temperature = {30, 31, 32, 33, 34, 35, 36};
    Reopen();
    Sent();
    Find<QPushButton>("setTargets")->click();
    EXPECT_EQ(Sent(), (Lines{"A8 1E", "A9 1F", "AA 20", "AB 21"}));
    param->ColorNo = 6;
    page->RefreshLayout();
    Find<QPushButton>("setTargets")->click();
    EXPECT_EQ(Sent(), (Lines{"A8 1E", "A9 1F", "AA 20", "AB 21", "AC 22", "AD 23"}));
}

TEST_F(TempPageUsbTest, TheTimerAsksOnlyThroughTheGate) {
    platform::ScopedClockScale fast(50);
    Reopen();
    Sent();
    frame.operations.clear();
    page->OnTempQueryTimer();
    EXPECT_EQ(Sent(), Lines{"E0"});
    EXPECT_EQ(frame.operations, std::vector<int>{12});
    frame.allow = false;
    page->OnTempQueryTimer();
    EXPECT_TRUE(Sent().empty());
}

// The temperatures the timer shows are its query's own answer's: a late
// answer to another query (the inputs') comes first, while the reply block
// still holds the temperatures of no answer (0); the query's answer, every
// head at 40, after it.
class LateTemperatureBoard : public RecordingDevice {
public:
    int SendCommand(int code, int p1, int p2, int p3, int p4, int p5) override {
        RecordingDevice::SendCommand(code, p1, p2, p3, p4, p5);
        if (code == CMD_QUERY_TEMPERATURES)
            answers.Answer(MSG_INPUTS, MSG_HEAD_TEMP, [] {
                for (int32_t& t : g_deviceReply.headTemp) t = 40;
            });
        return 16;
    }
    stelmar_test::LateAnswers answers;
};

TEST_F(TempPageUsbTest, TheTimerShowsItsOwnAnswerNotALateOneBeforeIt) {
    platform::ScopedClockScale fast(50);
    param->ColorNo = 4;
    param->GroupNo = 1;
    param->WhiteColorNo = 0;
    param->HeadArrayOrder = {"0,0", "1,0", "2,0", "3,0"};
    param->JetTemp = {3, 0, 31, 1};
    LateTemperatureBoard late;
    frame.device = &late;
    Reopen();
    for (int32_t& t : g_deviceReply.headTemp) t = 0;
    page->OnTempQueryTimer();
    late.answers.Join();
    EXPECT_EQ(Describe(late.calls), Lines{"3046 -1 -1 -1 -1 0"});
    EXPECT_TRUE(Text("curK").contains(QStringLiteral("40"))) << Text("curK").toStdString();
    Close();
}

TEST_F(TempPageUsbTest, TheGateRefusedAtOpeningStartsNoTimer) {
    frame.allow = false;
    Reopen();
    EXPECT_FALSE(page->IsTimerRunning());
}

}  // namespace

namespace {

// A target typed key by key beyond the store's 0..80 shows as typed; Set and
// OK refuse it with the range, and nothing reaches the board or the store.
TEST_F(TempPageBoardTest, ATargetTypedBeyondItsRangeIsRefusedWithTheRange) {
    RecordedBoxes boxes;
    Store([&] { param->Temperature = {45, 45, 45, 45, 45, 45, 42}; });
    Reopen();
    page->StopPolling();
    board.Sent();
    auto* target = Find<QSpinBox>("targetK");
    const std::string range = stelmar_test::Refusal(target, "0", "80");
    for (const char* typed : {"200", "99", "-5", ""}) {
        SCOPED_TRACE(typed);
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, typed);
        EXPECT_EQ(target->text(), typed);
        boxes.texts.clear();
        Find<QPushButton>("setTargets")->click();
        EXPECT_EQ(boxes.texts, Lines{range});
        EXPECT_EQ(board.Sent(), Lines{});
        boxes.texts.clear();
        EXPECT_FALSE(sheet->PressOK());
        EXPECT_EQ(boxes.texts, Lines{range});
        EXPECT_EQ(board.Sent(), Lines{});
        EXPECT_EQ(param->Temperature[0], 45);
    }
    // Typed within the range it goes out as typed: K is channels 0 and 1.
    target->selectAll();
    QTest::keyClicks(target, "80");
    Find<QPushButton>("setTargets")->click();
    const Lines sent = board.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], BoardStandIn::F("55 30 03 25 F0 00 50"));
}

}  // namespace
