// The nozzle checks as the operator reads them: every head's label, with
// every channel as it lands together on the media the board stand-in
// rebuilds, reads on its own (its box holds its glyph's dots and no other
// ink), in the layouts where a label used to be lost:
// - a label that only partly covers its solid block (a block as wide as the
//   label, not on whole bytes; a grey block's solid and dotted halves) had
//   its dots added to the block's;
// - blocks of several passes that land on the same rows (passes without a
//   feed between them; feeds shorter than the head levels apart) put their
//   labels in one another's boxes, and their blocks' ink;
// - white heads on the colour heads' rows printed their blocks, labels and
//   all, over the colour blocks.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using media_glyphs::Glyph;
using media_glyphs::Plane;

struct NozzleCheckCase {
    const char* family;
    const char* model;
    int passes;
    const char* why;
};

void PrintTo(const NozzleCheckCase& c, std::ostream* os) { *os << c.family << " on " << c.model; }

const NozzleCheckCase kNozzleCheckCases[] = {
    {"CVerOffsetTestFactroty", "KM1024i_8C.ini", 2, "label as wide as its block, off whole bytes"},
    {"CTwoBitTestFactroty", "KM1024i_8C.ini", 2, "label over the grey block's two halves"},
    {"CKonicaTestFactroty", "KM1024i_8C.ini", 2, "two passes on the same rows, no feed"},
    {"CRowCrossTestFactrory", "Polaris512_CMYK4G.ini", 4, "feed shorter than the head levels"},
    {"CEightColorTestFactrory", "KM1024i_6C2W_WhiteBehind.ini", 2,
     "white heads a head's rows behind the colours: their own pass, a feed of those rows on"},
    {"CWCVTestFactroty", "KM1024i_8C.ini", 1, "white blocks at the colour columns"},
};

class NozzleCheckMediaImageTest : public MediaImageTest,
                                  public ::testing::WithParamInterface<NozzleCheckCase> {
protected:
    // Head (channel c, group g)'s label, its rows a head's nozzle pitch apart
    // on the media (the heads of one level take turns on the rows).
    Glyph Label(int c, int g, int pitch) {
        Glyph glyph{"label " + std::to_string(c) + "," + std::to_string(g), {},
                    reader->m_nLabelGlyphW, reader->m_nLabelGlyphH, pitch};
        auto bytes = reader->ReadColourLabelGlyph(c, g, 2);
        glyph.bytes.assign(bytes.get(), bytes.get() + glyph.w * glyph.h);
        return glyph;
    }

    GlyphSet set;
    std::unique_ptr<CTestPrintBase> reader;
};

// Every head of every channel prints its block and label in these layouts;
// each label stands once on the combined media with nothing else in its box.
TEST_P(NozzleCheckMediaImageTest, EveryHeadLabelReadsAloneWithEveryChannel) {
    const NozzleCheckCase& tc = GetParam();
    SCOPED_TRACE(tc.why);
    CGlobalParam& p = StandInModel(tc.model);
    TaskItem shape;
    const boardsim::SimMediaImage image = Print(tc.family, kTestNozzleCheck, 9000, -1, &shape);
    ASSERT_EQ(model->PassCount(), static_cast<std::size_t>(tc.passes));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(image.Outside(), 0);
    ASSERT_TRUE(set.Load(stelmar_test::BinDir(), shape.m_nPrintXDpi)) << set.Error();
    task.m_nPrintXDpi = shape.m_nPrintXDpi;
    reader = std::make_unique<CTestPrintBase>(&host, &task, 0, &set);
    const int pitch = p.GroupNo / (p.GetMaxHeadLevel() + 1);
    const Plane all = Plane::Combined(image);
    for (int c = 0; c < p.ColorNo; ++c)
        for (int g = 0; g < p.GroupNo; ++g) {
            const Glyph label = Label(c, g, pitch);
            SCOPED_TRACE(label.name);
            // (Inside a solid block a glyph with other ink allowed in its box
            // stands everywhere: the label is looked for as it reads.)
            EXPECT_EQ(media_glyphs::Count(all, label, media_glyphs::Reading::Alone), 1);
        }
}

INSTANTIATE_TEST_SUITE_P(Layouts, NozzleCheckMediaImageTest, ::testing::ValuesIn(kNozzleCheckCases),
                         [](const ::testing::TestParamInfo<NozzleCheckCase>& info) {
                             std::string name = std::string(info.param.family) + "_" +
                                                info.param.model;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
