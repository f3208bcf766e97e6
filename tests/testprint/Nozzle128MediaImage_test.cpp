// Heads of 128 nozzles, the fewest the head tables hold: every pattern class
// of every family, printed through the family's own road against the
// in-process stand-in on a few layouts of such heads, lands inside its job
// on the media the stand-in rebuilds from the nozzle words and feeds it
// received (or is refused with a message before anything moves); and the
// labels and numbers of the patterns whose geometry such a head leaves the
// least room read on their own there, with every channel as it lands
// together, in the job's glyph set or a smaller one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "GlyphReadsAlone.h"
#include "LayoutSupport.h"
#include "MediaGlyphSearch.h"
#include "MediaImageFixture.h"
#include "boardsim/media/SimMediaImage.h"
#include "config/CGlobalParam.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/GlyphBands.h"
#include "testprint/GlyphSet.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace nozzle128_media_image {
namespace {

using boardsim::SimMediaImage;
using media_glyphs::Glyph;
using media_glyphs::Plane;

const char* const kFamilies[] = {
    "CKtTestFactrory",        "CFourWhiteTestFactroty", "CVerOffsetTestFactroty",
    "CxWhiteHeadHoriArray",   "CKM1024TestFactroty",    "CPolarisTestFactory",
    "CEightColorTestFactrory", "CTwoBitTestFactroty",   "CRowCrossTestFactrory",
    "CWCVTestFactroty",       "CKonicaTestFactroty",
};

constexpr int kTypes[] = {kTestHorizontal,   kTestQuickHorizontal, kTestStep,
                          kTestQuickStep,    kTestStepCheck,       kTestVertical,
                          kTestNozzleCheck,  kTestPlatformLevel,   kTestHeadTilt,
                          kTestVerticalCorrection, kTestBidirectional, kTestFullStepCheck,
                          kTestYMotor,       kTestWholeFlatStep};

// A layout of 128-nozzle heads: the eight-colour model's heads renamed to
// the grid layout (none: the model's own), its head positions kept.
struct Layout128 {
    const char* model;
    GridLayout grid;
};

std::string NameOf(const Layout128& l) {
    std::string name = l.model;
    name = name.substr(0, name.find('.'));
    if (l.grid.colours > 0) name += "_as_" + l.grid.Name();
    return name;
}

const Layout128 kLayouts[] = {
    // The two the review found ink off the media on.
    {"KM1024i_8C.ini", {4, 2, 1, 0, 0, 128}},
    {"KM1024i_8C.ini", {3, 2, 1, 1, 0, 128}},
    // The eight-colour models' own layouts: white heads a row behind, and
    // channels set off by vertical offsets.
    {"KM1024i_8C.ini", {}},
    {"KM1024i_6C2W_VerOffset.ini", {}},
};

// One family's classes on one layout.
struct Case128 {
    Layout128 layout;
    const char* family;
};

void PrintTo(const Case128& c, std::ostream* os) { *os << c.family << " on " << NameOf(c.layout); }

class Nozzle128Print : public MediaImageTest {
protected:
    CGlobalParam& Start(const Layout128& l) {
        CGlobalParam& p = StandInModel(l.model);
        if (l.grid.colours > 0) l.grid.ApplyTo(p);
        p.HeadHoleNo = 128;
        p.InvalidateLookupCaches();
        // White heads print as the colours (the stand-in leaves white
        // channels dry otherwise).
        p.IfPrintWhite = 1;
        model->SetColumnBytes(boardsim::SimProgramMachine::Of(p).columnBytes);
        model->SetKeptDataBudget(1536ull << 20);
        return p;
    }

    // Prints the type and rebuilds the whole media it took; false, with
    // nothing rebuilt, when the family refused the type.
    bool PrintWhole(const char* family, int type, SimMediaImage* image, TaskItem* shape = nullptr) {
        host.messages.clear();
        model->ClearPasses();
        const TaskItem t = PrintOnly(family, type);
        if (shape != nullptr) *shape = t;
        if (model->PassCount() == 0) {
            EXPECT_FALSE(host.messages.empty()) << "refused without a message";
            return false;
        }
        *image = Rebuild(t, -1);
        return true;
    }
};

class Nozzle128MediaImageTest : public Nozzle128Print,
                                public ::testing::WithParamInterface<Case128> {};

TEST_P(Nozzle128MediaImageTest, EveryClassPrintsInsideItsJob) {
    const Case128& c = GetParam();
    Start(c.layout);
    int classes = 0;
    for (int type : kTypes) {
        if (!TestFactoryRegistry::Create(c.family)->Serves(type)) continue;
        SCOPED_TRACE("type " + std::to_string(type));
        ++classes;
        SimMediaImage image;
        if (PrintWhole(c.family, type, &image)) {
            EXPECT_EQ(image.Outside(), 0) << "dots outside the job";
        }
    }
    EXPECT_GT(classes, 0);
}

std::vector<Case128> Cases() {
    std::vector<Case128> cases;
    for (const Layout128& l : kLayouts)
        for (const char* family : kFamilies) cases.push_back({l, family});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, Nozzle128MediaImageTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case128>& info) {
                             std::string name = NameOf(info.param.layout) + "_" + info.param.family;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The glyphs a print is read by: labels (channel, number) and the scale
// numbers +1 .. +n and -1 .. -n.
struct Glyphs128 {
    std::function<std::set<std::pair<int, int>>(const CTestPrintBase&)> labels;
    int numbers = 0;
};

struct GlyphCase {
    const char* family;
    int type;
    Layout128 layout;
    Glyphs128 glyphs;
    const char* why;
    // Refused before anything moves: the message names the heads.
    bool refused = false;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
    *os << c.family << " type " << c.type << " on " << NameOf(c.layout) << " (" << c.why << ")";
}

// The labels of these channels, numbers 0 and 1.
std::set<std::pair<int, int>> LabelsOf(const std::vector<int>& channels) {
    std::set<std::pair<int, int>> labels;
    for (int c : channels)
        if (c >= 0)
            for (int k = 0; k < 2; ++k) labels.emplace(c, k);
    return labels;
}

std::set<std::pair<int, int>> RoleLabels(const CTestPrintBase& t, int first) {
    std::vector<int> channels;
    for (int r = first; r < first + 4; ++r) channels.push_back(t.Role(r));
    return LabelsOf(channels);
}

std::set<std::pair<int, int>> EveryChannel(const CTestPrintBase& t) {
    std::vector<int> channels;
    for (int c = 0; c < t.m_pParam->ColorNo; ++c) channels.push_back(c);
    return LabelsOf(channels);
}

std::set<std::pair<int, int>> ColourChannels(const CTestPrintBase& t) {
    std::vector<int> channels;
    for (int c = 0; c < t.m_nColourNum; ++c) channels.push_back(c);
    return LabelsOf(channels);
}

class Glyphs128MediaImageTest : public Nozzle128Print,
                                public ::testing::WithParamInterface<GlyphCase> {
protected:
    // The glyph as the pattern copies it from the set given; its rows stand
    // a head's nozzle pitch apart (the head groups of a level take turns on
    // the rows).
    Glyph LabelFrom(const GlyphSet* glyphs, int channel, int number) {
        const CTestPrintBase::GlyphScope scope(*reader, glyphs);
        return media_glyphs::LabelGlyph(*reader, channel, number, pitch);
    }
    Glyph Number(int v) const { return media_glyphs::NumberGlyph(*reader, v, pitch); }
    // The label reads alone somewhere in the set it stands in: the job's
    // own or a smaller one. (Where it is found is no test here: the dots of
    // a narrow glyph all lie in many places of the bars of these patterns.)
    void ExpectLabelAlone(const Plane& all, int channel, int number) {
        for (const GlyphSet* glyphs : bands->Sets())
            if (media_glyphs::Count(all, LabelFrom(glyphs, channel, number),
                                    media_glyphs::Reading::Alone) > 0)
                return;
        ADD_FAILURE() << "label " << channel << "," << number
                      << " reads alone in no glyph set on the media";
    }

    GlyphSet set;
    std::unique_ptr<GlyphBands> bands;
    std::unique_ptr<CTestPrintBase> reader;
    int pitch = 1;
};

TEST_P(Glyphs128MediaImageTest, LabelsAndNumbersReadAlone) {
    const GlyphCase& c = GetParam();
    const CGlobalParam& p = Start(c.layout);
    SimMediaImage image;
    TaskItem shape;
    if (c.refused) {
        // The operator reads which heads: each by its channel's name, the
        // letter its label prints where the model's tables name none.
        ASSERT_FALSE(PrintWhole(c.family, c.type, &image, &shape));
        ASSERT_EQ(host.messages.size(), 1u);
        const std::string& why = host.messages.front();
        EXPECT_EQ(why.find("“”"), std::string::npos) << why;
        TaskItem readerTask;
        CTestPrintBase named(&host, &readerTask, 0, nullptr);
        int heads = 0;
        for (int ch = 0; ch < p.ColorNo; ++ch)
            for (int g = 0; g < p.GroupNo; ++g)
                if (why.find(named.HeadName(ch, g)) != std::string::npos) {
                    ++heads;
                    EXPECT_EQ(named.HeadName(ch, g).find("“”"), std::string::npos);
                }
        EXPECT_EQ(heads, 2) << why;
        return;
    }
    ASSERT_TRUE(PrintWhole(c.family, c.type, &image, &shape))
        << (host.messages.empty() ? std::string() : host.messages.front());
    EXPECT_EQ(image.Outside(), 0);
    ASSERT_TRUE(set.Load(stelmar_test::BinDir(), shape.m_nPrintXDpi)) << set.Error();
    bands = std::make_unique<GlyphBands>(&set);
    task.m_nPrintXDpi = shape.m_nPrintXDpi;
    reader = std::make_unique<CTestPrintBase>(&host, &task, 0, &set);
    const int levels = reader->m_nMaxHeadLevel + 1;
    pitch = std::max(levels < 2 ? p.GroupNo : p.GroupNo / levels, 1);
    const Plane all = Plane::Combined(image);
    for (int v = 1; v <= c.glyphs.numbers; ++v) {
        const Glyph plus = Number(v);
        media_glyphs::ExpectAlone(all, plus);
        media_glyphs::ExpectAlone(all, Number(-v), &plus);
    }
    if (!c.glyphs.labels) return;
    const std::set<std::pair<int, int>> labels = c.glyphs.labels(*reader);
    EXPECT_FALSE(labels.empty());
    for (const auto& [channel, number] : labels) ExpectLabelAlone(all, channel, number);
}

const GlyphCase kGlyphCases[] = {
    {"CEightColorTestFactrory", kTestQuickHorizontal, {"KM1024i_8C.ini", {}}, {&EveryChannel, 0},
     "the bars' middle quarter a row short of a label: labels beside their bars"},
    {"CEightColorTestFactrory", kTestStep, {"KM1024i_8C.ini", {6, 2, 2, 3, 0, 128}}, {nullptr, 10},
     "the first group's head lies below the marks: the numbers on the second level's"},
    {"CKtTestFactrory", kTestStep, {"KM1024i_8C.ini", {4, 4, 4, 2, 1, 128}}, {nullptr, 10},
     "four levels: the numbers on the head of a level above the marks"},
    {"CVerOffsetTestFactroty", kTestStep, {"KM1024i_8C.ini", {4, 4, 4, 3, 1, 128}},
     {nullptr, 10}, "four levels"},
    {"CWCVTestFactroty", kTestStep, {"KM1024i_8C.ini", {4, 3, 3, 1, 0, 128}}, {nullptr, 10},
     "three levels"},
    {"CKtTestFactrory", kTestHorizontal, {"KM1024i_8C.ini", {3, 2, 1, 0, 0, 128}},
     {[](const CTestPrintBase& t) { return RoleLabels(t, 0); }, 10},
     "no row for the label after the numbers: a smaller label between +1 and -1"},
    {"CVerOffsetTestFactroty", kTestHorizontal, {"KM1024i_8C.ini", {5, 2, 1, 2, 1, 128}},
     {[](const CTestPrintBase& t) {
          std::vector<int> channels = t.m_NoOffsetChannels;
          channels.insert(channels.end(), t.m_OffsetChannels.begin(), t.m_OffsetChannels.end());
          return LabelsOf(channels);
      },
      10},
     "two heads' brackets on one scale: refused, the heads named",
     true},
    {"CFourWhiteTestFactroty", kTestHorizontal, {"KM1024i_8C.ini", {5, 1, 1, 4, 0, 128}},
     {[](const CTestPrintBase& t) { return RoleLabels(t, 6); }, 8},
     "reference rows over one another, no rows for their label slots: the labels side by side"},
    {"CVerOffsetTestFactroty", kTestVertical, {"KM1024i_8C.ini", {6, 3, 1, 2, 1, 128}},
     {&EveryChannel, 0}, "no second label row: smaller labels, slid apart within their bars"},
    {"CFourWhiteTestFactroty", kTestVertical, {"KM1024i_8C.ini", {8, 4, 1, 2, 0, 128}},
     {&ColourChannels, 0}, "no second label row for the colour channels' short bars' labels"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, Glyphs128MediaImageTest, ::testing::ValuesIn(kGlyphCases));

}  // namespace
}  // namespace nozzle128_media_image
