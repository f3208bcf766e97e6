// The horizontal verniers that draw with the shared scale drawer (the Kt,
// Konica, VerOffset and FourWhite families) on the media the stand-in
// rebuilds, every channel as it lands together: each number of a reference
// scale (+n .. +1, -1 .. -n) and each label of the heads compared under it
// reads on its own, with no other glyph, tick or bar of any channel in its
// box. At the job's resolution the label by the middle tick is wider than
// the room +1 and -1 leave it; where a white head's offset gives no feed,
// the reference rows print over one another, each with labels of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LayoutSupport.h"
#include "GlyphReadsAlone.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "config/CGlobalParam.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"
#include "platform/StringTable.h"
#include "testprint/TestPrintTexts.h"

namespace {

using boardsim::SimMediaImage;
using media_glyphs::ExpectAlone;
using media_glyphs::Glyph;
using media_glyphs::Plane;

// Which labels a family's reference rows carry: the heads of colour roles
// 0 .. 3 (Kt, Konica), the heads of the white roles 6 .. 9 (FourWhite), or
// the channels of the unshifted and shifted lists (VerOffset); each with the
// numbers 0 and 1 of the first two head groups.
enum class Labels { ColourRoles, WhiteRoles, ChannelLists };

struct VernierLabelCase {
    const char* family;
    const char* model;
    Labels labels;
    int halfTicks;  // numbers +n .. -n
    int mediaRows;
    const char* why;
    int xDpi = 0;  // the job's X resolution (0: the calibration resolution)
    GridLayout grid{};
};

void PrintTo(const VernierLabelCase& c, std::ostream* os) {
    *os << c.family << " on " << c.model << " (" << c.why << ")";
}

class VernierLabelsMediaImageTest : public MediaImageTest,
                                    public ::testing::WithParamInterface<VernierLabelCase> {
protected:
    // The model on the stand-in, white heads printing as the colours (the
    // stand-in leaves white channels dry otherwise), at the calibration
    // resolution the workbench prints the vernier at unless the case says.
    SimMediaImage PrintVernier(const VernierLabelCase& c, TaskItem* shape) {
        CGlobalParam& p = StandInModel(c.model);
        if (c.grid.colours > 0) {
            c.grid.ApplyTo(p);
            model->SetColumnBytes(static_cast<uint32_t>(
                (p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) * (p.OutputBitWidth / 8)));
        }
        p.IfPrintWhite = 1;
        // Up to 18 passes of a whole job's nozzle words.
        model->SetKeptDataBudget(1536ull << 20);
        return Print(c.family, kTestHorizontal, c.mediaRows, c.xDpi > 0 ? c.xDpi : p.CaliResolutionX,
                     shape);
    }

    // The glyphs as the print reads them; one head's nozzles stand every
    // `pitch` media rows (the heads of a level take turns on the rows).
    void ReadGlyphs(int xDpi) {
        ASSERT_TRUE(set.Load(stelmar_test::BinDir(), xDpi)) << set.Error();
        task.m_nPrintXDpi = xDpi;
        reader = std::make_unique<CTestPrintBase>(&host, &task, 0, &set);
        const CGlobalParam& p = *CGlobalParam::GetInstance();
        const int levels = reader->m_nMaxHeadLevel + 1;
        pitch = std::max(levels < 2 ? p.GroupNo : p.GroupNo / levels, 1);
    }
    Glyph Label(int channel, int number) const {
        return media_glyphs::LabelGlyph(*reader, channel, number, pitch);
    }
    Glyph Number(int v) const { return media_glyphs::NumberGlyph(*reader, v, pitch); }
    // The (channel, number) of every label the case's reference rows carry.
    std::set<std::pair<int, int>> LabelsOf(Labels kind) const {
        std::vector<int> channels;
        if (kind == Labels::ChannelLists) {
            channels = reader->m_NoOffsetChannels;
            channels.insert(channels.end(), reader->m_OffsetChannels.begin(),
                            reader->m_OffsetChannels.end());
        } else {
            const int first = kind == Labels::ColourRoles ? 0 : 6;
            for (int r = first; r < first + 4; ++r) channels.push_back(reader->Role(r));
        }
        std::set<std::pair<int, int>> labels;
        for (int c : channels)
            if (c >= 0)
                for (int k = 0; k < 2; ++k) labels.emplace(c, k);
        return labels;
    }


    GlyphSet set;
    std::unique_ptr<CTestPrintBase> reader;
    int pitch = 1;
};

TEST_P(VernierLabelsMediaImageTest, EveryNumberAndLabelReadsOnItsOwn) {
    const VernierLabelCase& c = GetParam();
    TaskItem shape;
    const SimMediaImage image = PrintVernier(c, &shape);
    ASSERT_GT(model->PassCount(), 0u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    ReadGlyphs(shape.m_nPrintXDpi);
    const Plane all = Plane::Combined(image);
    for (int v = 1; v <= c.halfTicks; ++v) {
        const Glyph plus = Number(v);
        ExpectAlone(all, plus);
        ExpectAlone(all, Number(-v), &plus);
    }
    const std::set<std::pair<int, int>> labels = LabelsOf(c.labels);
    EXPECT_FALSE(labels.empty());
    for (const auto& [channel, number] : labels) ExpectAlone(all, Label(channel, number));
}

const VernierLabelCase kVernierLabelCases[] = {
    {"CKtTestFactrory", "KM1024i_8C.ini", Labels::ColourRoles, 10, 3600,
     "720 dpi: the label is wider than the room between +1 and -1"},
    {"CKonicaTestFactroty", "Polaris512_CMYK4G.ini", Labels::ColourRoles, 9, 6000,
     "600 dpi: the label reaches into -1", 600},
    {"CKonicaTestFactroty", "Polaris512_CMYK4G.ini", Labels::ColourRoles, 9, 6000,
     "400 dpi: the label fits between +1 and -1"},
    {"CFourWhiteTestFactroty", "KM1024i_6C2W_WhiteBehind.ini", Labels::WhiteRoles, 8, 5000,
     "white heads a head behind: the reference rows a feed apart"},
};

INSTANTIATE_TEST_SUITE_P(Families, VernierLabelsMediaImageTest, ::testing::ValuesIn(kVernierLabelCases));

// Layouts whose labels the cases above once read, where the vernier prints a
// head's brackets away from its reference or over another head's: nothing
// prints, and the operator is told which head and why.
const VernierLabelCase kUnreadable[] = {
    {"CVerOffsetTestFactroty", "KM1024i_6C2W_VerOffset.ini", Labels::ChannelLists, 10, 9000,
     "720 dpi, two channel lists: the offset whites' brackets a feed away from their references"},
    {"CFourWhiteTestFactroty", "KM1024i_8C.ini", Labels::WhiteRoles, 8, 2200,
     "white heads in the colours' rows: no feed, both groups' brackets over one another"},
    {"CVerOffsetTestFactroty", "KM1024i_8C.ini", Labels::ChannelLists, 10, 6000,
     "seven channels, a group on each of three head levels: the other levels' brackets off "
     "their references",
     600, {7, 3, 3, 0, 0, 512}},
    {"CFourWhiteTestFactroty", "KM1024i_8C.ini", Labels::WhiteRoles, 8, 3000,
     "four groups on four head levels, white heads a row behind: the reference rows a feed of a "
     "few rows apart, the other levels' brackets off them",
     0, {8, 4, 4, 4, 1, 512}},
};

class UnreadableVernierTest : public VernierLabelsMediaImageTest {};

TEST_P(UnreadableVernierTest, IsRefusedWithTheHeadAndWhy) {
    const VernierLabelCase& c = GetParam();
    TaskItem shape;
    PrintVernier(c, &shape);
    EXPECT_EQ(model->PassCount(), 0u);
    ASSERT_EQ(host.messages.size(), 1u);
    // The horizontal test's refusal, in the language in use, naming a head.
    using namespace test_print_texts;
    const std::string apart = platform::LoadStringRes(kBracketsApart);
    const std::string overOne = platform::LoadStringRes(kBracketsOverOne);
    std::size_t same = 0;
    while (same < apart.size() && same < overOne.size() && apart[same] == overOne[same] && apart[same] != '%')
        ++same;
    const std::string& why = host.messages.front();
    EXPECT_EQ(why.rfind(apart.substr(0, same), 0), 0u) << why;
    const std::string head = platform::LoadStringRes(kHeadName);
    EXPECT_NE(why.find(head.substr(0, head.find('%'))), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(Families, UnreadableVernierTest, ::testing::ValuesIn(kUnreadable));

}  // namespace
