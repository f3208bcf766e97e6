// Labels that ran together, so that a row read as one word, or stood on
// one another, on the layouts where they did: each pattern printed through
// its family's own road, drawn dry and judged as the sweep judges it (every
// label and number reads alone and stands apart from its neighbours in the
// row).

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "DryPatternLook.h"
#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/CEightColorTestFactrory.h"
#include "testprint/CFourWhiteTestFactroty.h"
#include "testprint/CKonicaTestFactroty.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/CPolarisTestFactory.h"
#include "testprint/CRowCrossTestFactrory.h"
#include "testprint/CVerOffsetTestFactroty.h"
#include "testprint/CWCVTestFactroty.h"
#include "testprint/TestPrintRequest.h"

namespace {

struct ApartCase {
    const char* name;
    dry_look::MakeFamily make;
    int type;
    const char* model;
    GridLayout layout;  // no colours: the model as shipped
    // A layout grown from the model (LayoutWalk's kind), in place of the grid's.
    ModelLayout grown = {};
};

void PrintTo(const ApartCase& c, std::ostream* os) { *os << c.name; }

class LabelsApartTest : public TestPrintTest, public ::testing::WithParamInterface<ApartCase> {};

TEST_P(LabelsApartTest, EveryLabelStandsApartFromItsNeighbours) {
    const ApartCase& c = GetParam();
    CGlobalParam& p = Load(c.model);
    c.layout.ApplyTo(p);
    c.grown.ApplyTo(p);
    dry_look::AsTestPrintThreadLeavesIt(p);
    const dry_look::Outcome out = dry_look::PrintDry(c.make, c.type, host);
    ASSERT_TRUE(out.served);
    ASSERT_TRUE(out.printed) << (host.messages.empty() ? "" : host.messages.front());
    std::string lines;
    for (const std::string& f : out.faults) lines += f + "\n";
    EXPECT_TRUE(out.faults.empty()) << out.faults.size() << " faults:\n" << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LabelsApartTest,
    ::testing::Values(
        // The Kyocera sample's head arrangement ("0C0K0M0K0Y0K").
        ApartCase{"KyoceraHeadArrangement", &MakeDry<CKonicaTestFactroty>, kTestVertical,
                  "KyoceraKJ4A_CMYK.ini", {}},
        // Two-digit white labels at the tilt marks' pitch ("9W10W11W").
        ApartCase{"RowCrossTilt6x4on2Levels4W1328", &MakeDry<CRowCrossTestFactrory>,
                  kTestHeadTilt, "KM1024i_8C.ini", {6, 4, 2, 4, 0, 1328}},
        // The reference and tested labels of the eight-colour ladder, the
        // white ones of two digits ("0K8W0K12W0K").
        ApartCase{"EightColorVertical8x4on2Levels4W512",
                  &MakeDry<CEightColorTestFactrory>, kTestVertical,
                  "KM1024i_6C2W_VerOffset.ini", {8, 4, 2, 4, 0, 512}},
        // 128-nozzle heads, whose few nozzles leave the labels of the
        // vertical alignment no row of their own: the comb and bar labels
        // ran together ("0K1C", 23 or 37 blank columns of the 40 that read
        // apart) where a smaller label set reads apart.
        ApartCase{"KtVertical4x3on3Levels2W128", &MakeDry<CKtTestFactrory>, kTestVertical,
                  "KM512_UVUSB.ini", {}, {"KM512_UVUSB.ini", 4, 3, 3, 2, 0, 128}},
        ApartCase{"KonicaVertical6x1on1Level2WAhead128", &MakeDry<CKonicaTestFactroty>,
                  kTestVertical, "KM512_UVUSB.ini", {}, {"KM512_UVUSB.ini", 6, 1, 1, 2, -1, 128}},
        ApartCase{"KonicaVertical2x2on2Levels1WBehind128", &MakeDry<CKonicaTestFactroty>,
                  kTestVertical, "KM1024i_6C2W_WhiteBehind.ini", {},
                  {"KM1024i_6C2W_WhiteBehind.ini", 2, 2, 2, 1, 1, 128}},
        ApartCase{"EightColorVertical6x2on2Levels4WAhead128", &MakeDry<CEightColorTestFactrory>,
                  kTestVertical, "RicohGen5_CMYK2WV.ini", {},
                  {"RicohGen5_CMYK2WV.ini", 6, 2, 2, 4, -1, 128}},
        // The thick bars' labels of the head-arrangement ladder, which a
        // 128-nozzle head leaves no second row ("0K1K", 37 blank columns).
        ApartCase{"PolarisVertical6x2on1Level128", &MakeDry<CPolarisTestFactory>, kTestVertical,
                  "RicohGen5_CMYK2WV.ini", {}, {"RicohGen5_CMYK2WV.ini", 6, 2, 1, 0, 0, 128}},
        // White heads a row off the colours' (WhiteHeadVerPos 1): between
        // two head groups no whole nozzle takes the row up, and a white
        // label of the first row stood a row into the colour label of the
        // second.
        ApartCase{"VerOffsetVertical8x2on1Level2WRowOff1280", &MakeDry<CVerOffsetTestFactroty>,
                  kTestVertical, "KM1024i_6C2W_WhiteBehind.ini", {},
                  {"KM1024i_6C2W_WhiteBehind.ini", 8, 2, 1, 2, 0, 1280, 1}},
        // Labels of two digits (white heads numbered past nine): each tens
        // digit stood on the label or number before it, or reached past its
        // nozzle block into the next block's dashes.
        ApartCase{"RowCrossBidirectional6x4on2Levels4W1328", &MakeDry<CRowCrossTestFactrory>,
                  kTestBidirectional, "KM1024i_8C.ini", {}, {"KM1024i_8C.ini", 6, 4, 2, 4, 0, 1328}},
        ApartCase{"FourWhiteBidirectional8x4on2Levels4WAhead1328",
                  &MakeDry<CFourWhiteTestFactroty>, kTestBidirectional, "KM1024i_8C.ini", {},
                  {"KM1024i_8C.ini", 8, 4, 2, 4, -1, 1328}},
        ApartCase{"WCVNozzleCheck6x4on2Levels4W256", &MakeDry<CWCVTestFactroty>, kTestNozzleCheck,
                  "KM1024i_6C2W_VerOffset.ini", {},
                  {"KM1024i_6C2W_VerOffset.ini", 6, 4, 2, 4, 0, 256}},
        ApartCase{"VerOffsetNozzleCheck6x4on2Levels4W128", &MakeDry<CVerOffsetTestFactroty>,
                  kTestNozzleCheck, "KM1024i_6C2W_VerOffset.ini", {},
                  {"KM1024i_6C2W_VerOffset.ini", 6, 4, 2, 4, 0, 128}},
        ApartCase{"EightColorNozzleCheck8x4on2Levels3W1280", &MakeDry<CEightColorTestFactrory>,
                  kTestNozzleCheck, "RicohGen5_CMYK2WV.ini", {},
                  {"RicohGen5_CMYK2WV.ini", 8, 4, 2, 3, 0, 1280}},
        ApartCase{"EightColorVerticalCorrection6x4on2Levels4W1280",
                  &MakeDry<CEightColorTestFactrory>, kTestVerticalCorrection,
                  "RicohGen5_CMYK2WV.ini", {}, {"RicohGen5_CMYK2WV.ini", 6, 4, 2, 4, 0, 1280}},
        ApartCase{"KonicaVerticalCorrection6x4on2Levels4W1328", &MakeDry<CKonicaTestFactroty>,
                  kTestVerticalCorrection, "RicohGen5_CMYK2WV.ini", {},
                  {"RicohGen5_CMYK2WV.ini", 6, 4, 2, 4, 0, 1328}},
        ApartCase{"KonicaHorizontal6x4on2Levels3W256", &MakeDry<CKonicaTestFactroty>,
                  kTestHorizontal, "Polaris512_4G_CMYK.ini", {},
                  {"Polaris512_4G_CMYK.ini", 6, 4, 2, 3, 0, 256}},
        ApartCase{"VerOffsetQuickHorizontal8x4on2Levels3W1024", &MakeDry<CVerOffsetTestFactroty>,
                  kTestQuickHorizontal, "KM1024i_6C2W_VerOffset.ini", {},
                  {"KM1024i_6C2W_VerOffset.ini", 8, 4, 2, 3, 0, 1024}},
        // White heads a head ahead on small heads: the bidirectional labels
        // of the two leads landed side by side with 15 blank columns.
        ApartCase{"KonicaBidirectional6x4on2Levels3WAhead128", &MakeDry<CKonicaTestFactroty>,
                  kTestBidirectional, "KM1024i_6C2W_VerOffset.ini", {},
                  {"KM1024i_6C2W_VerOffset.ini", 6, 4, 2, 3, -1, 128}}),
    [](const ::testing::TestParamInfo<ApartCase>& info) { return std::string(info.param.name); });

}  // namespace
