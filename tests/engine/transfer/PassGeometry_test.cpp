// Pass travel, start column and feed of the KM1024i sample (MaxAccDist 60 mm,
// MmPerPulseX 0.0105833333, ToTalPassList 2&3&4&6&8&9&12&16), worked by hand:
//   travel = int((2 x 60 + span / 720 x 25.4 [+ spaces]) / 0.0105833333)
//   start  = 1 + int(60 x x / 25.4) [+ int(space x x / 25.4)] + inked offset
//   feed   = (corr + rows / resY x 25.4) / mm per pulse, the fraction carried
#include <gtest/gtest.h>

#include "TransferTestSupport.h"

namespace {

class PassGeometryTest : public TransferTest {
protected:
    CDataTransfer& Prepared(int bits = 1) {
        Load("KM1024i_8C.ini");
        SetTask(720, 720, bits);
        CDataTransfer& t = Build();
        t.PrepareBand(0, 0, 0);
        return t;
    }
};

TEST_F(PassGeometryTest, TravelOverThePrintedSpan) {
    CDataTransfer& t = Prepared();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    t.m_nPrintColumns = 8000;
    t.m_bExtraSpan = 0;
    EXPECT_EQ(t.GetPassTravelPulses(), 38005);
    p.IfSpacePrint = 1;
    p.SpaceBeforePic = 10;
    p.SpaceAfterPic = 5;
    EXPECT_EQ(t.GetPassTravelPulses(), 39422);
    p.IfSpacePrint = 0;
    // The extra span counts once, then is used up.
    t.m_nPrintColumns = 4000;
    t.m_bExtraSpan = 1;
    t.m_nExtraSpan = 4000;
    EXPECT_EQ(t.GetPassTravelPulses(), 38005);
    EXPECT_EQ(t.m_nExtraSpan, 0);
    EXPECT_EQ(t.GetPassTravelPulses(), 24671);
    // Two bits per pixel: the span is in bits.
    t.m_nBitsPerPixel = 2;
    t.m_nPrintColumns = 16000;
    t.m_bExtraSpan = 0;
    EXPECT_EQ(t.GetPassTravelPulses(), 38005);
    // A blank pass with blank skipping does not move the carriage.
    t.m_bIgnoreBlank = 1;
    t.m_nPrintColumns = 0;
    EXPECT_EQ(t.GetPassTravelPulses(), 0);
    t.m_nBandSpan = 0;
    EXPECT_EQ(t.GetBandTravelPulses(), 0);
    t.m_nBandSpan = 16000;
    EXPECT_EQ(t.GetBandTravelPulses(), 38005);
}

TEST_F(PassGeometryTest, StartColumnFromTheAccelerationAndTheInkedOffset) {
    struct Case {
        int bits, interp, space, inked, dir;
        int expected;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 1, 1701},
        {1, 0, 1, 0, 1, 1701 + 283},
        {1, 1, 0, 0, 1, 851},  // interpolated: half the X resolution
        {1, 0, 0, 80, 1, 1701 + 80},
        {2, 0, 0, 80, 1, 1701 + 40},  // two bits per pixel: 80 bits are 40 pixels
        {1, 0, 0, 24, 0, 1701 + 24},  // reverse: from the reverse window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        job.reset();
        CDataTransfer& t = Prepared(c.bits);
        CGlobalParam& p = *CGlobalParam::GetInstance();
        p.IfSpacePrint = c.space;
        p.SpaceBeforePic = 10;
        task.m_nInterpIndex = c.interp;
        HeadRowRecord& head = t.m_pHeads[0];
        t.m_nDirection = static_cast<uint8_t>(c.dir);
        head.m_nCurFwdFirst = head.m_nFwdFirst + c.inked;
        head.m_nCurRevFirst = head.m_nRevFirst + c.inked;
        EXPECT_EQ(t.GetPassStartColumn(0), c.expected);
    }
}

TEST_F(PassGeometryTest, FeedCarriesThePulseFraction) {
    CDataTransfer& t = Prepared();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    for (auto* table : {&p.StepPass, &p.StepPassMicro}) std::fill(table->begin(), table->end(), 0);
    // One row at 720 dpi is 25.4 / 720 mm: 10.4 pulses of this size.
    t.m_dMmPerPulseY = 25.4 / 720 / 10.4;
    EXPECT_EQ(t.GetPassFeed(1), 10);
    EXPECT_NEAR(t.m_dPulseCarry, 0.4, 1e-9);
    EXPECT_EQ(t.GetPassFeed(1), 10);
    EXPECT_NEAR(t.m_dPulseCarry, 0.8, 1e-9);
    EXPECT_EQ(t.GetPassFeed(1), 11);
    EXPECT_NEAR(t.m_dPulseCarry, 0.2, 1e-9);
    // The default step: the rows of the last preparation, carry untouched.
    t.m_nFeedRows = 1;
    EXPECT_EQ(t.GetPassFeed(-1), 10);
    EXPECT_EQ(t.GetPassFeed(-1), 10);
    EXPECT_NEAR(t.m_dPulseCarry, 0.2, 1e-9);
    EXPECT_EQ(t.GetPassFeed(0), 0);
}

// The correction entry: row = feather-lines index, column = PASS index
// (interpolated tasks take the entry of twice the passes). Row 1 of the
// sample: StepPass 1,-1,-3,2,0,-2,3,1 and StepPassMicro 1,4,-4,-1,2,5,-3,0.
TEST_F(PassGeometryTest, CorrectionEntryOfThePassAndFeatherLines) {
    CDataTransfer& t = Prepared();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    ASSERT_EQ(p.StepPass.size(), 40u);
    p.CurFeatherLinesIndex = 1;
    task.m_nPassIndex = 2;  // PASS 4
    t.GetPassFeed(100);
    EXPECT_EQ(t.m_nStepDots, -3);
    EXPECT_EQ(t.m_dStepMicro, -4);
    task.m_nInterpIndex = 1;  // PASS 8 at index 4
    t.GetPassFeed(100);
    EXPECT_EQ(t.m_nStepDots, 0);
    EXPECT_EQ(t.m_dStepMicro, 2);

    // The whole feed of 100 rows at PASS 4, flat bed: corr in mm plus rows.
    task.m_nInterpIndex = 0;
    p.ImproveMaskRev = 0;
    t.m_dPulseCarry = 0;
    const double f = p.GetMmPerPulseY();
    const double mm = -3.0 / 720 * 25.4 + f * -4 / 20 + 100.0 / 720 * 25.4;
    EXPECT_NEAR(t.GetPassFeed(100), static_cast<int>(mm / t.m_dMmPerPulseY), 1);
    // Masks in both directions double the correction.
    p.ImproveMaskRev = 1;
    task.m_nDirectionIndex = 0;
    t.m_dPulseCarry = 0;
    const double doubled = 2 * (-3.0 / 720 * 25.4 + f * -4 / 20) + 100.0 / 720 * 25.4;
    EXPECT_NEAR(t.GetPassFeed(100), static_cast<int>(doubled / t.m_dMmPerPulseY), 1);
}

// A step table shorter than the entry feeds without a correction, never
// reading past the table.
TEST_F(PassGeometryTest, ShortStepTableCorrectsNothing) {
    CDataTransfer& t = Prepared();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.CurFeatherLinesIndex = 4;
    task.m_nPassIndex = 7;
    p.StepPass.resize(10);
    p.StepPassMicro.clear();
    t.m_dMmPerPulseY = 25.4 / 720 / 10.0;
    EXPECT_NEAR(t.GetPassFeed(8), 80, 1);
    EXPECT_EQ(t.m_nStepDots, 0);
    EXPECT_EQ(t.m_dStepMicro, 0);
}

// The white layouts' tables: CWC for style 6 on the roller (the roller does
// not ask WhiteStepCheckType), plain on the flat bed without the check.
TEST_F(PassGeometryTest, WhiteStylesChooseTheirTables) {
    CDataTransfer& t = Prepared();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.IfPrintWhite = 1;
    p.WhiteHeadPrintStyle = 6;
    p.WhiteStepCheckType = 0;
    p.StepPassRoller_CWC.assign(40, 7);
    p.StepPass.assign(40, 5);
    p.StepPass_CWC.assign(40, 9);
    p.CurFeatherLinesIndex = 0;
    t.GetPassFeed(10);
    EXPECT_EQ(t.m_nStepDots, 5);
    p.WhiteStepCheckType = 1;
    t.GetPassFeed(10);
    EXPECT_EQ(t.m_nStepDots, 9);
    p.RollerFlatIfInstall = 1;
    p.RollerFlatMode = 1;
    p.WhiteStepCheckType = 0;
    t.GetPassFeed(10);
    EXPECT_EQ(t.m_nStepDots, 7);
}

TEST_F(PassGeometryTest, CylinderMoveReplacesTheCarry) {
    CDataTransfer& t = Prepared();
    t.m_dMmPerPulseZ = 0.5;
    t.m_dPulseCarry = 0.3;
    EXPECT_EQ(t.GetArcMovePulses(10.25), 20);
    EXPECT_NEAR(t.m_dPulseCarry, 0.5, 1e-9);
    EXPECT_EQ(t.GetArcMovePulses(-3.0), 0);
}

}  // namespace
