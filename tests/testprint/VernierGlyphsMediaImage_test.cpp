// The numbers and labels of the horizontal verniers with bracket scales, as
// the board stand-in rebuilds the media with every channel as it lands
// together: every number of a reference scale and every head's label reads
// on its own, whatever glyph size the pattern prints it at (a glyph with no
// room at the job's size takes a smaller one): wherever it is found, its box
// holds its dots and nothing else. One layout for each way they used to run
// into other ink: numbers wider than the tick pitch, a label beside the
// numbers or among the ticks, two heads' labels on one scale, and another
// head level's brackets landing right after the reference scale.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"
#include "platform/StringTable.h"
#include "testprint/TestPrintTexts.h"

namespace {

using boardsim::SimMediaImage;
using media_glyphs::Glyph;
using media_glyphs::Plane;

struct VernierCase {
    const char* what;
    const char* model;
    const char* family;
    int colours = 0, groups = 0, levels = 1;  // colours 0: the model as it stands
    int nozzles = 0;                          // 0: the model's heads
    int halfTicks = 9;                        // the scale numbers run 1 .. halfTicks
    // Refused with the head and why: the layout leaves a head's brackets
    // no place over their reference.
    bool refused = false;
};

const VernierCase kVernierGlyphCases[] = {
    // 120-column numbers on ticks 90 columns apart; the head's label in
    // the numbers' row, between +1 and -1.
    {"white-row vernier", "KM1024i_8C.ini", "CxWhiteHeadHoriArray", 0, 0, 1, 0, 9},
    // Four head groups on one level: two heads of a channel shared each
    // scale, their brackets over one another; a row of scales a head does
    // not fit the 256-nozzle heads.
    {"eight-colour vernier, four groups", "Polaris512_4G_CMYK.ini", "CEightColorTestFactrory", 0,
     0, 1, 0, 8, true},
    // Numbers that started on the ticks' last row; labels among the ticks
    // of each head group's slice.
    {"slice vernier", "KM1024i_8C.ini", "CPolarisTestFactory", 0, 0, 1, 0, 10},
    // One head group a level of 512-nozzle heads: the other levels'
    // brackets landed on the rows after the first blocks' reference scales,
    // and no pass of the plan brings them over their references.
    {"block-row vernier on three levels", "KM1024i_8C.ini", "CKM1024TestFactroty", 7, 3, 3, 512, 9,
     true},
};

class VernierGlyphsMediaImageTest : public MediaImageTest,
                                    public ::testing::WithParamInterface<VernierCase> {
protected:
    // A glyph as each band's files hold it, its rows `pitch` media rows
    // apart.
    struct Sized {
        std::vector<Glyph> bands;
    };

    void LoadBands() {
        for (const glyph_layout::Band& b : glyph_layout::kBands) {
            auto set = std::make_unique<GlyphSet>();
            ASSERT_TRUE(set->Load(stelmar_test::BinDir(), b.minDpi)) << set->Error();
            readers.push_back(std::make_unique<CTestPrintBase>(&host, &task, 0, set.get()));
            sets.push_back(std::move(set));
        }
    }

    Sized Number(int v, int pitch) {
        Sized s;
        for (auto& r : readers) {
            Glyph g{"number " + std::to_string(v), {}, r->m_nNumberGlyphW, r->m_nNumberGlyphH,
                    pitch};
            auto bytes = r->ReadDigitGlyph(v >= 0, std::abs(v));
            g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
            s.bands.push_back(g);
        }
        return s;
    }

    Sized Label(int channel, int number, int pitch) {
        Sized s;
        for (auto& r : readers) {
            Glyph g{"label " + std::to_string(channel) + "," + std::to_string(number), {},
                    r->m_nLabelGlyphW, r->m_nLabelGlyphH, pitch};
            auto bytes = r->ReadColourLabelGlyph(channel, number, 2);
            g.bytes.assign(bytes.get(), bytes.get() + g.w * g.h);
            s.bands.push_back(g);
        }
        return s;
    }

    // How often the glyph reads alone on the media, at any size: at a size
    // it reads alone somewhere (the size the pattern prints it at), every
    // place it is found must read alone (less where a holder of all its
    // dots is, a plus holding the minus of its number). A smaller glyph may
    // be found in the strokes of a larger one, never alone there.
    struct Found {
        int present = 0, alone = 0;
    };
    static Found ExpectAloneWherePresent(const Plane& all, const Sized& g,
                                         const Sized* holder = nullptr) {
        Found total;
        for (std::size_t b = 0; b < g.bands.size(); ++b) {
            SCOPED_TRACE(g.bands[b].name + ", " + std::to_string(g.bands[b].w) + " bytes wide");
            const media_glyphs::Readings readings = media_glyphs::CountReadings(all, g.bands[b]);
            int found = readings.present;
            if (holder != nullptr) found -= media_glyphs::Count(all, holder->bands[b]);
            const int read = readings.alone;
            if (read > 0) {
                EXPECT_EQ(read, found);
            }
            total.present += found;
            total.alone += read;
        }
        return total;
    }

    std::vector<std::unique_ptr<GlyphSet>> sets;
    std::vector<std::unique_ptr<CTestPrintBase>> readers;
};

TEST_P(VernierGlyphsMediaImageTest, NumbersAndLabelsReadOnTheirOwnWithEveryChannel) {
    const VernierCase& c = GetParam();
    CGlobalParam& p = StandInModel(c.model);
    if (c.colours > 0) {
        GrowHeads(p, c.colours, c.groups);
        if (c.levels > 1) SetHeadLevels(p, c.levels);
        p.WhiteColorNo = 1;
        p.WhiteHeadVerPos = 0;
        p.InvalidateLookupCaches();
    }
    if (c.nozzles > 0) {
        p.HeadHoleNo = c.nozzles;
        p.InvalidateLookupCaches();
        model->SetColumnBytes(static_cast<uint32_t>(
            (p.HeadHoleNo + p.PreBlankHoleNo + p.PostBlankHoleNo) * (p.OutputBitWidth / 8)));
    }
    TaskItem shape;
    const SimMediaImage image = Print(c.family, kTestHorizontal, 6 * p.HeadHoleNo * p.GroupNo, -1, &shape);
    if (c.refused) {
        EXPECT_EQ(model->PassCount(), 0u);
        ASSERT_EQ(host.messages.size(), 1u);
        // The horizontal test's own refusal (its brackets cannot be read),
        // or the heads it needs (more nozzles than these heads have).
        using namespace test_print_texts;
        const std::string& why = host.messages.front();
        const std::string title = platform::LoadStringRes(kBracketsApart);
        const std::string needs = platform::LoadStringRes(kNeeds);
        const bool unreadable = why.rfind(title.substr(0, title.find('%')), 0) == 0;
        const bool needsHeads = why.rfind(needs.substr(0, needs.find('%')), 0) == 0 &&
                                why.find("HeadHoleNo") != std::string::npos;
        EXPECT_TRUE(unreadable || needsHeads) << why;
        return;
    }
    ASSERT_GT(model->PassCount(), 0u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    task.m_nPrintXDpi = shape.m_nPrintXDpi;
    LoadBands();
    // The groups of one level take turns on the rows.
    const int pitch = p.GroupNo / (p.GetMaxHeadLevel() + 1);
    const Plane all = Plane::Combined(image);
    for (int v = 1; v <= c.halfTicks; ++v) {
        const Sized plus = Number(v, pitch);
        EXPECT_GT(ExpectAloneWherePresent(all, plus).alone, 0) << "+" << v << " nowhere alone";
        EXPECT_GT(ExpectAloneWherePresent(all, Number(-v, pitch), &plus).alone, 0)
            << "-" << v << " nowhere alone";
    }
    // Every head's label the pattern prints (found at some size, if only
    // with other ink over it) reads alone somewhere.
    int labels = 0;
    for (int ch = 0; ch < p.ColorNo; ++ch)
        for (int g = 0; g < p.GroupNo; ++g) {
            const Found label = ExpectAloneWherePresent(all, Label(ch, g, pitch));
            if (label.present > 0) {
                EXPECT_GT(label.alone, 0) << "label " << ch << "," << g << " nowhere alone";
            }
            labels += label.alone;
        }
    EXPECT_GT(labels, 0);
}

INSTANTIATE_TEST_SUITE_P(Verniers, VernierGlyphsMediaImageTest, ::testing::ValuesIn(kVernierGlyphCases),
                         [](const ::testing::TestParamInfo<VernierCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
