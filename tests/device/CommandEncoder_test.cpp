// Golden frames of the command table, worked by hand from the board's
// command reference: targets, opcodes with their count nibble, every
// parameter packing, the repeats to the second card and the second head
// unit, and the head-model variants.

#include "device/CommandEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameHex.h"

namespace {

// Runs the command encoder over a table of codes and compares the frames it yields with
// hand-worked bytes, without any board or transport. A table row names a code, its parameters, a
// function that alters default settings, and the frames expected in sending order. The golden test
// builds fresh settings for a row, applies that function, encodes into an empty batch and compares
// card and bytes one by one. Further tests cover codes that are unknown, values that are refused,
// and the limits of the signed 24-bit packing.
struct Expected {
    int card;
    std::string bytes;  // bytes 0-14
};

// One row of the golden table. The frames are compared by position, so their order is part of the
// expectation: swapping two repeats fails as surely as a wrong byte.
struct Case {
    const char* what;
    int code;
    // Where a value lands can depend on the values themselves. For code 352, {6, 32, 0x2000, 2}
    // goes to target 70 with the item before the group, 20 06 00 20 02, while {4, 6, 0x1234} goes
    // to target 20 as 04 06 00 00 34 12.
    CommandParams params;
    void (*setup)(BoardSettings&);
    std::vector<Expected> frames;
};

// The -1 is no marker to the encoder: where a code uses the parameter, it is packed like any other
// number. Code 3012 with these values sends FF FF FF FF, and 3663 sends 01 00 80 for a signed
// field.
constexpr CommandParams kNone{-1, -1, -1, -1, 0};

// Keeps the defaults: one card, one head unit, no reversal. The flash rows show the limits here:
// 3048 sends its first value twice, held to 1..250 in one byte and then to 10..50000 in two bytes.
// So 300 gives FA and 2C 01, and 0 gives 01 and 0A 00. The second value is raised to at least 10,
// which turns 5 into 0A.
void Plain(BoardSettings&) {}
// The two counts act separately: outputCardNum adds frames for card 1, and moveCardNum adds frames
// for target 3A. With both set, code 3017 yields six frames, and the one for target 20 comes last
// and goes to card 0 alone.
void TwoCardsTwoHeads(BoardSettings& s) {
    s.outputCardNum = 2;
    s.moveCardNum = 2;
}
// With two cards, head numbers from 16 on belong to card 1 and lose 16: head 20 goes to card 1 as
// 04, while 15 stays on card 0 as 0F. Flash frames finish one opcode on both cards before the next
// opcode starts.
void TwoCards(BoardSettings& s) { s.outputCardNum = 2; }
// With one card but two head units, the same split at 16 changes the target instead of the card:
// head 20 goes to 3A as 04. With one unit it stays on target 30 under its full number, 14 in hex.
void TwoHeads(BoardSettings& s) { s.moveCardNum = 2; }
// The hand directions turn the direction byte of manual moves. With Y set to 1, jog 3003 sends 00
// instead of 01 and jog 3004 sends 01; the U setting does the same job for axis 3.
void HandDirOne(BoardSettings& s) {
    s.yMotorHandMoveDir = 1;
    s.uMotorHandMoveDir = 1;
}
// The value 2, not 1, is what turns the automatic Y direction: step 3047 then sends direction 01
// where the defaults send 00.
void AutoDirTwo(BoardSettings& s) { s.yMotorAutoMoveDir = 2; }
// Reverse printing alone also turns the Y step from 00 to 01, the same effect as the automatic
// direction set to 2.
void Reverse(BoardSettings& s) { s.isReversePrint = 1; }
// The two turns cancel each other: step 3047 is back at direction 00, as with the defaults. An
// encoder that merely tested for either setting would fail here.
void ReverseAutoTwo(BoardSettings& s) {
    s.isReversePrint = 1;
    s.yMotorAutoMoveDir = 2;
}
// Three different numbers, so a speed taken from the wrong setting shows in the bytes. X speed
// 3520 with 5 packs 03 05 28: hand speed, given speed, fast speed 40. Y speed 3082 puts the hand
// speed 07 on both sides of the 5, whereas 3521 uses its own second parameter, 09.
void Speeds(BoardSettings& s) {
    s.handSpeedX = 3;
    s.handSpeedY = 7;
    s.fastSpeedX = 40;
}
// 720 is 0x02D0 and goes out low byte first as D0 02; the value comes from the settings, as code
// 836 is given no parameter.
void Raster720(BoardSettings& s) { s.rasterRes = 720; }
// A channel splits into its quarter and the half of the rest: 5 becomes 01 00 and 7 becomes 01 01.
// Even channels are refused, which has its own test below.
void Gen5(BoardSettings& s) { s.head = HeadKind::RicohGen5; }
// Here the channel splits into quotient and remainder by 4, with no channel parity rule in these
// rows: 6 becomes 01 02 and 9 becomes 02 01.
void Gen6(BoardSettings& s) { s.head = HeadKind::RicohGen6; }
// Both voltages get 16 added and keep only the low byte: 250 + 16 = 266 wraps to 0A, and 10 + 16
// gives 1A. The query carries the channel without that offset, so 20 stays 14 in hex.
void Kyocera(BoardSettings& s) { s.head = HeadKind::Kyocera; }

// Byte 1 is the target. Bytes 2 and 3 hold a 12-bit opcode and, in the high nibble of byte 3, a
// count: 14 53 is opcode 0x314 with count 5, one axis byte and a 32-bit value. Parameters start at
// byte 5, low byte first. The count is part of the command and cannot be derived from the
// parameters in general: 277 has count 0 with a byte at 5, and 3664 has count 4 with three bytes.
// A new row needs its frames in exact sending order.
const Case kCases[] = {
    // Sign and magnitude, w32, b.
    {"lamp delay s24",
     3663,
     {1, 0, -300, 300, 0},
     Plain,
     {{0, "55 20 85 85 F0 01 00 2C 01 80 2C 01 00 00 00"}}},
    {"lamp delay -1 everywhere",
     3663,
     kNone,
     Plain,
     {{0, "55 20 85 85 F0 FF FF 01 00 80 01 00 80 00 00"}}},
    {"move X to -1 packs w32 FFFFFFFF",
     3012,
     kNone,
     Plain,
     {{0, "55 20 14 53 F0 00 FF FF FF FF 00 00 00 00 00"}}},
    {"lamp margins two w32",
     3662,
     {0x01020304, -2, -1, -1, 0},
     Plain,
     {{0, "55 20 84 85 F0 04 03 02 01 FE FF FF FF 00 00"}}},
    {"accessory 62240 b b w32",
     62240,
     {1, 2, 0x01020304, -1, 0},
     Plain,
     {{0, "55 70 20 63 F0 01 02 04 03 02 01 00 00 00 00"}}},
    {"ink clear error",
     1374,
     {1, 2, 3, -1, 0},
     Plain,
     {{0, "55 40 5E 55 F0 01 02 03 00 00 00 00 00 00 00"}}},
    {"ink parameter write w16",
     1360,
     {5, 0x1234, -1, -1, 0},
     Plain,
     {{0, "55 40 50 35 F0 05 34 12 00 00 00 00 00 00 00"}}},
    // Compensation: X puts the second value first.
    {"X compensation",
     3525,
     {10, 20, -1, -1, 0},
     Plain,
     {{0, "55 20 08 53 F0 00 14 00 0A 00 00 00 00 00 00"}}},
    {"Y compensation",
     3526,
     {10, 20, -1, -1, 0},
     Plain,
     {{0, "55 20 08 53 F0 01 0A 00 14 00 00 00 00 00 00"}}},
    {"compensation of axis 4",
     3529,
     {1, 2, -1, -1, 0},
     Plain,
     {{0, "55 20 08 53 F0 04 01 00 02 00 00 00 00 00 00"}}},
    // Targets from p1 and the count nibble exception.
    {"input query",
     269,
     {32, 2, 5, -1, 0},
     Plain,
     {{0, "55 20 0D 31 F0 20 02 05 00 00 00 00 00 00 00"}}},
    {"277 count 0 with byte 5",
     277,
     {0x30, -1, -1, -1, 0},
     Plain,
     {{0, "55 30 15 01 F0 30 00 00 00 00 00 00 00 00 00"}}},
    {"2990 reset of a named unit",
     2990,
     {0x40, -1, -1, -1, 0},
     Plain,
     {{0, "55 40 00 01 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"273 target and w32",
     273,
     {0x11, 100000, -1, -1, 0},
     Plain,
     {{0, "55 11 11 51 F0 11 A0 86 01 00 00 00 00 00 00"}}},
    // Flash: clamps, duty, both cards.
    {"flash 300 5",
     3048,
     {300, 5, -1, -1, 0},
     Plain,
     {{0, "55 11 00 37 F0 64 0A FA 00 00 00 00 00 00 00"},
      {0, "55 11 00 47 F0 64 0A 2C 01 00 00 00 00 00 00"}}},
    {"flash 5 20 as 3553 on two cards",
     3553,
     {5, 20, -1, -1, 0},
     TwoCards,
     {{0, "55 11 00 37 F0 64 14 05 00 00 00 00 00 00 00"},
      {1, "55 11 00 37 F0 64 14 05 00 00 00 00 00 00 00"},
      {0, "55 11 00 47 F0 64 14 0A 00 00 00 00 00 00 00"},
      {1, "55 11 00 47 F0 64 14 0A 00 00 00 00 00 00 00"}}},
    {"flash clamps high",
     3048,
     {60000, 11, -1, -1, 0},
     Plain,
     {{0, "55 11 00 37 F0 64 0B FA 00 00 00 00 00 00 00"},
      {0, "55 11 00 47 F0 64 0B 50 C3 00 00 00 00 00 00"}}},
    {"flash of 0",
     3048,
     {0, 100, -1, -1, 0},
     Plain,
     {{0, "55 11 00 37 F0 64 64 01 00 00 00 00 00 00 00"},
      {0, "55 11 00 47 F0 64 64 0A 00 00 00 00 00 00 00"}}},
    // Repeats in their order.
    {"flash stop on two cards and two head units",
     3017,
     kNone,
     TwoCardsTwoHeads,
     {{0, "55 11 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {1, "55 11 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 30 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 3A 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {1, "55 3A 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 20 14 07 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"print start on two cards",
     3013,
     kNone,
     TwoCards,
     {{0, "55 11 90 03 F0 00 00 00 00 00 00 00 00 00 00"},
      {1, "55 11 90 03 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 20 90 03 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 30 90 03 F0 00 00 00 00 00 00 00 00 00 00"},
      {1, "55 30 90 03 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"3557 with two head units on one card",
     3557,
     kNone,
     TwoHeads,
     {{0, "55 11 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 30 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 3A 13 07 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"3556 opcode step",
     3556,
     kNone,
     Plain,
     {{0, "55 11 12 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 30 12 07 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"stop print",
     3002,
     kNone,
     TwoCards,
     {{0, "55 11 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {1, "55 11 13 07 F0 00 00 00 00 00 00 00 00 00 00"},
      {0, "55 20 91 03 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"dual origin to main and accessory unit",
     899,
     {2, -1, -1, -1, 0},
     Plain,
     {{0, "55 20 83 13 F0 02 00 00 00 00 00 00 00 00 00"},
      {0, "55 70 83 13 F0 02 00 00 00 00 00 00 00 00 00"}}},
    // Head routing.
    {"head temperature 20 on two cards",
     3542,
     {20, 45, -1, -1, 0},
     TwoCards,
     {{1, "55 30 03 25 F0 04 2D 00 00 00 00 00 00 00 00"}}},
    {"head temperature 20 behind the second head unit",
     3542,
     {20, 45, -1, -1, 0},
     TwoHeads,
     {{0, "55 3A 03 25 F0 04 2D 00 00 00 00 00 00 00 00"}}},
    {"head temperature 20 on one unit",
     3542,
     {20, 45, -1, -1, 0},
     Plain,
     {{0, "55 30 03 25 F0 14 2D 00 00 00 00 00 00 00 00"}}},
    {"head temperature 15 stays on card 0",
     3542,
     {15, 45, -1, -1, 0},
     TwoCards,
     {{0, "55 30 03 25 F0 0F 2D 00 00 00 00 00 00 00 00"}}},
    {"head temperature query",
     3543,
     {17, -1, -1, -1, 0},
     TwoHeads,
     {{0, "55 3A 04 15 F0 01 00 00 00 00 00 00 00 00 00"}}},
    // Head voltage by head model.
    {"voltage, other heads, routed",
     3545,
     {17, 150, 160, -1, 0},
     TwoCards,
     {{1, "55 30 00 35 F0 01 96 A0 00 00 00 00 00 00 00"}}},
    {"voltage query, other heads",
     3546,
     {3, -1, -1, -1, 0},
     Plain,
     {{0, "55 30 01 15 F0 03 00 00 00 00 00 00 00 00 00"}}},
    {"voltage Ricoh Gen5 odd channel",
     3545,
     {5, 100, -1, -1, 0},
     Gen5,
     {{0, "55 30 00 35 F0 01 00 64 00 00 00 00 00 00 00"}}},
    {"voltage query Ricoh Gen5 channel 7",
     3546,
     {7, -1, -1, -1, 0},
     Gen5,
     {{0, "55 30 01 25 F0 01 01 00 00 00 00 00 00 00 00"}}},
    {"voltage query Ricoh Gen6 channel 6",
     3546,
     {6, -1, -1, -1, 0},
     Gen6,
     {{0, "55 30 01 25 F0 01 02 00 00 00 00 00 00 00 00"}}},
    {"voltage Ricoh Gen6 channel 9",
     3545,
     {9, 120, -1, -1, 0},
     Gen6,
     {{0, "55 30 00 35 F0 02 01 78 00 00 00 00 00 00 00"}}},
    {"voltage Kyocera wraps +16",
     3545,
     {3, 250, 10, -1, 0},
     Kyocera,
     {{0, "55 30 00 35 F0 03 0A 1A 00 00 00 00 00 00 00"}}},
    {"voltage query Kyocera",
     3546,
     {20, -1, -1, -1, 0},
     Kyocera,
     {{0, "55 30 01 15 F0 14 00 00 00 00 00 00 00 00 00"}}},
    // Accessory parameters.
    {"accessory with nothing to say",
     352,
     {3, 0, -1, -1, 0},
     Plain,
     {{0, "55 70 60 81 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"accessory fan of group 6 with long value",
     352,
     {6, 32, 0x2000, 2, 0},
     Plain,
     {{0, "55 70 60 81 F0 20 06 00 20 02 00 00 00 00 00"}}},
    {"accessory item 1 of group 3",
     352,
     {3, 1, 0x0102, 9, 0},
     Plain,
     {{0, "55 70 60 81 F0 01 03 02 01 00 00 00 00 00 00"}}},
    {"motion parameter 4 6 to the main controller",
     352,
     {4, 6, 0x1234, -1, 0},
     Plain,
     {{0, "55 20 60 81 F0 04 06 00 00 34 12 00 00 00 00"}}},
    // Directions read from the settings.
    {"Y jog up, hand dir 0",
     3003,
     kNone,
     Plain,
     {{0, "55 20 12 23 F0 01 01 00 00 00 00 00 00 00 00"}}},
    {"Y jog up, hand dir 1",
     3003,
     kNone,
     HandDirOne,
     {{0, "55 20 12 23 F0 01 00 00 00 00 00 00 00 00 00"}}},
    {"Y jog down, hand dir 1",
     3004,
     kNone,
     HandDirOne,
     {{0, "55 20 12 23 F0 01 01 00 00 00 00 00 00 00 00"}}},
    {"lift up by, hand dir 1",
     3243,
     {50, -1, -1, -1, 0},
     HandDirOne,
     {{0, "55 20 13 63 F0 03 00 32 00 00 00 00 00 00 00"}}},
    {"lift down, hand dir 0",
     3240,
     kNone,
     Plain,
     {{0, "55 20 12 23 F0 03 01 00 00 00 00 00 00 00 00"}}},
    {"Y step, plain",
     3047,
     {1000, -1, -1, -1, 0},
     Plain,
     {{0, "55 20 13 63 F0 01 00 E8 03 00 00 00 00 00 00"}}},
    {"Y step, auto dir 2",
     3047,
     {1000, -1, -1, -1, 0},
     AutoDirTwo,
     {{0, "55 20 13 63 F0 01 01 E8 03 00 00 00 00 00 00"}}},
    {"Y step, reverse print",
     3047,
     {1000, -1, -1, -1, 0},
     Reverse,
     {{0, "55 20 13 63 F0 01 01 E8 03 00 00 00 00 00 00"}}},
    {"Y step, reverse and auto dir 2",
     3047,
     {1000, -1, -1, -1, 0},
     ReverseAutoTwo,
     {{0, "55 20 13 63 F0 01 00 E8 03 00 00 00 00 00 00"}}},
    {"Y by, plain: the feed direction",
     3050,
     {1000, -1, -1, -1, 0},
     Plain,
     {{0, "55 20 13 63 F0 01 01 E8 03 00 00 00 00 00 00"}}},
    // Speeds and settings.
    {"Y speed with the hand speed",
     3082,
     {5, -1, -1, -1, 0},
     Speeds,
     {{0, "55 20 07 43 F0 01 07 05 07 00 00 00 00 00 00"}}},
    {"Y speed as 3521 with its own",
     3521,
     {5, 9, -1, -1, 0},
     Speeds,
     {{0, "55 20 07 43 F0 01 09 05 09 00 00 00 00 00 00"}}},
    {"X speed",
     3520,
     {5, -1, -1, -1, 0},
     Speeds,
     {{0, "55 20 07 43 F0 00 03 05 28 00 00 00 00 00 00"}}},
    {"lift speed",
     3523,
     {9, -1, -1, -1, 0},
     Plain,
     {{0, "55 20 07 43 F0 03 06 09 08 00 00 00 00 00 00"}}},
    {"raster resolution",
     836,
     kNone,
     Raster720,
     {{0, "55 20 44 23 F0 D0 02 00 00 00 00 00 00 00 00"}}},
    // Runs of codes, strides and aliases.
    {"X jog right", 3006, kNone, Plain, {{0, "55 20 12 23 F0 00 01 00 00 00 00 00 00 00 00"}}},
    {"X jog stop as 3530",
     3530,
     kNone,
     Plain,
     {{0, "55 20 12 23 F0 00 80 00 00 00 00 00 00 00 00"}}},
    {"Y jog stop", 3531, kNone, Plain, {{0, "55 20 12 23 F0 01 80 00 00 00 00 00 00 00 00"}}},
    {"roller jog stop", 3534, kNone, Plain, {{0, "55 20 12 23 F0 04 80 00 00 00 00 00 00 00 00"}}},
    {"roller jog 3536 counts down",
     3536,
     kNone,
     Plain,
     {{0, "55 20 12 23 F0 04 00 00 00 00 00 00 00 00 00"}}},
    {"lift position query as 3503",
     3503,
     kNone,
     Plain,
     {{0, "55 20 00 13 F0 03 00 00 00 00 00 00 00 00 00"}}},
    {"travel query of axis 2",
     3517,
     kNone,
     Plain,
     {{0, "55 20 05 13 F0 02 00 00 00 00 00 00 00 00 00"}}},
    {"purge step 3", 3582, kNone, Plain, {{0, "55 20 54 07 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"clean unit backward",
     3588,
     kNone,
     Plain,
     {{0, "55 20 73 07 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"motor counter as 3222",
     3222,
     kNone,
     Plain,
     {{0, "55 11 45 03 F0 00 00 00 00 00 00 00 00 00 00"}}},
    {"tension loosen",
     6001,
     {500, -1, -1, -1, 0},
     Plain,
     {{0, "55 20 13 63 F0 B0 01 F4 01 00 00 00 00 00 00"}}},
    {"lamp test count 4 with three bytes",
     3664,
     {1, 2, 3, -1, 0},
     Plain,
     {{0, "55 20 98 45 F0 01 02 03 00 00 00 00 00 00 00"}}},
    {"height detection end",
     3561,
     kNone,
     Plain,
     {{0, "55 20 81 07 F0 00 00 00 00 00 00 00 00 00 00"}}},
};

// Lists the whole batch for the message of a size mismatch. The comparison of single frames is not
// reached then, so this text is the only view of what was encoded.
std::string Describe(const FrameBatch& batch) {
    std::string text;
    for (const OutgoingFrame& f : batch)
        text += "\n  card " + std::to_string(f.card) + ": " + Head15(f.bytes);
    return text;
}

TEST(CommandEncoder, GoldenFrames) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Settings and batch are new for each row, so a setup function needs to state only what
        // differs from the defaults and cannot affect later rows.
        BoardSettings settings;
        c.setup(settings);
        FrameBatch batch;
        ASSERT_EQ(CommandEncoder::Encode(settings, c.code, c.params, batch), EncodeResult::Encoded);
        // A mismatch here ends the whole test, not just this row, which keeps the loop below from
        // indexing past the shorter list. Rows further down the table are then not run until this
        // one is mended.
        ASSERT_EQ(batch.Size(), c.frames.size()) << Describe(batch);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(batch[i].card, c.frames[i].card) << "frame " << i;
            EXPECT_EQ(Head15(batch[i].bytes), c.frames[i].bytes) << "frame " << i;
            EXPECT_EQ(batch[i].bytes[15], 0) << "the CRC is the transport's";
        }
    }
}

// These numbers lie among codes that do have frames, such as 3579 and 3581 beside 3582, so a run
// of codes taken too wide in the encoder would show here. The batch must stay empty as well,
// because a caller could otherwise send a partial command.
TEST(CommandEncoder, CodesWithoutAFrameSendNothing) {
    const int codes[] = {3019, 3022, 3033, 3034, 3039, 3046, 3049, 3055, 3061,
                         3063, 3085, 3086, 3097, 5000, 5001, 3579, 3581, 2991};
    for (int code : codes) {
        FrameBatch batch;
        EXPECT_EQ(CommandEncoder::Encode(BoardSettings{}, code, kNone, batch),
                  EncodeResult::Unknown)
            << code;
        EXPECT_TRUE(batch.Empty()) << code;
    }
}

// Refused differs from Unknown: the code exists, but channel 6 cannot be served by this head
// model. Both the setting 3545 and the query 3546 must refuse before they add a frame.
TEST(CommandEncoder, RicohGen5RefusesEvenChannels) {
    BoardSettings settings;
    settings.head = HeadKind::RicohGen5;
    for (int code : {3545, 3546}) {
        FrameBatch batch;
        EXPECT_EQ(CommandEncoder::Encode(settings, code, {6, 100, -1, -1, 0}, batch),
                  EncodeResult::Refused);
        EXPECT_TRUE(batch.Empty());
    }
}

// The top bit of the third byte is the sign, the other 23 bits the size. So the largest value
// gives FF FF 7F and its negative FF FF FF, not a two's complement 01 00 80. Zero carries no sign
// bit. The offsets 0, 3 and 6 place the fields side by side without overlap.
TEST(CommandEncoder, SignMagnitudeKeepsTwentyThreeBits) {
    DeviceCommandFrame f{};
    PutS24(f, 0, 0x7FFFFF);
    PutS24(f, 3, -0x7FFFFF);
    PutS24(f, 6, 0);
    EXPECT_EQ(ToHex(f, 9), "FF FF 7F FF FF FF 00 00 00");
}

}  // namespace
