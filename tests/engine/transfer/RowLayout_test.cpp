// Line width, strips, calibration margins, head windows and the extra band
// rows, worked by hand on the KM1024i sample (spread 960 bytes at 720 dpi,
// heads 18 mm apart) and the Kyocera and Polaris samples.
#include <gtest/gtest.h>

#include "TransferTestSupport.h"

namespace {

// Strip of 3 + 5 mm at 720 dpi: 10 random bytes, 28 bytes in all.
TEST_F(TransferTest, StripsSitBesideTheImage) {
    struct Case {
        int pos, left, right, leftBit, rightBit, imageStart;
    };
    const Case cases[] = {
        {0, 28, 0, 8 * 960, -1, 988},
        {1, 0, 28, -1, 8 * (960 + 1000 + 28 - 10), 960},
        {2, 28, 28, 8 * 960, 8 * (960 + 1000 + 2 * 28 - 10), 988},
    };
    for (const Case& c : cases) {
        job.reset();
        CGlobalParam& p = Load("KM1024i_8C.ini");
        p.Strip = 1;
        p.StripPos = c.pos;
        SetTask(720, 720);
        CDataTransfer& t = Build();
        EXPECT_EQ(t.m_nStripTrueBytes, 10);
        EXPECT_EQ(t.m_nStripBytes, 28);
        EXPECT_EQ(t.m_nLeftStripBytes, c.left) << c.pos;
        EXPECT_EQ(t.m_nRightStripBytes, c.right) << c.pos;
        EXPECT_EQ(t.m_nLeftStripBit, c.leftBit) << c.pos;
        EXPECT_EQ(t.m_nRightStripBit, c.rightBit) << c.pos;
        EXPECT_EQ(t.m_nImageStart, c.imageStart) << c.pos;
        EXPECT_EQ(t.m_nRowBytes, 1000 + 2 * 960 + c.left + c.right) << c.pos;
        EXPECT_EQ(t.GetWindowBits(), 8 * (1000 + 960 + c.left + c.right)) << c.pos;
    }
}

// Kyocera: strips of 8 and 23 bytes at 600 dpi; 1001 + 324 + 46 is odd, so
// the spread grows to 325 and the strip bits follow it. Without strips the
// same rule holds (1001 + 324 odd), and an even width keeps the spread.
TEST_F(TransferTest, KyoceraWindowsAreWholeBytePairsWithAndWithoutStrips) {
    struct Case {
        int strip, line, spread, windowBytes;
    };
    const Case cases[] = {{1, 1001, 325, 1372}, {0, 1001, 325, 1326}, {0, 1000, 324, 1324}};
    for (const Case& c : cases) {
        job.reset();
        CGlobalParam& p = Load("KyoceraKJ4A_CMYK.ini");
        p.Strip = c.strip;
        p.StripPos = 2;
        SetTask(600, 600);
        task.m_nBytesPerRow = c.line;
        CDataTransfer& t = Build();
        EXPECT_EQ(t.m_nSpreadBytes, c.spread);
        EXPECT_EQ(t.GetWindowBits(), 8 * c.windowBytes);
        EXPECT_EQ(t.GetWindowBits() / 8 % 2, 0);
        if (c.strip == 1) {
            EXPECT_EQ(t.m_nLeftStripBit, 8 * 325);
            EXPECT_EQ(t.m_nRightStripBit, 8 * (325 + 1001 + 46 - 8));
            EXPECT_EQ(t.m_nRowBytes, 1001 + 650 + 46);
        }
        // A narrower width the job asks for stays a byte pair too.
        t.ComputeBandGeometryForWidth(c.line - 1);
        EXPECT_EQ(t.GetWindowBits() / 8 % 2, 0);
    }
}

// Table t = index of 720 in 540&720&1080&1440 (1) + speed 0. Head 0 is the
// leftmost (0 mm), head 15 the rightmost (270 mm).
TEST_F(TransferTest, CalibrationErrorsWidenTheMarginsAndMoveTheHeadWindows) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.HoriNagetiveErr[1][0] = -20;  // left margin 20 / 8 + 1
    p.HoriPositiveErr[1][0] = 5;
    p.HoriNagetiveErr[1][15] = 9;
    p.HoriPositiveErr[1][15] = 17;  // right margin 17 / 8 + 1
    p.HoriPositiveErr[1][1] = 4;
    p.HoriNagetiveErr[1][1] = -6;
    SetTask(720, 720);
    CDataTransfer& t = Build();
    EXPECT_EQ(t.m_nLeftCaliBytes, 3);
    EXPECT_EQ(t.m_nRightCaliBytes, 3);
    EXPECT_EQ(t.m_nRowBytes, 1000 + 2 * 966);
    EXPECT_EQ(t.m_nImageStart, 966);
    EXPECT_EQ(t.m_nWindowFirstBit, 8 * 963);
    EXPECT_EQ(t.GetWindowBits(), 8 * 1966);
    const HeadRowRecord& head = t.m_pHeads[1];  // head 1 at 18 mm: 510 bits
    EXPECT_EQ(head.m_nPosErr, 4);
    EXPECT_EQ(head.m_nNegErr, -6);
    EXPECT_EQ(head.m_nFwdFirst, 7704 - 510 - 4);
    EXPECT_EQ(head.m_nFwdLast, 7190 + 15728 - 1);
    EXPECT_EQ(head.m_nRevLast, 7704 + 15728 - 1 - 510 + 6);
    EXPECT_EQ(head.m_nRevFirst, 22927 - 15728 + 1);
}

// Interpolated printing at 720 dpi reads the table of 360 dpi (not listed: 0) and
// doubles the errors; 2 bits per pixel doubles them again, and the spread.
TEST_F(TransferTest, InterleaveAndTwoBitsScaleTheErrors) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.HoriNagetiveErr[0][0] = -20;
    p.HoriPositiveErr[0][15] = 3;
    p.HoriPositiveErr[0][1] = 5;
    SetTask(720, 720, 2);
    task.m_nInterpIndex = 1;
    CDataTransfer& t = Build();
    EXPECT_EQ(t.m_nSpreadBytes, 7677 * 2 / 8 + 1);
    EXPECT_EQ(t.m_nLeftCaliBytes, 80 / 8 + 1);
    EXPECT_EQ(t.m_nRightCaliBytes, 12 / 8 + 1);
    EXPECT_EQ(t.m_pHeads[1].m_nPosErr, 20);
    EXPECT_EQ(t.m_pHeads[1].m_nHoriPos, 510 * 2);
}

TEST_F(TransferTest, CopiesAndCutsSetTheLineWidth) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    SetTask(720, 720);
    task.m_bCut = 1;
    task.m_nCutFirstByte = 100;
    task.m_nCutLastByte = 399;
    EXPECT_EQ(Build().m_nLineBytes, 300);

    // Three copies 10 mm apart: 35 bytes before copies 1 and 2.
    job.reset();
    SetTask(720, 720);
    task.m_nHoriCopies = 3;
    EXPECT_EQ(Build().m_nLineBytes, 3000 + 2 * 35);

    // Two sheets: sheet 0 is 500 mm wide and the image 282.2 mm, so sheet 1
    // starts int(500 - 282.2 + 20) = 237 mm on (839 bytes); the next offset is
    // the 30 mm gap (106 bytes); the others are 0.
    job.reset();
    p.OriginPrintStyle = 1;
    p.Origin = 1;
    p.PaperWidthList = {500, 0, 0, 0, 0};
    p.MultiTaskGapHoriList = {0, 20, 30, 0, 0, 0};
    SetTask(720, 720);
    task.m_nHoriCopies = 2;
    EXPECT_EQ(Build().m_nLineBytes, 2000 + 839 + 106);
}

// Polaris at 800 dpi (interlace 2, cali 400 x 1): 30 rows at the calibration
// resolution are 60 band rows.
TEST_F(TransferTest, WhiteHeadOffsetGivesShiftRowsToOneSide) {
    struct Case {
        int ifPrintWhite, style, verPos, colourRows, whiteRows;
    };
    const Case cases[] = {{0, 2, -30, 60, 0},
                          {0, 2, 30, 0, 60},
                          {1, 0, -30, 60, 0},
                          {1, 2, 30, 60, 0},
                          {1, 2, -30, 60, 0}};
    for (const Case& c : cases) {
        job.reset();
        CGlobalParam& p = Load("Polaris512_CMYKW.ini");
        p.IfPrintWhite = c.ifPrintWhite;
        p.WhiteHeadPrintStyle = c.style;
        p.WhiteHeadVerPos = c.verPos;
        SetTask(400, 800);
        Build(true);
        EXPECT_EQ(Transfer(0).m_nWhiteShiftRows, c.colourRows) << c.ifPrintWhite << c.verPos;
        EXPECT_EQ(Transfer(4).m_nWhiteShiftRows, c.whiteRows) << c.ifPrintWhite << c.verPos;
        EXPECT_EQ(Transfer(0).m_nBandRows, 1024 + c.colourRows);
    }
    // A test pattern (no loader) has no shift rows, no used width and no blank skipping.
    job.reset();
    CGlobalParam& p = Load("Polaris512_CMYKW.ini");
    p.WhiteHeadVerPos = -30;
    p.IgnoreBlank = 1;
    SetTask(400, 800);
    CDataTransfer& t = Build(false);
    EXPECT_EQ(t.m_nWhiteShiftRows, 0);
    EXPECT_EQ(t.m_nUsedWidth, 0);
    EXPECT_EQ(t.m_bIgnoreBlank, 0);
}

// Ricoh heads shifted inside: channel heads 0 and 4 (h mod 4 = 0) get
// interlace / 2 rows; with white rows heads 2 and 6 (channels 1 and 3).
TEST_F(TransferTest, RicohInternalShiftAddsHalfTheInterlace) {
    for (int rowMode : {0, 1}) {
        job.reset();
        CGlobalParam& p = Load("RicohGen5_CMYK2WV.ini");
        p.RicohInternalShift = 1;
        p.WhiteRowMode = rowMode;
        SetTask(1200, 2400);
        Build();
        for (int channel = 0; channel < 4; ++channel) {
            const bool shifted = rowMode == 0 ? channel % 2 == 0 : channel % 2 == 1;
            EXPECT_EQ(Transfer(channel).m_nVerOffsetRows, shifted ? 1 : 0) << rowMode << channel;
        }
    }
}

}  // namespace
