// Layouts where the pattern sweep found numbers and labels under other ink
// or over one another on the media, each printed through its family's own
// road, drawn dry and judged as the sweep judges it (DryPatternLook.h):
// the white heads a head ahead of the colours or behind them (their lead
// laying their passes that many rows off the colours' on the media),
// blocks taller than a small head, a pairs ladder of more than four
// channels, the white heads' next pass after a feed past the ladder or the
// lines (the KM1024i_6C2W_WhiteBehind sample), the white marks after the
// blocks of white channels that take no role, the second white marks' labels
// with no feed after the first's, copies of a white label of two digits, the
// bidirectional labels a half band's feed after the lines of four groups,
// and reference numbers at 1200 dpi on 128-nozzle heads, one pass whose
// heads' marks are meant to meet where the white heads' lead would set them
// apart, the reference numbers of a row of scales short of rows with the
// white heads a row off the colours', and bidirectional labels of two
// digits wider than the line pitch.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "DryPatternLook.h"
#include "LayoutSupport.h"
#include "TestPrintFixture.h"
#include "TestPaths.h"
#include "config/CGlobalParam.h"
#include "engine/transfer/PlacedGlyph.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/CEightColorTestFactrory.h"
#include "testprint/CFourWhiteTestFactroty.h"
#include "testprint/CKonicaTestFactroty.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/CPolarisTestFactory.h"
#include "testprint/CxWhiteHeadHoriArray.h"
#include "testprint/TestPrintRequest.h"

namespace {

struct LeadCase {
    const char* family;
    dry_look::MakeFamily make;
    int type;
    ModelLayout layout;
    const char* why;
};

void PrintTo(const LeadCase& c, std::ostream* os) {
    *os << c.family << " type " << c.type << " on " << c.layout.Name() << " (" << c.why << ")";
}

class WhiteLeadLayoutsTest : public TestPrintTest, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(WhiteLeadLayoutsTest, NumbersAndLabelsReadAlone) {
    const LeadCase& c = GetParam();
    CGlobalParam& p = Load(c.layout.model);
    c.layout.ApplyTo(p);
    dry_look::AsTestPrintThreadLeavesIt(p);
    const dry_look::Outcome out = dry_look::PrintDry(c.make, c.type, host);
    ASSERT_TRUE(out.printed) << (host.messages.empty() ? std::string() : host.messages.front());
    std::string lines;
    for (const std::string& f : out.faults) lines += f + "\n";
    EXPECT_TRUE(out.faults.empty()) << out.faults.size() << " faults:\n" << lines;
}

// The lead check reads the glyphs the job's measure placed, not a drawing
// of its own: every drawing of the pattern places the same glyphs, where
// the print draws them too (after the job is sized, with rows).
TEST_P(WhiteLeadLayoutsTest, EveryDrawingPlacesTheGlyphsTheMeasurePlaced) {
    const LeadCase& c = GetParam();
    CGlobalParam& p = Load(c.layout.model);
    c.layout.ApplyTo(p);
    dry_look::AsTestPrintThreadLeavesIt(p);
    using Glyphs = std::vector<std::vector<PlacedGlyph>>;
    Glyphs measured, drawn;
    bool looked = false;
    auto factory = c.make([&](CTestPrintBase& t) {
        looked = true;
        t.PreparePrint();
        t.InitTransfers(0.0);
        t.MeasurePattern(&measured);
        t.MeasurePattern(&drawn);
    });
    factory->m_strGlyphFolder = stelmar_test::BinDir();
    factory->PrintTest(&host, c.type, -1, -1, -1, -1);
    ASSERT_TRUE(looked) << (host.messages.empty() ? std::string() : host.messages.front());
    std::size_t glyphs = 0;
    for (const auto& pass : measured) glyphs += pass.size();
    EXPECT_GT(glyphs, 0u) << "the pattern places glyphs";
    ASSERT_EQ(drawn.size(), measured.size()) << "passes";
    for (std::size_t pass = 0; pass < measured.size(); ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        ASSERT_EQ(drawn[pass].size(), measured[pass].size());
        for (std::size_t i = 0; i < measured[pass].size(); ++i) {
            const PlacedGlyph& a = measured[pass][i];
            const PlacedGlyph& b = drawn[pass][i];
            EXPECT_TRUE(a.channel == b.channel && a.firstByte == b.firstByte &&
                        a.bytesPerRow == b.bytesPerRow && a.rows == b.rows && a.bytes == b.bytes)
                << "glyph " << i << " of channel " << a.channel << " at byte " << a.firstByte;
        }
    }
}

const LeadCase kWhiteLeadCases[] = {
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestVertical,
     {"Polaris512_CMYK4G.ini", 4, 4, 1, 3, -1, 256},
     "whites a head ahead, less than the blocks: the white blocks a feed clear of the colours'"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestVertical,
     {"KM1024i_6C2W_VerOffset.ini", 6, 4, 1, 4, -1, 1024},
     "whites a head ahead, more than the blocks: no feed between the blocks"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestVertical,
     {"RicohGen5_CMYK2WV.ini", 5, 2, 2, 3, 0, 128},
     "blocks taller than a 128-nozzle head: the marks' labels a feed clear of them"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestVertical,
     {"KM1024i_6C2W_VerOffset.ini", 8, 2, 1, 4, -1, 256},
     "four whites ahead: no feed between the marks passes, the second's labels the next rows"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestVertical,
     {"KM1024i_6C2W_VerOffset.ini", 8, 4, 2, 4, 0, 256},
     "four groups on two levels: a white label of two digits beside its copies takes the next row"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestBidirectional,
     {"KM1024i_8C.ini", 3, 3, 1, 2, -1, 128},
     "whites ahead: the labels a feed past the reference lines"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestBidirectional,
     {"RicohGen5_CMYK2WV.ini", 8, 3, 3, 3, -1, 128},
     "whites ahead on three levels"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestVertical,
     {"KM1024i_6C2W_VerOffset.ini", 4, 4, 1, 2, 0, 256},
     "two whites of four channels, no white role: the marks a feed clear of the white blocks"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestBidirectional,
     {"KM1024i_8C.ini", 8, 4, 1, 3, 0, 256},
     "four groups of eight channels, half a band's feed: the labels clear of the lines"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestBidirectional,
     {"KM1024i_8C.ini", 8, 4, 1, 1, 0, 128}, "the same with one white on 128-nozzle heads"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestHorizontal,
     {"KM512_UVUSB.ini", 5, 2, 1, 3, -1, 512},
     "whites ahead: their scales printed first meet the references a lead later"},
    {"FourWhite", &MakeDry<CFourWhiteTestFactroty>, kTestNozzleCheck,
     {"KM512_UVUSB.ini", 5, 2, 1, 4, -1, 512}, "whites ahead: the dashes a lead apart"},
    {"Polaris", &MakeDry<CPolarisTestFactory>, kTestVertical,
     {"Polaris512_4G_CMYK.ini", 8, 2, 1, 4, 1, 256},
     "eight channels on two groups: the reference's pairs in a span of their own"},
    {"Kt", &MakeDry<CKtTestFactrory>, kTestVertical, {"KM1024i_6C2W_WhiteBehind.ini"},
     "the sample's whites behind: the staircase a feed and the lead past the ladder's labels"},
    {"xWhite", &MakeDry<CxWhiteHeadHoriArray>, kTestVertical, {"KM1024i_6C2W_WhiteBehind.ini"},
     "the sample's whites behind: the ladder feed counts the lead"},
    {"Polaris", &MakeDry<CPolarisTestFactory>, kTestBidirectional,
     {"KM1024i_6C2W_WhiteBehind.ini"}, "the sample's whites behind: the labels past the lines"},
    {"Konica", &MakeDry<CKonicaTestFactroty>, kTestVertical,
     {"KM512_UVUSB.ini", 4, 3, 3, 3, 1, 1280},
     "whites behind on three levels: the comb's next pass a feed and the lead on"},
    {"xWhite", &MakeDry<CxWhiteHeadHoriArray>, kTestHorizontal,
     {"RicohGen5_CMYK2WV.ini", 5, 1, 1, 2, 0, 128},
     "1200 dpi, 128 nozzles: the feed holds the numbers' rows"},
    // One pass of every head meant to meet on the media: each head's marks
    // drawn in the frame of the heads that print latest.
    {"EightColor", &MakeDry<CEightColorTestFactrory>, kTestVerticalCorrection,
     {"RicohGen5_CMYK2WV.ini", 7, 4, 4, 3, -1, 256},
     "whites ahead on four levels: the colours' lines a lead behind the whites' labels"},
    {"Konica", &MakeDry<CKonicaTestFactroty>, kTestVerticalCorrection,
     {"Polaris512_CMYK4G.ini", 5, 3, 1, 4, 1, 256},
     "whites behind on three groups: their lines a lead off the colours' labels"},
    {"Konica", &MakeDry<CKonicaTestFactroty>, kTestVerticalCorrection,
     {"Polaris512_CMYKW.ini", 4, 4, 2, 3, 1, 256}, "whites behind on two levels"},
    {"Konica", &MakeDry<CKonicaTestFactroty>, kTestVerticalCorrection,
     {"Polaris512_V4_CMYKW.ini", 5, 4, 4, 3, -1, 256}, "whites ahead on four levels"},
    {"Konica", &MakeDry<CKonicaTestFactroty>, kTestVertical,
     {"Polaris512_V4_CMYKW.ini", 3, 4, 1, 2, 1, 256},
     "whites behind: their comb a lead off the colours' labels"},
    {"Kt", &MakeDry<CKtTestFactrory>, kTestHorizontal,
     {"KM1024i_8C.ini", 4, 1, 1, 3, 0, 1024, 1},
     "whites a row off: the reference numbers come no nearer the ticks than the lead"},
    {"Kt", &MakeDry<CKtTestFactrory>, kTestBidirectional,
     {"RicohGen5_CMYK2WV.ini", 6, 4, 2, 4, 0, 1328},
     "four whites on four groups: white labels of two digits wider than the line pitch"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, WhiteLeadLayoutsTest, ::testing::ValuesIn(kWhiteLeadCases));

}  // namespace
