#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "HeadwaveFixture.h"
#include "StandInBoard.h"
#include "device/RecordingDevice.h"
#include "device/DeviceMessageCode.h"
#include "device/ReplyWait.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/qt/QtTestApp.h"
#include "ui/headwave/CRicohWaveSettingDlg.h"
#include "ui/headwave/RicohWaveCsv.h"
#include "platform/qt/RefusalText.h"

using namespace headwave;

namespace {

// A board that answers a waveform command with the head and sub-channel it
// names in its own reply fields.
class AnsweringWaveDevice : public RecordingDevice {
public:
    // The reply carries these values whatever the command asked for, so a test can make the two
    // disagree.
    int head = 0;
    int sub = 0;
    int status = 0;
    // Posts the reply before it returns, so the answer comes during the send itself. Code 384 is
    // answered as a set, any other code as a query.
    int SendWaveCommand(int code, const uint8_t*, int s1, int s2) override {
        calls.push_back({code, {s1, s2}, false});
        g_deviceReply.waveReplySel1 = static_cast<uint8_t>(head);
        g_deviceReply.waveReplySel2 = static_cast<uint8_t>(sub);
        g_deviceReply.waveReplyStatus = static_cast<uint8_t>(status);
        ReplyWait::Post(code == 384 ? MSG_WAVE_SET : MSG_WAVE_QUERY, g_deviceReply);
        return 16;
    }
};

class RicohWaveDialogTest : public HeadwaveTest {
protected:
    RicohWaveDialogTest() {
        // The handler writes into this fixture, so the destructor must put the previous one back
        // before the fixture is gone.
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
    }
    ~RicohWaveDialogTest() override { platform::SetMessageBoxHandler(previous); }

    // Waveform 1: 10 V for 2.35 us, then 12.5 V over 1 us; NM0 set.
    static void TypeFirstWaveform(CRicohWaveSettingDlg& d) {
        // The values are chosen for the packet's tenths: 2.35 us does not fit and loses its last
        // digit, while 12.5 V fits exactly.
        d.TimeEdit(0)->setText("2.35");
        d.VoltageEdit(0)->setText("10");
        d.TimeEdit(1)->setText("1");
        d.VoltageEdit(1)->setText("12.5");
        d.NmCheck(0)->setChecked(true);
    }

    FakeDialogFrame frame;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previous;
};

TEST_F(RicohWaveDialogTest, OpensWithItsDefaults) {
    CRicohWaveSettingDlg d(nullptr, &frame);
    EXPECT_EQ(d.WaveSelector()->count(), 8);
    EXPECT_EQ(d.WaveSelector()->currentIndex(), 0);
    EXPECT_EQ(d.PlatformEdit()->text(), "17.0");
    EXPECT_EQ(d.HeadEdit()->text(), "0");
    EXPECT_EQ(d.GreySelector()->currentText(), "2");
    EXPECT_TRUE(d.FormalRadio()->isChecked());
    EXPECT_EQ(d.TimeEdit(0)->text(), "0.00");
}

TEST_F(RicohWaveDialogTest, SwitchingWaveformsKeepsWhatWasTyped) {
    CRicohWaveSettingDlg d(nullptr, &frame);
    TypeFirstWaveform(d);
    // Changing the selector stores the edits under the waveform being left and then fills them
    // from the new one, which is still all zero.
    d.WaveSelector()->setCurrentIndex(5);
    EXPECT_EQ(d.CurrentWave(), 5);
    EXPECT_EQ(d.TimeEdit(0)->text(), "0.00");
    EXPECT_FALSE(d.NmCheck(0)->isChecked());
    d.TimeEdit(3)->setText("4.5");
    d.WaveSelector()->setCurrentIndex(0);
    // Typed as "1", it comes back as "1.00", because the text is written anew from the number in
    // the table.
    EXPECT_EQ(d.TimeEdit(1)->text(), "1.00");
    EXPECT_EQ(d.VoltageEdit(1)->text(), "12.50");
    EXPECT_TRUE(d.NmCheck(0)->isChecked());
    // The table is flat with eight points to a waveform, so point 4 of waveform 6 is entry 5 * 8 +
    // 3 = 43. It got there when the selector moved back to 0.
    EXPECT_DOUBLE_EQ(d.Table().Time[5 * 8 + 3], 4.5);
    EXPECT_EQ(d.Table().NM[0], 1);
}

class RicohWaveStandInTest : public RicohWaveDialogTest {
protected:
    StandInBoard standIn;
};

TEST_F(RicohWaveStandInTest, ATableSentToTheBoardComesBackByQuery) {
    frame.device = standIn.board.get();
    {
        // This dialog ends with its block, so the one that queries below starts from its defaults
        // and can only show what the board returned.
        CRicohWaveSettingDlg d(nullptr, &frame);
        TypeFirstWaveform(d);
        d.HeadEdit()->setText("1");
        d.SubEdit()->setText("2");
        d.StartEdit()->setText("0.15");
        d.GreySelector()->setCurrentIndex(0);
        d.SendRicohWave();
        EXPECT_EQ(boxes, std::vector<std::string>{"波形设置成功！"});
    }
    const auto stored = standIn.model->StoredWave(1, 2);
    ASSERT_TRUE(stored.has_value());
    const auto& w = *stored;
    // The 170 is the platform voltage 17.0 in tenths. The last value is the start time: 0.15 gives
    // 1.5 tenths and is cut to 1, which is why the query later shows "0.1".
    EXPECT_EQ((std::vector<int>{w[0], w[1], w[2], w[3], w[5]}), (std::vector<int>{1, 0, 1, 170, 1}));
    // Each point takes four bytes from byte 7 on: its number from 0, the voltage it starts from,
    // its own voltage and its time, the last three in tenths. The first point starts from its own
    // voltage, 100, and 2.35 us is cut to 23.
    EXPECT_EQ((std::vector<int>{w[7], w[8], w[9], w[10]}), (std::vector<int>{0, 100, 100, 23}));
    // The second point starts from the 100 of the point before it and goes to 125 in 10 tenths,
    // that is 1 us.
    EXPECT_EQ((std::vector<int>{w[11], w[12], w[13], w[14]}), (std::vector<int>{1, 100, 125, 10}));
    // The NM flags follow the points: 7 + 8 waveforms * 8 points * 4 bytes = 263, which is NM0 of
    // waveform 1.
    EXPECT_EQ(w[263], 1);

    boxes.clear();
    CRicohWaveSettingDlg d(nullptr, &frame);
    d.HeadEdit()->setText("1");
    d.SubEdit()->setText("2");
    d.QueryRicohWave();
    EXPECT_EQ(boxes, std::vector<std::string>{"波形查询成功！"});
    // The byte held 23, so the second decimal typed is lost on the way.
    EXPECT_EQ(d.TimeEdit(0)->text(), "2.30");
    EXPECT_EQ(d.VoltageEdit(1)->text(), "12.50");
    EXPECT_TRUE(d.NmCheck(0)->isChecked());
    EXPECT_EQ(d.PlatformEdit()->text(), "17.0");
    EXPECT_EQ(d.StartEdit()->text(), "0.1");
    EXPECT_EQ(d.GreySelector()->currentIndex(), 0);
}

TEST_F(RicohWaveDialogTest, AnswersForAnotherHeadOrWithAStatusAreReported) {
    AnsweringWaveDevice device;
    frame.device = &device;
    CRicohWaveSettingDlg d(nullptr, &frame);
    d.HeadEdit()->setText("3");
    d.SubEdit()->setText("1");
    // Head 2 answers for head 3 while the sub-channel matches, so only the head can be what is
    // reported.
    device.head = 2;
    device.sub = 1;
    d.SendRicohWave();
    device.head = 3;
    device.sub = 0;
    d.SendRicohWave();
    device.sub = 1;
    device.status = 0x1F;
    d.SendRicohWave();
    d.TimeEdit(0)->setText("5");
    // The status is still 0x1F here, yet the expected message is the one for the head: the head is
    // compared before the status is looked at.
    device.head = 4;
    d.QueryRicohWave();
    const std::vector<std::string> expected = {"喷头索引错误！", "子通道索引错误！",
                                               "波形设置错误 -- 0x1F", "喷头索引错误！"};
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(d.TimeEdit(0)->text(), "5");  // a refused answer changes nothing
}

TEST_F(RicohWaveDialogTest, NoAnswerIsATimeOutAndAVoltageAboveTheByteIsNotSent) {
    // Speeds up the program's clock so that the two waits for an answer run out quickly.
    platform::ScopedClockScale fast{100};
    RecordingDevice silent;
    frame.device = &silent;
    CRicohWaveSettingDlg d(nullptr, &frame);
    d.SendRicohWave();
    d.QueryRicohWave();
    EXPECT_EQ(boxes, (std::vector<std::string>{"波形设置超时！", "波形查询超时！"}));

    boxes.clear();
    silent.calls.clear();
    // 25.6 V would be 256 tenths, one more than a byte holds.
    d.VoltageEdit(2)->setText("25.6");
    // This device would answer, so a packet that did go out would show both as a recorded call and
    // as a different message.
    AnsweringWaveDevice device;
    frame.device = &device;
    d.SendRicohWave();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], stelmar_test::Refusal(d.VoltageEdit(2), "0", "25.5"));
    EXPECT_TRUE(device.calls.empty());
    // A table read from a file is checked as a whole before it is sent.
    boxes.clear();
    // The edits must be valid again, or their own refusal would come before the check of the
    // table.
    d.VoltageEdit(2)->setText("0");
    // Waveform 6, point 3 is not on the page, which shows waveform 1, so only the check of the
    // whole table can find it. The message counts both from 1.
    d.Table().Voltage[5 * 8 + 2] = 25.6;
    d.SendRicohWave();
    EXPECT_EQ(boxes, std::vector<std::string>{"波形 6 点 3：电压 25.60V 超出范围 0-25.5V！"});
    EXPECT_TRUE(device.calls.empty());
}

// A point time or start time the packet's byte cannot carry (25.5 us at
// most) goes nowhere: the stand-in keeps no wave and the message says why.
TEST_F(RicohWaveStandInTest, ATimeBeyondThePacketsByteIsNotSent) {
    frame.device = standIn.board.get();
    // The point's time is named by its row and its column.
    const struct {
        bool start;
        const char* typed;
        const char* box;
    } cases[] = {{false, "30", "“2 时间(us)”：请输入一个从 0 到 25.5 的数字。"},
                 {false, "25.6", "“2 时间(us)”：请输入一个从 0 到 25.5 的数字。"},
                 {true, "25.6", "“启动时间”：请输入一个从 0 到 25.5 的数字。"}};
    for (const auto& c : cases) {
        boxes.clear();
        CRicohWaveSettingDlg d(nullptr, &frame);
        TypeFirstWaveform(d);
        d.HeadEdit()->setText("1");
        d.SubEdit()->setText("2");
        (c.start ? d.StartEdit() : d.TimeEdit(1))->setText(c.typed);
        d.SendRicohWave();
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.typed;
        EXPECT_FALSE(standIn.model->StoredWave(1, 2).has_value()) << c.typed;
    }
    boxes.clear();
    CRicohWaveSettingDlg d(nullptr, &frame);
    TypeFirstWaveform(d);
    d.HeadEdit()->setText("1");
    d.SubEdit()->setText("2");
    // 25.5 us is the largest time allowed. It becomes 255 in byte 14, the time of the second
    // point: 7 + 4 + 3.
    d.TimeEdit(1)->setText("25.5");
    d.SendRicohWave();
    EXPECT_EQ(boxes, std::vector<std::string>{"波形设置成功！"});
    const auto stored = standIn.model->StoredWave(1, 2);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)[14], 255);
}

TEST_F(RicohWaveDialogTest, CsvExportAndImportGiveBackTheTable) {
    CRicohWaveSettingDlg d(nullptr, &frame);
    TypeFirstWaveform(d);
    d.Table().NM[6] = 1;  // NM6 of waveform 1, not on a check box
    const std::string path = home.PathOf("wave.csv");
    d.SaveWaveCsv(path);
    EXPECT_EQ(boxes, std::vector<std::string>{"保存文件成功"});

    CRicohWaveSettingDlg other(nullptr, &frame);
    // The extension is compared with its case, so this file is passed over and its 7 never reaches
    // the edit.
    other.LoadWaveCsv(home.Write("WAVE.CSV", "T1\r\n7\r\n"));
    EXPECT_EQ(other.TimeEdit(0)->text(), "0.00");  // not a ".csv" name
    other.LoadWaveCsv(path);
    EXPECT_EQ(other.TimeEdit(0)->text(), "2.35");
    EXPECT_EQ(other.VoltageEdit(1)->text(), "12.50");
    EXPECT_EQ(other.Table().NM[6], 0);  // storing the edits clears NM4 to NM7 first
    EXPECT_TRUE(other.NmCheck(0)->isChecked());

    boxes.clear();
    // The folder does not exist, so the file cannot be opened for writing and the failure has to
    // be told.
    d.SaveWaveCsv(home.PathOf("no/such/folder/wave.csv"));
    EXPECT_EQ(boxes, std::vector<std::string>{"保存文件失败"});
}

TEST_F(RicohWaveDialogTest, CtrlKeysRunTheFramesPrintCommands) {
    CRicohWaveSettingDlg d(nullptr, &frame);
    d.show();
    d.activateWindow();
    // Key events and focus depend on an active window, so the test goes no further without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QLineEdit* edit = d.TimeEdit(0);
    edit->setFocus();
    // A click with the modifier presses and releases Ctrl around the key.
    QTest::keyClick(edit, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_L);  // Ctrl was let go
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    std::vector<std::string> commands;
    // The frame also records each key passed on to it as "down" or "up". Only the print commands
    // count here, and the plain L must add none between the two.
    for (const std::string& c : frame.calls)
        if (c.rfind("down", 0) != 0 && c.rfind("up", 0) != 0) commands.push_back(c);
    EXPECT_EQ(commands, (std::vector<std::string>{"print", "return"}));
}

}  // namespace

namespace {

// Every field goes into one byte of the frame or the packet: a head or
// sub-channel beyond 0..255, a voltage or time that is no number or beyond
// 25.5, is refused with its range before anything is sent, and the board
// keeps no wave.
TEST_F(RicohWaveStandInTest, AFieldItsByteCannotCarryIsRefusedBeforeAnythingIsSent) {
    frame.device = standIn.board.get();
    using Edit = QLineEdit* (*)(CRicohWaveSettingDlg&);
    // The edit is a plain function pointer, which the captureless lambdas convert to, so that the
    // loop can compare it to tell the fields apart. The lower limit is 0 in each case, so only the
    // upper one is listed.
    struct Case {
        Edit edit;
        const char* typed;
        const char* high;
    };
    const Edit head = [](CRicohWaveSettingDlg& d) { return d.HeadEdit(); };
    const Edit sub = [](CRicohWaveSettingDlg& d) { return d.SubEdit(); };
    const Edit platformVolts = [](CRicohWaveSettingDlg& d) { return d.PlatformEdit(); };
    const Edit start = [](CRicohWaveSettingDlg& d) { return d.StartEdit(); };
    const Edit time = [](CRicohWaveSettingDlg& d) { return d.TimeEdit(1); };
    const Edit volts = [](CRicohWaveSettingDlg& d) { return d.VoltageEdit(0); };
    const Case cases[] = {{head, "259", "255"},
                          {sub, "260", "255"},
                          {head, "-251", "255"},
                          {head, "abc", "255"},
                          {platformVolts, "abc", "25.5"},
                          {platformVolts, "", "25.5"},
                          {platformVolts, "25.6", "25.5"},
                          {start, "abc", "25.5"},
                          {time, "abc", "25.5"},
                          {volts, "", "25.5"},
                          {volts, "-1", "25.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CRicohWaveSettingDlg d(nullptr, &frame);
        TypeFirstWaveform(d);
        d.HeadEdit()->setText("1");
        d.SubEdit()->setText("2");
        c.edit(d)->setText(c.typed);
        // Drops the frames of the case before, so that an empty list means this send put nothing
        // out.
        standIn.sim->ClearFrames();
        boxes.clear();
        d.SendRicohWave();
        const std::string range = stelmar_test::Refusal(c.edit(d), "0", c.high);
        EXPECT_EQ(boxes, std::vector<std::string>{range});
        EXPECT_TRUE(standIn.sim->Frames(0).empty());
        EXPECT_EQ(c.edit(d)->text(), c.typed) << "what was typed stays for the operator to mend";
        boxes.clear();
        d.QueryRicohWave();
        // These four fields are also checked by a query. For the time and voltage of a point the
        // test asks nothing of the query.
        if (c.edit == head || c.edit == sub || c.edit == platformVolts || c.edit == start) {
            EXPECT_EQ(boxes, std::vector<std::string>{range}) << "the query reads them too";
            EXPECT_TRUE(standIn.sim->Frames(0).empty());
        }
    }
    // Cut to a byte, 259 would be head 3, -251 head 5 and 260 sub-channel 4. These are the places
    // where a wrapped value would have left a wave.
    for (int h : {1, 3, 5})
        for (int s : {2, 4}) EXPECT_FALSE(standIn.model->StoredWave(h, s).has_value()) << h << s;
}

}  // namespace
