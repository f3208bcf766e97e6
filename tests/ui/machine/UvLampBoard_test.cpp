/*
 * Holds the lamp board's frames to the exact bytes expected on the wire. Each test sets distances
 * and scales in param, calls a UvLampBoard built over the fixture's device and compares Sent()
 * with the whole list of frames, so order and surplus frames count too. Refusals are seen in boxes
 * and in an empty Sent(), and the status test decodes the simulated board's answers through
 * machine_reply.
 */
#include "ui/machine/UvLampBoard.h"

#include "MachineStandIn.h"
#include "ui/machine/MachineReplies.h"

namespace {

using Lines = std::vector<std::string>;

class UvLampBoardTest : public MachineStandInTest {
protected:
    // Each call gives a new UvLampBoard over the same device, which the fixture goes on owning.
    UvLampBoard Board() { return UvLampBoard(pcie.get()); }
};

TEST_F(UvLampBoardTest, GeometryInPulsesOnTheWire) {
    param->MmPerPulseX = 0.02;
    // 100 / 0.02 = 5000 = 0x1388, which goes out low byte first as 88 13 00 00.
    param->UVlampWidth = 100.0;    // 5000 pulses
    param->UVPlateWidth = 20.01;   // 1000.5 -> 1000
    param->UVMarginLeft = 2.0;     // 100
    param->UVMarginRight = 0.5;    // 25
    // A delay takes three bytes, magnitude low byte first with the sign in the top bit: 2000 is
    // 0x0007D0, so -2000 goes out as D0 07 80 and not in two's complement.
    param->LeftFrontOpenDelay = -40;   // -2000
    param->LeftFrontCloseDelay = 10;   // 500
    param->LeftRearOpenDelay = 0;
    param->LeftRearCloseDelay = 2000;  // 100000
    UvLampBoard b = Board();
    b.SendWidths();
    b.SendMargins();
    b.SendDelays(0);
    b.SendLampTest(1);
    EXPECT_EQ(Sent(), (Lines{
                          F("55 20 82 45 F0 88 13 00 00"),
                          F("55 20 83 45 F0 E8 03 00 00"),
                          F("55 20 84 85 F0 64 00 00 00 19 00 00 00"),
                          F("55 20 85 85 F0 00 00 D0 07 80 F4 01 00"),
                          F("55 20 85 85 F0 00 01 00 00 00 A0 86 01"),
                          F("55 20 98 45 F0 01 01 03"),
                      }));
}

// On a fine X scale (8192 pulses a millimetre) a stored delay of 2000 mm
// needs more pulses than the frame's 24 bits: nothing goes out (the delay
// not wrapped) and the message names it with the range; 1023 mm still fits.
TEST_F(UvLampBoardTest, ADelayBeyondItsFrameIsNeverSentWrapped) {
    // 2000 x 8192 = 16384000 exceeds 0x7FFFFF (8388607), the most the 23 magnitude bits hold; 1024
    // mm would already be one pulse too many.
    param->MmPerPulseX = 1.0 / 8192;
    param->RightFrontOpenDelay = 0;
    param->RightFrontCloseDelay = 0;
    param->RightRearOpenDelay = -1023;
    param->RightRearCloseDelay = 2000;
    Board().SendDelays(1);
    EXPECT_EQ(boxes, Lines{"RightRearCloseDelay 2000 mm 超出范围 -1023-1023 mm，延时未发送！"});
    // The front pair, 0 and 0, is in range yet is not sent either: one bad delay holds back both
    // frames of the side.
    EXPECT_EQ(Sent(), Lines{});
    boxes.clear();
    param->RightRearCloseDelay = 1023;
    Board().SendDelays(1);
    EXPECT_TRUE(boxes.empty());
    // 1023 x 8192 = 8380416 = 0x7FE000, the sign in the top bit.
    EXPECT_EQ(Sent(), (Lines{F("55 20 85 85 F0 01 00 00 00 00 00 00 00"),
                             F("55 20 85 85 F0 01 01 00 E0 FF 00 E0 7F")}));
}

TEST_F(UvLampBoardTest, NoXScaleSendsNoDistance) {
    // With a scale of 0 there is no pulse count to divide out, so widths and margins are left
    // unsent.
    param->MmPerPulseX = 0.0;
    param->UVlampWidth = 100.0;
    Board().SendWidths();
    Board().SendMargins();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(UvLampBoardTest, PowerAndStatusAgainstTheBoardModel) {
    UvLampBoard b = Board();
    // 200 is cut to 127, the 7F in the first frame.
    b.SendProtectTime(200);
    b.SendLampMode(4);
    // The arguments run mode, right, left. The mode 2 given here replaces the 4 sent just before,
    // which is why the status reads back 2.
    b.SendPower(2, 85, 60);
    b.SendAuxPower(30, 40, 3);
    DeviceReplyBlock lamps;
    ASSERT_TRUE(b.ReadStatus(3000, lamps));
    EXPECT_EQ(machine_reply::LampModeCode(lamps), 2);
    EXPECT_EQ(machine_reply::LampRightPercent(lamps), 85);
    EXPECT_EQ(machine_reply::LampLeftPercent(lamps), 60);
    DeviceReplyBlock aux;
    ASSERT_TRUE(b.ReadAuxStatus(3000, aux));
    EXPECT_EQ(machine_reply::AuxModeCode(aux), 3);
    EXPECT_EQ(machine_reply::AuxRightPercent(aux), 30);
    EXPECT_EQ(machine_reply::AuxLeftPercent(aux), 40);
    EXPECT_EQ(Sent(), (Lines{
                          F("55 20 81 15 F0 7F"),
                          F("55 20 80 15 F0 04"),
                          F("55 20 90 35 F0 02 55 3C"),
                          F("55 20 95 45 F0 01 1E 28 03"),
                          F("55 20 91 05 F0"),
                          F("55 20 96 15 F0 01"),
                      }));
}

TEST_F(UvLampBoardTest, OlderBoardCodesAreNotSentToAV3Board) {
    UvLampBoard b = Board();
    b.SendLevelFlags(0x3F);
    b.WriteBlock(2, 1);
    // The read reports failure, and no request for it reaches the wire.
    EXPECT_FALSE(b.ReadLegacyStatus(200));
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
