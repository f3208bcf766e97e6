// The horizontal test of the sample models whose heads do not all print on
// the reference head's rows, as the operator prints it from the workbench
// ("6 Horizontal test": the Kyocera model's second head group a head level
// on, with the KM1024 family; the VerOffset model's white heads set back by
// their vertical offset, with the TwoBit family; the WhiteBehind model's
// white heads a head's rows behind, with the KM1024 and FourWhite families),
// on the stand-in: on the media it rebuilds, every channel as it landed,
// every scale's brackets stand over its reference ticks, and every label and
// number by them reads on its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "TestPaths.h"
#include "VernierBrackets.h"
#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"

namespace {

using media_glyphs::Count;
using media_glyphs::Glyph;
using media_glyphs::Plane;

struct RoadCase {
    const char* family;
    const char* model;
    int mediaRows;
    int references, brackets;  // scales the judge reads
    int halfTicks;             // numbers +n .. -n under each reference
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.family << " on " << c.model; }

class VernierBracketsMediaImageTest : public MediaImageTest,
                                      public ::testing::WithParamInterface<RoadCase> {};

TEST_P(VernierBracketsMediaImageTest, EveryScalesBracketsStandOverItsReferenceTicks) {
    const RoadCase& c = GetParam();
    CGlobalParam& p = StandInModel(c.model);
    // White heads print as the colours (the stand-in leaves them dry else).
    p.IfPrintWhite = 1;
    // The stand-in's heads stand where the model puts them: with no error
    // entered, every head's middle tick meets its reference's.
    for (auto* tables : {&p.HoriPositiveErr, &p.HoriNagetiveErr})
        for (auto& table : *tables) std::fill(table.begin(), table.end(), 0);
    std::fill(p.BidiErr.begin(), p.BidiErr.end(), 0);
    model->SetKeptDataBudget(1536ull << 20);
    TaskItem shape;
    const boardsim::SimMediaImage image =
        Print(c.family, kTestHorizontal, c.mediaRows, p.CaliResolutionX, &shape);
    ASSERT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    // The media after each pass, so that each pass's ink is told apart (a
    // head's brackets cross its own channel's reference ticks).
    boardsim::SimMediaJob media(
        *CGlobalParam::GetInstance(),
        {shape.m_nPrintXDpi, shape.m_nPrintYDpi, std::max(shape.m_nBitsPerDot, 1), p.ColorNo,
         shape.m_nBytesPerRow, c.mediaRows});
    std::vector<boardsim::SimMediaImage> afterPass;
    // The passes are read where the stand-in keeps them.
    model->ReadPasses([&](const std::vector<const boardsim::SimPass*>& passes) {
        afterPass.resize(passes.size());
        for (std::size_t k = 0; k < passes.size(); ++k) {
            std::string error;
            const std::vector<const boardsim::SimPass*> upTo(passes.begin(),
                                                             passes.begin() + static_cast<long>(k) + 1);
            ASSERT_TRUE(boardsim::SimMediaImage::Compose(media, upTo, media.BandRows(),
                                                         &afterPass[k], &error))
                << error;
        }
    });
    if (HasFatalFailure()) return;
    // The heads of a level take turns on the rows: one head's nozzles stand
    // that many media rows apart.
    GlyphSet set;
    ASSERT_TRUE(set.Load(stelmar_test::BinDir(), shape.m_nPrintXDpi)) << set.Error();
    TaskItem task;
    task.m_nPrintXDpi = shape.m_nPrintXDpi;
    CTestPrintBase reader(&host, &task, 0, &set);
    const int levels = reader.m_nMaxHeadLevel + 1;
    const int pitch = std::max(levels < 2 ? p.GroupNo : p.GroupNo / levels, 1);
    VernierBrackets judged(pitch);
    const std::vector<std::string> faults = VernierBracketFaults(afterPass, pitch, &judged);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n"
                                << ::testing::PrintToString(faults);
    // A reference scale a head, and every head's upper and lower brackets
    // but the reference head's upper ones.
    EXPECT_EQ(judged.References(), c.references);
    EXPECT_EQ(judged.Brackets(), c.brackets);

    // Every number and every head's label wherever it stands reads alone:
    // no head's brackets were set over another scale's glyphs.
    const Plane all = Plane::Combined(image);
    const auto alone = [&](const Glyph& g, int atLeast) {
        SCOPED_TRACE(g.name);
        const media_glyphs::Readings found = media_glyphs::CountReadings(all, g);
        EXPECT_GE(found.present, atLeast);
        EXPECT_EQ(found.alone, found.present);
    };
    int labels = 0;
    for (int ch = 0; ch < p.ColorNo; ++ch)
        for (int g = 0; g < p.GroupNo; ++g) {
            Glyph label{"label " + std::to_string(ch) + "," + std::to_string(g), {},
                        reader.m_nLabelGlyphW, reader.m_nLabelGlyphH, pitch};
            auto bytes = reader.ReadColourLabelGlyph(ch, g, 2);
            label.bytes.assign(bytes.get(), bytes.get() + label.w * label.h);
            alone(label, 0);
            labels += Count(all, label);
        }
    EXPECT_EQ(labels, c.references);
    // The numbers, wherever they stand whole, read alone (whether each
    // scale's outermost number prints whole is the labels' matter).
    for (int v = 1; v <= c.halfTicks; ++v) {
        Glyph number{"number " + std::to_string(v), {}, reader.m_nNumberGlyphW,
                     reader.m_nNumberGlyphH, pitch};
        auto bytes = reader.ReadDigitGlyph(true, v);
        number.bytes.assign(bytes.get(), bytes.get() + number.w * number.h);
        alone(number, 1);
    }
}

const RoadCase kRoads[] = {
    // The 1K and 1M scales printed references only, their brackets a head
    // level away, and the 0M scale two heads' brackets.
    {"CKM1024TestFactroty", "KyoceraKJ4A_CMYK.ini", 8000, 8, 15, 9},
    // White heads set back by their vertical offset: their brackets where
    // their nozzles print, as the plan has them.
    {"CTwoBitTestFactroty", "KM1024i_6C2W_VerOffset.ini", 8000, 16, 31, 8},
    // White heads behind the colours (WhiteHeadVerPos), where they sit on
    // the carriage: the colour heads' test ("6"), and the white heads'
    // ("7"), whose brackets print after the feed that brings them over the
    // references (a white head's upper and lower brackets).
    {"CKM1024TestFactroty", "KM1024i_6C2W_WhiteBehind.ini", 12000, 12, 23, 8},
    {"CFourWhiteTestFactroty", "KM1024i_6C2W_WhiteBehind.ini", 12000, 4, 8, 8},
};

INSTANTIATE_TEST_SUITE_P(WorkbenchRoads, VernierBracketsMediaImageTest,
                         ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             std::string name = info.param.model;
                             std::string family = info.param.family;
                             return family.substr(1, family.find("Test") - 1) + "_" +
                                    name.substr(0, name.find('.'));
                         });

}  // namespace
