// What the operator reads on a head tilt check: each head's label names the
// mark above it, so each must read on its own with every channel as it lands
// together on the media the stand-in rebuilt. The label pass lies over most
// of the second pass of marks, and in several families the marks stand
// closer than the job's labels are wide: the labels used to print into the
// marks, into one another, or both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using media_glyphs::Glyph;
using media_glyphs::Plane;

class TiltLabelsMediaImageTest : public MediaImageTest {
protected:
    // A reader of each of the program's label sizes, widest first.
    void ReadEverySize() {
        for (const glyph_layout::Band& b : glyph_layout::kBands) {
            auto set = std::make_unique<GlyphSet>();
            const int dpi = b.minDpi > 0 ? b.minDpi : 100;
            ASSERT_TRUE(set->Load(stelmar_test::BinDir(), dpi)) << set->Error();
            tasks.push_back(std::make_unique<TaskItem>(task));
            tasks.back()->m_nPrintXDpi = dpi;
            readers.push_back(std::make_unique<CTestPrintBase>(&host, tasks.back().get(), 0, set.get()));
            sets.push_back(std::move(set));
        }
    }

    // The label (c, g) in the size of reader r, its rows one head's rows
    // apart (the heads of a level take turns on the rows).
    Glyph Label(std::size_t r, int c, int g) const {
        CTestPrintBase& reader = *readers[r];
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const int pitch = std::max(p.GroupNo / (p.GetMaxHeadLevel() + 1), 1);
        Glyph glyph{"label " + std::to_string(c) + "," + std::to_string(g), {},
                    reader.m_nLabelGlyphW, reader.m_nLabelGlyphH, pitch};
        auto bytes = reader.ReadColourLabelGlyph(c, g, 2);
        glyph.bytes.assign(bytes.get(), bytes.get() + glyph.w * glyph.h);
        return glyph;
    }

    // The label stands on the media in one of the program's sizes, and
    // wherever it stands it reads alone: nothing else in its box.
    void ExpectAlone(const Plane& all, int c, int g) const {
        SCOPED_TRACE("label " + std::to_string(c) + "," + std::to_string(g));
        for (std::size_t r = 0; r < readers.size(); ++r) {
            const Glyph label = Label(r, c, g);
            const media_glyphs::Readings found = media_glyphs::CountReadings(all, label);
            if (found.present == 0) continue;
            EXPECT_EQ(found.alone, found.present) << "in " << label.w << "-byte glyphs";
            return;
        }
        ADD_FAILURE() << "not on the media in any size";
    }

    std::vector<std::unique_ptr<GlyphSet>> sets;
    std::vector<std::unique_ptr<TaskItem>> tasks;
    std::vector<std::unique_ptr<CTestPrintBase>> readers;
};

// A family's tilt check on a model where its labels met marks or other
// labels.
struct TiltCase {
    const char* factory;
    const char* model;
};

void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.factory << " on " << c.model; }

class TiltLabelsOnModelTest : public TiltLabelsMediaImageTest,
                              public ::testing::WithParamInterface<TiltCase> {};

// The labels of the first two heads of every channel (every family labels
// those) each read alone.
TEST_P(TiltLabelsOnModelTest, EveryHeadsLabelReadsAloneWithEveryChannel) {
    const TiltCase& c = GetParam();
    CGlobalParam& p = StandInModel(c.model);
    ReadEverySize();
    const SimMediaImage image = Print(c.factory, kTestHeadTilt, 4 * p.HeadHoleNo * p.GroupNo);
    EXPECT_GT(model->PassCount(), 2u);
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    const Plane all = Plane::Combined(image);
    for (int ch = 0; ch < p.ColorNo; ++ch)
        for (int g = 0; g < std::min(p.GroupNo, 2); ++g) ExpectAlone(all, ch, g);
}

INSTANTIATE_TEST_SUITE_P(
    Families, TiltLabelsOnModelTest,
    ::testing::Values(TiltCase{"CEightColorTestFactrory", "KM1024i_8C.ini"},
                      TiltCase{"CxWhiteHeadHoriArray", "KM1024i_8C.ini"},
                      TiltCase{"CKtTestFactrory", "KM1024i_8C.ini"},
                      TiltCase{"CRowCrossTestFactrory", "KM1024i_8C.ini"},
                      TiltCase{"CFourWhiteTestFactroty", "KM1024i_8C.ini"},
                      TiltCase{"CPolarisTestFactory", "KM1024i_8C.ini"},
                      TiltCase{"CVerOffsetTestFactroty", "KM1024i_6C2W_VerOffset.ini"},
                      TiltCase{"CKonicaTestFactroty", "Polaris512_CMYK4G.ini"}),
    [](const ::testing::TestParamInfo<TiltCase>& info) {
        std::string name = std::string(info.param.factory) + "_" + info.param.model;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
