/*
 * Tests the dialog that drives a Xaar print head, from the text helpers behind its fields to the
 * bytes that leave for the board. A dialog gets its device through the frame, so a test sets the
 * frame's device before it opens the dialog, or leaves it out where nothing is sent. Some tests
 * run against a simulated board and compare the frames sent with the head state the model then
 * holds. Others use small recording devices that leave reads unanswered or refuse commands.
 * Message boxes are caught as text, so refusals and time-outs can be compared like any other
 * result.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "HeadwaveFixture.h"
#include "StandInBoard.h"
#include "device/DeviceProgressTarget.h"
#include "device/FrameHex.h"
#include "device/RecordingDevice.h"
#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtTestApp.h"
#include "ui/headwave/CXaar382CommandDlg.h"
#include "ui/headwave/XaarAnswerFields.h"

using namespace headwave;

namespace {

TEST(XaarValuesTest, ChannelVtrimAndAnswerTexts) {
    EXPECT_EQ(XaarChannelText(10), "A");
    EXPECT_EQ(XaarChannelText(15), "F");
    // The trim travels as a two's-complement byte in upper-case hexadecimal: -128 is 0x80 and -1
    // is 0xFF.
    EXPECT_EQ(XaarVtrimValue(-128), "80");
    EXPECT_EQ(XaarVtrimValue(-1), "FF");
    EXPECT_EQ(XaarVtrimValue(0), "00");
    EXPECT_EQ(XaarVtrimValue(127), "7F");
    EXPECT_EQ(XaarTwoDigits(3), "03");
    char answer[33] = "0001230300000080001000XX00000000";
    EXPECT_EQ(XaarVtrimText(answer), "80  -128");
    // Characters 14 and 15 of the answer hold the trim. The text shows them in the case they came
    // in, then their signed value, so "7f" stays lower case and reads 127.
    std::memcpy(answer + 14, "7f", 2);
    EXPECT_EQ(XaarVtrimText(answer), "7f  127");
    // The two digits after "000E" decide: "01" is a single bank, "00" a dual one.
    EXPECT_FALSE(XaarDualBank("000E01"));
    EXPECT_TRUE(XaarDualBank("000E00"));
    // The compiler joins the two literals. The field is the six characters from offset 4, after
    // "0003".
    EXPECT_EQ(XaarFieldText("0003382061021" "01F", XaarIdentityFields()[1]), "382061");
}

class XaarConsoleTest : public HeadwaveTest {
protected:
    XaarConsoleTest() {
        // The handler captures this fixture and answers OK at once, so no test waits for an
        // operator. It must be taken out again before boxes is destroyed, which the destructor
        // does.
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return platform::IDOK;
            });
    }
    ~XaarConsoleTest() override { platform::SetMessageBoxHandler(previous); }

    std::string FieldText(CXaar382CommandDlg& d, int id) { return d.Field(id)->text().toStdString(); }

    FakeDialogFrame frame;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previous;
};

class XaarStandInTest : public XaarConsoleTest {
protected:
    // The head's byte strings as hexadecimal text.
    std::vector<std::string> Strings() const {
        std::vector<std::string> out;
        for (const auto& s : standIn.sim->ByteStrings(0)) out.push_back(ToHex(s, s.size()));
        return out;
    }
    StandInBoard standIn;
};

TEST_F(XaarStandInTest, CommandsGoOutAsTheHeadsFramesAndItsAnswersAreShown) {
    frame.device = standIn.board.get();
    CXaar382CommandDlg d(nullptr, &frame);
    d.VtrimEdit()->setText("-128");
    d.SetXaarVtrim();
    d.WaveSelector()->setCurrentIndex(2);
    d.SelectXaarWaveform();
    d.BankSelector()->setCurrentIndex(1);
    d.SetXaarBankMode();
    d.ResetXaarHead();
    d.VtrimEdit()->setText("0");
    d.SetXaarVtrim();
    d.VtrimEdit()->setText("-1");
    d.SetXaarVtrim();
    // The third byte counts what follows it, the closing 0D included: 0x0D is 13 bytes. These are
    // ASCII, so 38 32 38 30 reads as command "82" with trim "80".
    const std::vector<std::string> expected = {
        "EE 01 0D 30 30 46 46 38 32 38 30 30 30 30 30 0D",  // Vtrim "80"
        "EE 01 09 30 30 46 46 30 30 30 32 0D",              // waveform "02"
        "EE 01 09 30 30 46 46 38 45 30 31 0D",              // bank mode "01"
        "EE 01 07 30 30 46 46 38 38 0D",                    // reset
        "EE 01 0D 30 30 46 46 38 32 30 30 30 30 30 30 0D",  // Vtrim "00"
        "EE 01 0D 30 30 46 46 38 32 46 46 30 30 30 30 0D",  // Vtrim "FF"
    };
    EXPECT_EQ(Strings(), expected);
    const auto head = standIn.model->Xaar();
    // Three trims were sent, -128, 0 and -1; the model holds the last.
    EXPECT_EQ(head.vtrim, -1);
    EXPECT_EQ(head.waveform, 2);
    EXPECT_EQ(head.bankMode, 1);
    EXPECT_EQ(head.resets, 1);

    // Without this the six command frames would stand before the three reads.
    standIn.sim->ClearFrames();
    d.QueryXaarHeadInfo();
    EXPECT_EQ(Strings(), (std::vector<std::string>{"EE 01 07 30 30 46 46 30 33 0D",
                                                   "EE 01 07 30 30 46 46 30 31 0D",
                                                   "EE 01 07 30 30 46 46 30 45 0D"}));
    EXPECT_EQ(FieldText(d, 1236), "00");
    EXPECT_EQ(FieldText(d, 1237), "382061");
    EXPECT_EQ(FieldText(d, 1238), "0210");
    EXPECT_EQ(FieldText(d, 1243), "0A04");
    EXPECT_EQ(FieldText(d, 1221), "23");
    // The status read brings back the trim set above, so this checks the way out and the way back
    // together.
    EXPECT_EQ(FieldText(d, 1224), "FF  -1");
    EXPECT_EQ(FieldText(d, 838), "单Bank");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(XaarStandInTest, TheHeadChannelIsOneHexDigitAndItsStatusIsShown) {
    frame.device = standIn.board.get();
    CXaar382CommandDlg d(nullptr, &frame);
    d.ChannelEdit()->setText("16");  // the spin goes to 127
    d.SetXaarHeadChannel();
    // 16 would need two hexadecimal digits; it is refused before a frame is built.
    EXPECT_TRUE(Strings().empty());
    d.ChannelEdit()->setText("10");
    d.SetXaarHeadChannel();
    // Channel 10 goes out as the character "A", which is 0x41.
    EXPECT_EQ(Strings(), std::vector<std::string>{"EE 03 41"});
    // The first box is the refusal of 16, the second the status answered for channel 10.
    EXPECT_EQ(boxes, (std::vector<std::string>{"“喷头通道”：请输入一个从 0 到 15 的整数。", "6"}));
    EXPECT_EQ(standIn.model->Xaar().channel, 10);
    d.VtrimEdit()->setText("128");
    d.SetXaarVtrim();
    EXPECT_EQ(boxes.back(), "“Vtrim调节”：请输入一个从 -128 到 127 的整数。");
    // The one string is still the channel frame: 128 is one above the signed byte's range, so no
    // trim went out.
    EXPECT_EQ(Strings().size(), 1u);
}

TEST_F(XaarStandInTest, AWaveformFileGoesWholeInPacketsAndTheBoardKeepsReadingFrames) {
    frame.device = standIn.board.get();
    CXaar382CommandDlg d(nullptr, &frame);
    std::string bytes;
    // The first byte is zero and later ones pass 127, wrapping after 255 (86 * 3 = 258 becomes 2).
    // A sender that took the content for text would lose data here.
    for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i * 3);
    d.PathEdit()->setText(QString::fromStdString(home.Write("wave.bin", bytes)));
    d.TransferXaarWaveFile();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(d.Progress()->isHidden());
    EXPECT_EQ(d.Progress()->value(), 100);
    const auto head = standIn.model->Xaar();
    EXPECT_EQ(head.wavePackets, 4);
    EXPECT_EQ(std::string(head.waveFile.begin(), head.waveFile.end()), bytes);
    // The packets' odd lengths leave the board's framing whole: a query
    // after them is still understood.
    d.QueryXaarHeadInfo();
    EXPECT_EQ(FieldText(d, 1237), "382061");

    d.PathEdit()->setText("");
    d.TransferXaarWaveFile();
    EXPECT_EQ(boxes, std::vector<std::string>{"打开文件错误：！"});
}

// A download sent from a thread of its own: every step reaches the bar on
// the window's thread, in order, the last capped at 100.
TEST_F(XaarConsoleTest, ProgressFromTheSendersThreadReachesTheBarInOrder) {
    // No device is set: the test calls the message entry itself, in a device's place.
    CXaar382CommandDlg d(nullptr, &frame);
    std::vector<int> shown;
    QObject::connect(d.Progress(), &QProgressBar::valueChanged, [&shown](int v) { shown.push_back(v); });
    // The sender lives on while the bar shows its steps, as a download's
    // thread does: its end tells nothing of what the window's thread read.
    platform::Event seen;
    std::thread sender([&d, &seen] {
        // 120 is above the bar's range and must arrive as 100, which is also the value the wait
        // below looks for.
        for (uintptr_t percent : {25u, 50u, 120u}) d.OnDeviceMessage(kMsgTransferProgress, percent, 0);
        d.OnDeviceMessage(kMsgTransferProgress + 1, 70, 0);  // not progress: ignored
        seen.Wait();
    });
    const bool reached = stelmar_test::ProcessEventsUntil([&] { return d.Progress()->value() == 100; });
    // Set whether or not the bar got to 100, so a failed wait cannot leave join hanging.
    seen.Set();
    sender.join();
    EXPECT_TRUE(reached);
    // The ignored message is sent after 120 and could still be queued when the bar shows 100.
    // Draining first means a wrongly accepted 70 would show up in the list.
    stelmar_test::DrainUiQueue();
    EXPECT_EQ(shown, (std::vector<int>{25, 50, 100}));
}

// Answers only the status and bank mode reads.
class PartlyAnsweringDevice : public RecordingDevice {
public:
    // The return value and the answer are separate: 10 means something was sent, even for 3202,
    // which gets no answer and has to time out. 3207, the file transfer, returns 0 and so fails at
    // the send.
    int SendXaarHeadCommand(int code, const uint8_t*, int length, DeviceProgressTarget*) override {
        calls.push_back({code, {length}, false});
        if (code == 3201) {
            std::memcpy(g_deviceReply.xaarAnswer, "0001450100000080001000XX00000000", 32);
            // The reply is posted before the event is set, so whoever wakes on the event finds it.
            ReplyWait::Post(MSG_XAAR_REPLY, g_deviceReply);
            g_evtXaarReply.Set();
        } else if (code == 3205) {
            std::memcpy(g_deviceReply.xaarAnswer, "000E0000000000000000000000000000", 32);
            ReplyWait::Post(MSG_XAAR_REPLY, g_deviceReply);
            g_evtXaarReply.Set();
        }
        return code == 3207 ? 0 : 10;
    }
};

// A read the head does not answer blanks its fields (what they showed was
// another moment's) and is said once the query ends; the others still run.
TEST_F(XaarConsoleTest, AReadWithoutAnswerBlanksItsFieldsSaysSoAndTheOthersStillRun) {
    // Speeds up the clock so the unanswered read times out quickly.
    platform::ScopedClockScale fast{50};
    PartlyAnsweringDevice device;
    frame.device = &device;
    CXaar382CommandDlg d(nullptr, &frame);
    d.Field(1237)->setText("old");
    d.QueryXaarHeadInfo();
    EXPECT_EQ(FieldText(d, 1237), "-");
    EXPECT_EQ(boxes, std::vector<std::string>{"超时！"});
    boxes.clear();
    // "45" is characters 4 and 5 of the status answer, which came after the read that timed out.
    EXPECT_EQ(FieldText(d, 1221), "45");
    EXPECT_EQ(FieldText(d, 1224), "80  -128");
    EXPECT_EQ(FieldText(d, 838), "双Bank");
    EXPECT_EQ(Describe(device.calls),
              (std::vector<std::string>{"3202 32", "3201 32", "3205 32"}));

    d.PathEdit()->setText(QString::fromStdString(home.Write("w.txt", "x")));
    d.TransferXaarWaveFile();
    EXPECT_EQ(boxes, std::vector<std::string>{"波形文件传输错误！"});
}

// Takes nothing it is given.
class RefusingDevice : public RecordingDevice {
public:
    // Returning 0 means nothing was sent, unlike a command that goes out and gets no answer.
    int SendXaarHeadCommand(int code, const uint8_t*, int length, DeviceProgressTarget*) override {
        calls.push_back({code, {length}, false});
        return 0;
    }
};

TEST_F(XaarConsoleTest, NothingSentEndsTheQueryAtThatRead) {
    RefusingDevice device;
    frame.device = &device;
    CXaar382CommandDlg d(nullptr, &frame);
    d.QueryXaarHeadInfo();
    // The status and bank mode reads are not tried. After a time-out they still are, as the test
    // above shows.
    EXPECT_EQ(Describe(device.calls), std::vector<std::string>{"3202 32"});
}

}  // namespace
