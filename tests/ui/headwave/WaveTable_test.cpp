#include "ui/headwave/WaveTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/TempProgramFolder.h"
#include "ui/headwave/RicohWaveCsv.h"

using namespace headwave;

namespace {

// Waveform 1: 10.0 V for 2.35 us, then a ramp to 12.5 V over 1 us; point 8
// at 7.7 V. Waveform 2 starts at 5.0 V for 3 us. NM0 and NM3 of waveform 1,
// NM7 of waveform 8.
WaveTable Sample() {
    WaveTable t;
    t.Voltage[0] = 10.0;
    t.Time[0] = 2.35;
    t.Voltage[1] = 12.5;
    t.Time[1] = 1.0;
    t.Voltage[7] = 7.7;
    t.Voltage[8] = 5.0;
    t.Time[8] = 3.0;
    t.NM[0] = 1;
    t.NM[3] = 1;
    t.NM[63] = 1;
    return t;
}

TEST(WavePacketTest, BytesFollowTheLayoutWorkedByHand) {
    WavePacketHeader h;
    h.waveFlag = 1;
    h.greyLevel = 1;
    h.platformByte = PlatformVoltageTenths(TextToDouble("17.0"));
    h.startByte = StartTimeTenths(0.15);
    const WavePacket p = BuildWavePacket(Sample(), h);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 1);
    EXPECT_EQ(p[3], 170);
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(p[5], 1);  // trunc((0.15 + 0.00001) x 10)
    EXPECT_EQ(p[6], 0);
    // Point 0: its own voltage twice (a flat first step), 2.35 us as 23.
    EXPECT_EQ((std::vector<int>{p[7], p[8], p[9], p[10]}), (std::vector<int>{0, 100, 100, 23}));
    // Point 1: from the previous voltage to its own.
    EXPECT_EQ((std::vector<int>{p[11], p[12], p[13], p[14]}), (std::vector<int>{1, 100, 125, 10}));
    EXPECT_EQ((std::vector<int>{p[35], p[36], p[37], p[38]}), (std::vector<int>{7, 0, 77, 0}));
    // Point 8 is the first of waveform 2: not a ramp from point 7's 7.7 V.
    EXPECT_EQ((std::vector<int>{p[39], p[40], p[41], p[42]}), (std::vector<int>{8, 50, 50, 30}));
    EXPECT_EQ(p[7 + 4 * 63], 63);
    EXPECT_EQ(p[263], 9);     // NM0 and NM3
    EXPECT_EQ(p[264], 0);
    EXPECT_EQ(p[270], 0x80);  // NM7 of waveform 8
}

TEST(WavePacketTest, TestFlagAndValueConversions) {
    WavePacketHeader h;
    h.waveFlag = 0;
    h.greyLevel = 3;
    EXPECT_EQ(BuildWavePacket(WaveTable{}, h)[0], 0);
    EXPECT_EQ(BuildWavePacket(WaveTable{}, h)[2], 3);
    EXPECT_EQ(PointTenths(2.35), 23);
    EXPECT_EQ(PointTenths(21.3), 213);
    EXPECT_EQ(StartTimeTenths(0.15), 1);
    EXPECT_EQ(PlatformVoltageTenths(17.0), 170);
    EXPECT_EQ(TextToDouble("  12.5V"), 12.5);
    EXPECT_EQ(TextToDouble("abc"), 0.0);
    EXPECT_EQ(TextToDouble(""), 0.0);
    // A decimal comma, as a Turkish engineer types the platform voltage.
    EXPECT_EQ(TextToDouble("17,5"), 17.5);
    EXPECT_EQ(PlatformVoltageTenths(TextToDouble("17,5")), 175);
    EXPECT_EQ(TextToDouble("0,250"), 0.25);
}

// A table kept by a spreadsheet in a language that writes a decimal comma
// quotes its decimals: each is read as the decimal meant.
TEST(RicohWaveCsvTest, QuotedDecimalCommasAreReadAsDecimals) {
    TempProgramFolder folder;
    const std::string path = folder.Write("comma.csv", "\"T1\",\"V1\",\"NM0\"\r\n\"2,35\",\"12,500\",1\r\n");
    WaveTable t;
    ASSERT_TRUE(RicohWaveCsv::Read(path, t));
    EXPECT_DOUBLE_EQ(t.Time[0], 2.35);
    EXPECT_DOUBLE_EQ(t.Voltage[0], 12.5);
    EXPECT_EQ(t.NM[0], 1);
}

TEST(WavePacketTest, VoltagesAboveTwentyFivePointFiveAreNamedNotWrapped) {
    WaveTable t = Sample();
    EXPECT_EQ(WaveVoltagesOutOfRange(t, 170), "");
    t.Voltage[9] = 25.5;
    EXPECT_EQ(WaveVoltagesOutOfRange(t, 170), "");
    t.Voltage[9] = 25.6;
    EXPECT_EQ(WaveVoltagesOutOfRange(t, 170), "波形 2 点 2：电压 25.60V 超出范围 0-25.5V！");
    EXPECT_NE(WaveVoltagesOutOfRange(Sample(), 256), "");
}

TEST(WavePacketTest, AQueryAnswerReadsBackEveryValueAndAllEightFlags) {
    WaveTable t = Sample();
    WaveTable back;
    ReadWavePacket(BuildWavePacket(t, WavePacketHeader{}), back);
    EXPECT_DOUBLE_EQ(back.Voltage[1], 12.5);
    EXPECT_DOUBLE_EQ(back.Time[0], 2.3);  // tenths of a microsecond
    EXPECT_DOUBLE_EQ(back.Voltage[7], 7.7);
    EXPECT_EQ(back.NM, t.NM);
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RicohWaveCsvTest, FileTextAsWorkedByHandAndBackToTheSameTable) {
    TempProgramFolder folder;
    const std::string path = folder.PathOf("wave.csv");
    WaveTable t = Sample();
    t.NM[12] = 1;  // NM4 of waveform 2: kept through the file
    ASSERT_TRUE(RicohWaveCsv::Write(path, t));
    const std::string text = Slurp(path);
    const std::string header =
        "\"T1\",\"V1\",\"T2\",\"V2\",\"T3\",\"V3\",\"T4\",\"V4\",\"T5\",\"V5\",\"T6\",\"V6\","
        "\"T7\",\"V7\",\"T8\",\"V8\",\"NM0\",\"NM1\",\"NM2\",\"NM3\",\"NM4\",\"NM5\",\"NM6\","
        "\"NM7\"\r\n";
    const std::string first =
        "2.350000,10.000000,1.000000,12.500000,0.000000,0.000000,0.000000,0.000000,"
        "0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,7.700000,"
        "1,0,0,1,0,0,0,0\r\n";
    ASSERT_GE(text.size(), header.size() + first.size());
    EXPECT_EQ(text.substr(0, header.size()), header);
    EXPECT_EQ(text.substr(header.size(), first.size()), first);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);

    WaveTable back;
    back.Voltage[5] = 99;
    ASSERT_TRUE(RicohWaveCsv::Read(path, back));
    EXPECT_EQ(back.Time, t.Time);
    EXPECT_EQ(back.Voltage, t.Voltage);
    EXPECT_EQ(back.NM, t.NM);
}

TEST(RicohWaveCsvTest, ColumnsAreFoundByNameInAnyOrderAndCaseAndRowsStopAtEight) {
    TempProgramFolder folder;
    std::string text = "nm0,\"v1\",T1,Extra\r\n";
    for (int r = 0; r < 10; ++r) text += "1," + std::to_string(10 + r) + ".25,0.5,x\r\n";
    const std::string path = folder.Write("in.csv", text);
    WaveTable t;
    t.Voltage[1] = 3.0;  // V2 is not in the file: kept
    ASSERT_TRUE(RicohWaveCsv::Read(path, t));
    EXPECT_DOUBLE_EQ(t.Voltage[0], 10.25);
    EXPECT_DOUBLE_EQ(t.Time[0], 0.5);
    EXPECT_EQ(t.NM[0], 1);
    EXPECT_DOUBLE_EQ(t.Voltage[56], 17.25);  // the eighth data line
    EXPECT_DOUBLE_EQ(t.Voltage[1], 3.0);
    EXPECT_EQ(t.NM[1], 0);
}

TEST(RicohWaveCsvTest, FieldsThatAreNoNumbersReadAsZeroAndOnlyLowerCaseCsvCounts) {
    TempProgramFolder folder;
    const std::string path = folder.Write("in.csv", "T1,V1\r\nabc,\r\n");
    WaveTable t;
    t.Time[0] = 4;
    t.Voltage[0] = 4;
    ASSERT_TRUE(RicohWaveCsv::Read(path, t));
    EXPECT_EQ(t.Time[0], 0.0);
    EXPECT_EQ(t.Voltage[0], 0.0);
    EXPECT_FALSE(RicohWaveCsv::Read(folder.PathOf("missing.csv"), t));
    EXPECT_TRUE(RicohWaveCsv::HasCsvExtension("/a/wave.csv"));
    EXPECT_FALSE(RicohWaveCsv::HasCsvExtension("/a/WAVE.CSV"));
    EXPECT_FALSE(RicohWaveCsv::HasCsvExtension("/a.csv/wave"));
    EXPECT_FALSE(RicohWaveCsv::HasCsvExtension(""));
}

}  // namespace
