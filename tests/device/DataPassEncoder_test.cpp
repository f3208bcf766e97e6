// Golden frames of the encoders that work from data: data block commands,
// the job set-up, the line commands of a pass, feed and motion frames,
// waveform tables and the Xaar head console's byte strings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameHex.h"
#include "device/DataCommandEncoder.h"
#include "device/PassEncoder.h"
#include "device/XaarEncoder.h"

namespace {

using Lines = std::vector<std::string>;

// "card: bytes 0-14" per frame.
Lines Frames(const FrameBatch& batch) {
    Lines lines;
    for (const OutgoingFrame& f : batch)
        lines.push_back(std::to_string(f.card) + ": " + Head15(f.bytes));
    return lines;
}

TEST(DataCommandEncoder, VoltageBlocks) {
    BoardSettings s;
    FrameBatch b;
    const uint8_t pair[] = {0x03, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
    // In a 7-byte block the head number stays first, but the two groups of three change places: 0D
    // 0E 0F goes out before 0A 0B 0C.
    ASSERT_EQ(DataCommandEncoder::Encode(s, 3545, pair, 7, b), EncodeResult::Encoded);
    EXPECT_EQ(Frames(b), Lines{"0: 55 30 00 75 F0 03 0D 0E 0F 0A 0B 0C 00 00 00"});

    // Encoding adds to the batch and does not empty it, so it has to be cleared between the cases.
    b.Clear();
    s.moveCardNum = 2;
    const uint8_t single[] = {18, 1, 2, 3, 4};
    // A 5-byte block keeps its order. With two head units on one card, head 18 goes to target 3A
    // as 18 - 16 = 2.
    ASSERT_EQ(DataCommandEncoder::Encode(s, 3545, single, 5, b), EncodeResult::Encoded);
    EXPECT_EQ(Frames(b), Lines{"0: 55 3A 00 55 F0 02 01 02 03 04 00 00 00 00 00"});

    b.Clear();
    s.outputCardNum = 2;
    const uint8_t other[] = {20, 1, 2};
    // With two cards as well, the card takes precedence over the second head unit: head 20 goes to
    // card 1 at target 30. A block of 3 bytes still yields a frame with count 3, but its parameter
    // bytes are 0.
    ASSERT_EQ(DataCommandEncoder::Encode(s, 3545, other, 3, b), EncodeResult::Encoded);
    EXPECT_EQ(Frames(b), Lines{"1: 55 30 00 35 F0 00 00 00 00 00 00 00 00 00 00"});
}

// The first two bytes go into an opening frame with the number of data frames, (226 - 2) / 8 = 28
// or 1C. The other 224 bytes follow in groups of 8, each with its index behind the data. The last
// group has index 1B and starts at byte 2 + 27 x 8 = 218, which is DA.
TEST(DataCommandEncoder, WaveformFileRecordAndReadBack) {
    std::vector<uint8_t> block(226);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i);
    FrameBatch b;
    ASSERT_EQ(DataCommandEncoder::Encode({}, 392, block.data(), 226, b), EncodeResult::Encoded);
    const Lines frames = Frames(b);
    ASSERT_EQ(frames.size(), 29u);
    EXPECT_EQ(frames[0], "0: 55 30 88 41 F0 00 01 1C 00 00 00 00 00 00 00");
    EXPECT_EQ(frames[1], "0: 55 30 10 81 F0 02 03 04 05 06 07 08 09 00 00");
    EXPECT_EQ(frames[28], "0: 55 30 10 81 F0 DA DB DC DD DE DF E0 E1 1B 00");

    b.Clear();
    const uint8_t selectors[] = {2, 5};
    ASSERT_EQ(DataCommandEncoder::Encode({}, 394, selectors, 2, b), EncodeResult::Encoded);
    EXPECT_EQ(Frames(b), Lines{"0: 55 30 8A 21 F0 02 05 00 00 00 00 00 00 00 00"});
}

// The 256 data bytes come first, then the target 40 and the block number, low byte first: 2 + 1 x
// 256 = 258. Each frame carries 8 data bytes and a row number that runs on across blocks and
// starts at 1: 258 x 32 + 1 = 8257 is 0x2041, sent as 41 20. The last row of the block is 8288,
// sent as 60 20.
TEST(DataCommandEncoder, ParameterBlockOfThirtyTwoRows) {
    std::vector<uint8_t> block(259);
    for (int i = 0; i < 256; ++i) block[i] = static_cast<uint8_t>(i);
    block[256] = 0x40;
    block[257] = 2;
    block[258] = 1;  // block 258
    FrameBatch b;
    ASSERT_EQ(DataCommandEncoder::Encode({}, 276, block.data(), 259, b), EncodeResult::Encoded);
    const Lines frames = Frames(b);
    ASSERT_EQ(frames.size(), 32u);
    EXPECT_EQ(frames[0], "0: 55 40 10 81 F0 00 01 02 03 04 05 06 07 41 20");
    EXPECT_EQ(frames[31], "0: 55 40 10 81 F0 F8 F9 FA FB FC FD FE FF 60 20");
}

TEST(DataCommandEncoder, ShortBlocksAndOtherCodesAreRefused) {
    // The buffer is as long as the largest size in the list, so even an encoder that failed to
    // refuse would be given sizes that match real memory.
    const std::vector<uint8_t> block(258);
    const struct {
        int code;
        int size;
    } cases[] = {{276, 258}, {392, 225}, {394, 1}, {3545, 0}, {3062, 32}, {1002, 8}};
    for (const auto& c : cases) {
        FrameBatch b;
        EXPECT_EQ(DataCommandEncoder::Encode({}, c.code, block.data(), c.size, b),
                  EncodeResult::Refused)
            << c.code;
        EXPECT_TRUE(b.Empty());
    }
    FrameBatch b;
    // The size alone is enough for 394, so it is the null pointer that leads to the refusal.
    EXPECT_EQ(DataCommandEncoder::Encode({}, 394, nullptr, 2, b), EncodeResult::Refused);
}

// Fixes the order of the set-up: origin if in use, resolution ratio, direction, X speed, then the
// speed of the feeding axis. Ratio and direction go to target 11 on each card first and to target
// 20 from card 0 only. The direction byte is the opposite of the member: print direction 1 sends
// 00 and 0 sends 01.
TEST(DataCommandEncoder, PrintSetup) {
    BoardSettings s;
    s.outputCardNum = 2;
    s.rasterRes = 720;
    s.handSpeedX = 3;
    s.fastSpeedX = 40;
    s.handSpeedY = 7;
    PrintSetupMembers m;
    m.printResX = 360;
    m.printDirection = 1;
    m.printSpeed = 5;
    m.printSpeedY = 6;
    FrameBatch b;
    DataCommandEncoder::EncodePrintSetup(s, m, b);
    EXPECT_EQ(Frames(b), (Lines{
                             "0: 55 11 42 13 F0 08 00 00 00 00 00 00 00 00 00",
                             "1: 55 11 42 13 F0 08 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 42 13 F0 08 00 00 00 00 00 00 00 00 00",
                             "0: 55 11 80 13 F0 00 00 00 00 00 00 00 00 00 00",
                             "1: 55 11 80 13 F0 00 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 80 13 F0 00 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 07 43 F0 00 03 05 28 00 00 00 00 00 00",
                             "0: 55 20 07 43 F0 01 07 06 08 00 00 00 00 00 00",
                         }));

    s.outputCardNum = 1;
    // Support and use are both switched on here, which brings the origin frames to the front of
    // the set-up. They go to targets 20 and 70 and carry the index plus one, so index 2 is sent as
    // 03.
    s.multiOriginIfSupport = s.multioriginIfInUse = 1;
    s.multiOriginIndex = 2;
    // With the flat roller installed and in its mode, the last speed frame is for axis 4 instead
    // of axis 1, and its middle value is printSpeedS, 9, not the Y speed.
    s.rollerFlatIfInstall = s.rollerFlatMode = 1;
    m.printDirection = 0;
    m.printSpeedS = 9;
    m.printResX = 0;  // a job without resolution sends a ratio of 0
    b.Clear();
    DataCommandEncoder::EncodePrintSetup(s, m, b);
    EXPECT_EQ(Frames(b), (Lines{
                             "0: 55 20 84 13 F0 03 00 00 00 00 00 00 00 00 00",
                             "0: 55 70 84 13 F0 03 00 00 00 00 00 00 00 00 00",
                             "0: 55 11 42 13 F0 00 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 42 13 F0 00 00 00 00 00 00 00 00 00 00",
                             "0: 55 11 80 13 F0 01 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 80 13 F0 01 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 07 43 F0 00 03 05 28 00 00 00 00 00 00",
                             "0: 55 20 07 43 F0 04 02 09 02 00 00 00 00 00 00",
                         }));
}

// Fixes the order of the frames for one pass: start column, column count, line length, carriage
// move, pass code, feed. Columns and pass code go to target 11 on both cards, while line length
// and moves go to target 20 from card 0 alone. The line length includes the lamp's run-out, so it
// exceeds the image width.
TEST(PassEncoder, LineCommandsOfAPass) {
    BoardSettings s;
    s.outputCardNum = 2;
    s.uvLampExtendDis = 100;
    PassRecord pass;
    pass.startColumn = 100;
    pass.columnCount = 1000;
    // Two bits per pixel halve the column count from 1000 to 500, F4 01 in the frame, but leave
    // the start column at 100. The halved count is written into the record, so encoding the same
    // record again would start from 500.
    pass.bitsPerPixel = 2;
    pass.lineBytes = 0x66;
    pass.xDpi = 360;
    pass.directionByte = 0;
    pass.travel = 5000;
    // Only the low byte is sent: 0x1234 goes out as 34.
    pass.passCode = 0x1234;
    pass.passFeed = 300;
    FrameBatch b;
    PassEncoder::EncodePassCommands(s, 0, pass, b);
    EXPECT_EQ(pass.columnCount, 500) << "the record keeps the halved count";
    // L = 0x66 x 8 / 2 = 408, + 100 mm at 360 dpi = 1417: 1825
    EXPECT_EQ(Frames(b), (Lines{
                             "0: 55 11 40 43 F0 64 00 00 00 00 00 00 00 00 00",
                             "1: 55 11 40 43 F0 64 00 00 00 00 00 00 00 00 00",
                             "0: 55 11 41 43 F0 F4 01 00 00 00 00 00 00 00 00",
                             "1: 55 11 41 43 F0 F4 01 00 00 00 00 00 00 00 00",
                             "0: 55 20 41 43 F0 21 07 00 00 00 00 00 00 00 00",
                             "0: 55 20 13 63 F0 00 01 88 13 00 00 00 00 00 00",
                             "0: 55 11 43 13 F0 34 00 00 00 00 00 00 00 00 00",
                             "1: 55 11 43 13 F0 34 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 13 63 F0 01 01 2C 01 00 00 00 00 00 00",
                         }));
}

TEST(PassEncoder, LineLengthWithSpacesAndLampRunOut) {
    BoardSettings s;
    s.uvLampExtendDis = 100;
    PassRecord pass;
    pass.lineBytes = 0x66;
    pass.xDpi = 360;
    // With the default of one bit per pixel, 0x66 bytes are 102 x 8 = 816 dots. The lamp's 100 mm
    // are 100 / 25.4 x 360 = 1417.3, cut to 1417.
    EXPECT_EQ(PassEncoder::LineLength(s, pass), 816 + 1417);
    // The two spaces are added before conversion: 15 mm give 212 dots, whereas 10 mm and 5 mm cut
    // on their own would give 141 + 70 = 211.
    s.ifSpacePrint = 1;
    s.spaceBeforePic = 10;
    s.spaceAfterPic = 5;  // 15 mm: 212.6 dots, truncated on its own
    EXPECT_EQ(PassEncoder::LineLength(s, pass), 816 + 212 + 1417);
}

TEST(PassEncoder, CarriageRunsInDirectionOneOnlyForTwoWayPassesOfDirectionZero) {
    const struct {
        int printDirection;
        uint8_t directionByte;
        const char* expected;
    } cases[] = {{0, 0, "01"}, {0, 1, "00"}, {1, 0, "00"}, {1, 1, "00"}};
    for (const auto& c : cases) {
        PassRecord pass;
        pass.directionByte = c.directionByte;
        FrameBatch b;
        PassEncoder::EncodePassCommands({}, c.printDirection, pass, b);
        // With one card the carriage move is the fourth frame, after start column, column count
        // and line length. Byte 5 is the axis and byte 6 the direction compared here. With two
        // cards the index would be different, since the column frames are doubled.
        EXPECT_EQ(ToHex(b[3].bytes, 7), std::string("55 20 13 63 F0 00 ") + c.expected);
    }
}

// Three things turn the feed direction: the last argument, the automatic direction set to 2, and
// reverse printing. Each one flips it, so any two together cancel: automatic direction 2 with
// argument 1 is back at 01, as is automatic direction 2 with reverse printing. The distance is a
// 32-bit value, low byte first, so 777 is 09 03.
TEST(PassEncoder, FeedDirections) {
    BoardSettings s;
    EXPECT_EQ(Head15(PassEncoder::FeedFrame(s, 777, 0)),
              "55 20 13 63 F0 01 01 09 03 00 00 00 00 00 00");
    EXPECT_EQ(ToHex(PassEncoder::FeedFrame(s, 777, 1), 7), "55 20 13 63 F0 01 00");
    s.yMotorAutoMoveDir = 2;
    EXPECT_EQ(ToHex(PassEncoder::FeedFrame(s, 777, 0), 7), "55 20 13 63 F0 01 00");
    EXPECT_EQ(ToHex(PassEncoder::FeedFrame(s, 777, 1), 7), "55 20 13 63 F0 01 01");
    s.isReversePrint = 1;
    EXPECT_EQ(ToHex(PassEncoder::FeedFrame(s, 777, 0), 7), "55 20 13 63 F0 01 01");
    // The flat roller changes only the axis byte, from 1 to 4; the direction still follows the
    // same flips, as the two checks below show.
    s.rollerFlatIfInstall = s.rollerFlatMode = 1;
    EXPECT_EQ(ToHex(PassEncoder::FeedFrame(s, 777, 0), 7), "55 20 13 63 F0 04 01");
    s.isReversePrint = 0;
    EXPECT_EQ(ToHex(PassEncoder::FeedFrame(s, 777, 0), 7), "55 20 13 63 F0 04 00");

    PassRecord pass;
    // A negative distance goes out as a plain 32-bit two's complement value, FE FF FF FF for -2,
    // unlike the sign and magnitude form used for the lamp delays.
    pass.secondTravel = -2;
    EXPECT_EQ(Head15(PassEncoder::RecordMoveFrame(pass)),
              "55 20 13 63 F0 00 01 FE FF FF FF 00 00 00 00");
}

// The three calls share one batch on purpose: the frames must pile up in call order. A relative
// move such as 3243 carries axis, direction and distance, count 6, while 3253 carries only axis
// and position, count 5.
TEST(PassEncoder, MotionCommands) {
    FrameBatch b;
    ASSERT_EQ(PassEncoder::EncodeMotion({}, 3320, 0, b), EncodeResult::Encoded);
    ASSERT_EQ(PassEncoder::EncodeMotion({}, 3243, 10, b), EncodeResult::Encoded);
    ASSERT_EQ(PassEncoder::EncodeMotion({}, 3253, 0x100, b), EncodeResult::Encoded);
    EXPECT_EQ(Frames(b), (Lines{
                             "0: 55 20 80 07 F0 00 00 00 00 00 00 00 00 00 00",
                             "0: 55 20 13 63 F0 03 01 0A 00 00 00 00 00 00 00",
                             "0: 55 20 14 53 F0 03 00 01 00 00 00 00 00 00 00",
                         }));
    // Code 3000 is a valid command elsewhere, but it is not a motion command, so this encoder must
    // report it as unknown and leave the batch empty.
    for (int code : {3246, 3255, 3256, 3257, 3000}) {
        FrameBatch none;
        EXPECT_EQ(PassEncoder::EncodeMotion({}, code, 0, none), EncodeResult::Unknown) << code;
        EXPECT_TRUE(none.Empty());
    }
}

TEST(PassEncoder, WaveformSetAndQuery) {
    // The table needs 271 bytes because the last group read ends at index 270. Values equal the
    // index modulo 256, so the expected frames show which source byte went where.
    uint8_t w[271];
    for (int i = 0; i < 271; ++i) w[i] = static_cast<uint8_t>(i);
    FrameBatch b;
    ASSERT_EQ(PassEncoder::EncodeWave(384, w, 1, 2, b), EncodeResult::Encoded);
    const Lines frames = Frames(b);
    // One opening frame and 36 data frames, the 24 in hex announced in the opening frame, with
    // index 00 to 23 behind the data.
    ASSERT_EQ(frames.size(), 37u);
    EXPECT_EQ(frames[0], "0: 55 30 80 41 F0 01 02 24 00 00 00 00 00 00 00");
    // The first data frame is packed by hand, not as a run: it takes bytes 0 to 3 and 5 and passes
    // over byte 4. The regular groups of 8 begin at byte 7 with index 1.
    EXPECT_EQ(frames[1], "0: 55 30 10 81 F0 00 01 02 03 05 00 00 00 00 00");
    EXPECT_EQ(frames[2], "0: 55 30 10 81 F0 07 08 09 0A 0B 0C 0D 0E 01 00");
    // The 32nd regular group starts at byte 7 + 31 x 8 = 255, so the values wrap from FF to 00
    // within it.
    EXPECT_EQ(frames[33], "0: 55 30 10 81 F0 FF 00 01 02 03 04 05 06 20 00");
    // Bytes 263 to 270 are sent inverted: their values 07 to 0E become F8 to F1. A plain copy
    // would show 07 08 09 here. The two frames after this one hold only zeros but still count
    // towards the 36.
    EXPECT_EQ(frames[34], "0: 55 30 10 81 F0 F8 F7 F6 F5 F4 F3 F2 F1 21 00");
    EXPECT_EQ(frames[35], "0: 55 30 10 81 F0 00 00 00 00 00 00 00 00 22 00");
    EXPECT_EQ(frames[36], "0: 55 30 10 81 F0 00 00 00 00 00 00 00 00 23 00");

    b.Clear();
    ASSERT_EQ(PassEncoder::EncodeWave(386, w, 1, 2, b), EncodeResult::Encoded);
    EXPECT_EQ(Frames(b), Lines{"0: 55 30 82 31 F0 01 02 02 00 00 00 00 00 00 00"});

    b.Clear();
    EXPECT_EQ(PassEncoder::EncodeWave(385, w, 1, 2, b), EncodeResult::Unknown);
    EXPECT_TRUE(b.Empty());
}

// The length byte covers the characters and the closing 0D. Code 3203 puts four extra zeros behind
// the value, 6 + 2 + 4 characters and 0D, which makes 0D in hex. Codes such as 3201 are given the
// value too but do not send it, and 3210 has a form of its own with a single value byte and no
// closing byte.
TEST(XaarEncoder, TextFrames) {
    const uint8_t value[] = {'A', 'B'};
    const struct {
        int code;
        const char* bytes;
    } cases[] = {
        {3200, "EE 01 09 30 30 46 46 30 30 41 42 0D"},
        {3201, "EE 01 07 30 30 46 46 30 31 0D"},
        {3202, "EE 01 07 30 30 46 46 30 33 0D"},
        {3203, "EE 01 0D 30 30 46 46 38 32 41 42 30 30 30 30 0D"},
        {3204, "EE 01 07 30 30 46 46 38 38 0D"},
        {3205, "EE 01 07 30 30 46 46 30 45 0D"},
        {3206, "EE 01 09 30 30 46 46 38 45 41 42 0D"},
        {3210, "EE 03 41"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        ASSERT_TRUE(XaarEncoder::TextFrame(c.code, value, 2, out)) << c.code;
        EXPECT_EQ(ToHex(out, out.size()), c.bytes);
    }
    std::vector<uint8_t> out;
    // 3207 is the waveform code, which goes out in packets and not as text, so there is no text
    // frame for it.
    EXPECT_FALSE(XaarEncoder::TextFrame(3207, value, 2, out));
    EXPECT_FALSE(XaarEncoder::TextFrame(3208, value, 2, out));
    EXPECT_FALSE(XaarEncoder::TextFrame(3200, value, 1, out)) << "the value needs two characters";
    // 3210 needs at least the one byte that it sends.
    EXPECT_FALSE(XaarEncoder::TextFrame(3210, nullptr, 0, out));
}

// A packet's length byte counts the data plus three: two index bytes and the closing AA. So 5 data
// bytes give 08 and 2 give 05.
TEST(XaarEncoder, WavePacketsAndProgress) {
    const uint8_t data[] = {1, 2, 3, 4, 5};
    std::vector<uint8_t> out;
    XaarEncoder::WavePacket(data, 5, 0, out);
    EXPECT_EQ(ToHex(out, out.size()), "EE 02 08 00 00 01 02 03 04 05 AA");
    // The same vector is used again and holds only the new packet afterwards, so the encoder
    // replaces its contents. The index is sent low byte first, 0x0102 as 02 01.
    XaarEncoder::WavePacket(data, 2, 0x0102, out);
    EXPECT_EQ(ToHex(out, out.size()), "EE 02 05 02 01 01 02 AA");
    // Progress is packets x 32 x 100 / total, rounded to the nearest whole number: 45.7 gives 46
    // and 91.4 gives 91. The third packet passes 100 because it counts as a full one.
    EXPECT_EQ(XaarEncoder::Progress(70, 1), 46);
    EXPECT_EQ(XaarEncoder::Progress(70, 2), 91);
    EXPECT_EQ(XaarEncoder::Progress(70, 3), 137);
    // Only the low 24 bits of the value fit behind the code byte, so the top byte 7F is dropped.
    const auto legacy = XaarEncoder::LegacyFrame(0x4F, 0x7F123456);
    EXPECT_EQ(ToHex(legacy, 4), "4F 56 34 12");
}

}  // namespace
