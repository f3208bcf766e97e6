#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>
#include <string>
#include <vector>

#include "HeadwaveFixture.h"
#include "StandInBoard.h"
#include "device/RecordingDevice.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtTestApp.h"
#include "ui/headwave/CKyoceraWaveSetup.h"
#include "ui/headwave/HeadWaveFiles.h"

using namespace headwave;

namespace {

// The lines of a Kyocera wave file: value k is (k * 7) % 256, written with a
// few of the forms a line may take.
std::string KyoceraText(int lines) {
    std::string text;
    for (int k = 0; k < lines; ++k) text += "  " + std::to_string((k * 7) % 256) + " ;x\r\n";
    return text;
}

// A ".dat" file laid out by hand: header fields, then per point a time and a
// voltage (doubles) and an NM flag (int32), little-endian.
std::string DatFile(double voltage9) {
    // The size is fixed: 6 header fields of 4 bytes make 24, and 64 points of 20 bytes make 1280,
    // so 1304 in all. Point i therefore starts at byte 24 + 20 * i, which the tests use to patch
    // or cut the file.
    std::string bytes;
    auto i32 = [&bytes](int32_t v) {
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    };
    auto f64 = [&bytes](double d) {
        uint64_t v = 0;
        // Copies the bit pattern of the double; a cast would convert the value and lose its
        // fraction.
        std::memcpy(&v, &d, sizeof v);
        for (int k = 0; k < 8; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    for (int32_t field : {170, 4, 3, 2, 99, 6}) i32(field);
    for (int i = 0; i < 64; ++i) {
        // Only points 0 and 9 carry a time and a voltage. Point 9's voltage is the parameter, so a
        // test can put it on either side of the limit.
        f64(i == 0 ? 2.35 : i == 9 ? 1.5 : 0.0);
        f64(i == 0 ? 10.0 : i == 9 ? voltage9 : 0.0);
        i32(i == 8 || i == 11 ? 1 : 0);
    }
    return bytes;
}

// Writes down the data and waveform commands as well.
class DataRecordingDevice : public RecordingDevice {
public:
    int KtSendDataCommand(int code, const uint8_t* data, int size) override {
        return SendDataCommand(code, data, size);
    }
    // Keeps the code and the two numbers but drops the data, so a test that expects no calls also
    // notices a waveform command.
    int SendWaveCommand(int code, const uint8_t*, int s1, int s2) override {
        calls.push_back({code, {s1, s2}, false});
        return 16;
    }
};

class WaveFileTest : public HeadwaveTest {
protected:
    WaveFileTest() {
        // The handler captures this and reads the answer at the moment of each box, so a test can
        // change it between two sends. The destructor puts the previous handler back before the
        // members it uses are gone.
        previous = platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&, unsigned) {
                boxes.push_back(text);
                return answer;
            });
    }
    ~WaveFileTest() override { platform::SetMessageBoxHandler(previous); }

    // Enters the values as text without checking them, so out-of-range numbers reach the dialog's
    // own checks.
    void Fill(CKyoceraWaveSetup& d, const std::string& path, int head, int channel) {
        d.PathEdit()->setText(QString::fromStdString(path));
        d.HeadEdit()->setText(QString::number(head));
        d.ChannelEdit()->setText(QString::number(channel));
    }

    FakeDialogFrame frame;
    std::vector<std::string> boxes;
    int answer = platform::IDYES;
    platform::MessageBoxHandler previous;
};

TEST_F(WaveFileTest, KyoceraLinesKeepTheirLowEightBits) {
    // 300 - 256 = 44, and -1 has all low bits set, giving 255.
    EXPECT_EQ(KyoceraLineValue("300") & 0xFF, 44);
    EXPECT_EQ(KyoceraLineValue("-1") & 0xFF, 255);
    EXPECT_EQ(KyoceraLineValue("  +12abc"), 12);
    EXPECT_EQ(KyoceraLineValue("abc"), 0);
    EXPECT_EQ(KyoceraLineValue(""), 0);
    KyoceraWave values{};
    // A file needs 224 values: a further line is ignored, while 223 lines are too short.
    EXPECT_EQ(ReadKyoceraWaveFile(home.Write("a.txt", KyoceraText(224) + "extra\r\n"), values),
              KyoceraRead::Ok);
    EXPECT_EQ(values[223], (223 * 7) % 256);
    EXPECT_EQ(ReadKyoceraWaveFile(home.Write("b.txt", KyoceraText(223)), values),
              KyoceraRead::TooShort);
    EXPECT_EQ(ReadKyoceraWaveFile(home.PathOf("none.txt"), values), KyoceraRead::CannotOpen);
}

TEST_F(WaveFileTest, KyoceraSendRefusesWrongValuesAndShortFiles) {
    DataRecordingDevice device;
    frame.device = &device;
    CKyoceraWaveSetup d(nullptr, &frame);
    d.SetHeadBrand("Kyocera");
    const std::string good = home.Write("a.txt", KyoceraText(224));
    // Each pair breaks one limit while the file is good, so each send adds exactly one box. The
    // boxes are not cleared in between, and the expected list follows the order of the sends.
    for (auto [head, channel] : {std::pair{32, 1}, std::pair{0, 0}, std::pair{0, 3}}) {
        Fill(d, good, head, channel);
        d.OnSend();
    }
    const std::string shortFile = home.Write("b.txt", KyoceraText(223));
    Fill(d, shortFile, 0, 1);
    d.OnSend();
    Fill(d, "", 0, 1);
    d.OnSend();
    // The head 0 to 31 and the channel 1 or 2 a record names, refused with
    // their ranges.
    const std::vector<std::string> expected = {
        "“喷头序号”：请输入一个从 0 到 31 的整数。", "“喷头通道”：请输入一个从 1 到 2 的整数。",
        "“喷头通道”：请输入一个从 1 到 2 的整数。", "波形文件错误：" + shortFile + "！",
        "打开文件错误：！"};
    EXPECT_EQ(boxes, expected);
    EXPECT_TRUE(device.calls.empty());
}

class WaveFileStandInTest : public WaveFileTest {
protected:
    StandInBoard standIn;
};

TEST_F(WaveFileStandInTest, AKyoceraWaveGoesInComesBackComparesAndIsSaved) {
    frame.device = standIn.board.get();
    CKyoceraWaveSetup d(nullptr, &frame);
    d.SetHeadBrand("Kyocera");
    EXPECT_FALSE(d.ReadBackButton()->isHidden());
    const std::string file = home.Write("wave.txt", KyoceraText(224));
    Fill(d, file, 1, 2);
    d.OnSend();
    EXPECT_EQ(boxes, std::vector<std::string>{"喷头:1 通道:2 代码:0 成功！"});
    const auto stored = standIn.model->StoredWaveFile(1, 2);
    ASSERT_TRUE(stored.has_value());
    for (int k = 0; k < 224; ++k) ASSERT_EQ((*stored)[k], (k * 7) % 256) << k;

    boxes.clear();
    d.CompareCheck()->setChecked(true);
    const std::string saved = home.PathOf("back.txt");
    // Replaces the path prompt with a fixed answer. The box is answered Yes here, so the wave is
    // written to this path and can be read again below.
    d.pickSavePath = [&saved](const std::string&) { return saved; };
    d.ReadBackKyoceraWave();
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "波形相同！\n喷头:1 通道:2 已接收！\n是否保存？"});
    KyoceraWave back{};
    ASSERT_EQ(ReadKyoceraWaveFile(saved, back), KyoceraRead::Ok);
    EXPECT_EQ(std::vector<int>(back.begin(), back.end()),
              std::vector<int>(stored->begin(), stored->end()));

    // A file that differs, and No: nothing saved.
    boxes.clear();
    answer = platform::IDNO;
    std::string other = KyoceraText(224);
    // Index 2 is the first digit after the two leading spaces: value 0 turns from 0 into 9, and
    // this one difference must change the verdict.
    other[2] = '9';
    Fill(d, home.Write("other.txt", other), 1, 2);
    d.pickSavePath = [](const std::string&) -> std::string {
        ADD_FAILURE() << "asked for a path after No";
        return {};
    };
    d.ReadBackKyoceraWave();
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "波形不同！\n喷头:1 通道:2 已接收！\n是否保存？"});
}

TEST_F(WaveFileStandInTest, ARicohDatFileIsSentAsItsPacket) {
    frame.device = standIn.board.get();
    CKyoceraWaveSetup d(nullptr, &frame);
    d.SetHeadBrand("Ricoh");
    EXPECT_TRUE(d.ReadBackButton()->isHidden());
    EXPECT_TRUE(d.CompareCheck()->isHidden());
    // Head 40 would be refused for Kyocera, whose heads end at 31.
    Fill(d, home.Write("wave.dat", DatFile(12.5)), 40, 3);  // no range check for this brand
    d.OnSend();
    EXPECT_EQ(boxes, std::vector<std::string>{"波形设置成功！"});
    const auto stored = standIn.model->StoredWave(40, 3);
    ASSERT_TRUE(stored.has_value());
    const auto& w = *stored;
    // Formal, grey level 2, platform 170, start 3 (bytes 4 and 6 do not
    // travel on the wire).
    EXPECT_EQ((std::vector<int>{w[0], w[1], w[2], w[3], w[5]}), (std::vector<int>{1, 0, 2, 170, 3}));
    // Point k fills four bytes from 7 + 4 * k: its number, the start and end voltage and the time,
    // in tenths. Point 0 starts flat at 10 V, so 100 appears twice, and 2.35 us is cut to 23.
    EXPECT_EQ((std::vector<int>{w[7], w[8], w[9], w[10]}), (std::vector<int>{0, 100, 100, 23}));
    // Point 9 ramps from point 8's 0 V to 12.5 V over 1.5 us.
    EXPECT_EQ((std::vector<int>{w[43], w[44], w[45], w[46]}), (std::vector<int>{9, 0, 125, 15}));
    // Waveform 2 owns points 8 to 15, so the flags at points 8 and 11 set bits 0 and 3: 1 + 8 = 9.
    EXPECT_EQ(w[264], 0x09);  // NM0 and NM3 of waveform 2
}

TEST_F(WaveFileTest, ARicohDatWithAValueOutOfRangeIsRefusedOnceAndNothingIsSent) {
    DataRecordingDevice device;
    frame.device = &device;
    CKyoceraWaveSetup d(nullptr, &frame);
    d.SetHeadBrand("Ricoh");
    // 26.0 V is 260 tenths, above the 255 a byte holds. With the negative time added below, the
    // file has two faults but must raise one box.
    std::string twoWrong = DatFile(26.0);
    const double negative = -1.0;
    std::memcpy(&twoWrong[24 + 20 * 5], &negative, 8);  // time of point 5
    Fill(d, home.Write("wrong.dat", twoWrong), 0, 1);
    d.OnSend();
    // 25.6 V is 256 tenths, the first value beyond the byte.
    Fill(d, home.Write("edge.dat", DatFile(25.6)), 0, 1);
    d.OnSend();
    // One byte less than the full 1304, so the last point's flag is incomplete.
    const std::string shortFile = home.Write("short.dat", DatFile(12.0).substr(0, 1303));
    Fill(d, shortFile, 0, 1);
    d.OnSend();
    const std::vector<std::string> expected = {"文件错误！", "文件错误！",
                                               "波形文件错误：" + shortFile + "！"};
    EXPECT_EQ(boxes, expected);
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace

namespace {

// A Ricoh wave file goes out with the waveform set command, whose frame
// carries the head and the sub-channel in a byte each: beyond 0..255 they
// are refused with the range and nothing is sent.
TEST_F(WaveFileTest, RicohHeadOrChannelBeyondTheFramesByteIsRefused) {
    DataRecordingDevice device;
    frame.device = &device;
    CKyoceraWaveSetup d(nullptr, &frame);
    d.SetHeadBrand("Ricoh");
    // Cut to a byte, 259 would become head 3, -1 head 255 and 256 channel 0, each a different
    // valid target.
    for (auto [head, channel] : {std::pair{259, 1}, std::pair{-1, 1}, std::pair{0, 256}}) {
        boxes.clear();
        // This test never writes the file, so a range message instead of a file message shows that
        // the numbers are checked first.
        Fill(d, home.PathOf("wave.dat"), head, channel);
        d.OnSend();
        const std::string field = channel == 256 ? "喷头通道" : "喷头序号";
        EXPECT_EQ(boxes, std::vector<std::string>{"“" + field + "”：请输入一个从 0 到 255 的整数。"})
            << head << channel;
    }
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace
