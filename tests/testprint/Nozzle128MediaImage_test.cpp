// Heads of 128 nozzles, the fewest the head tables hold: every pattern class
// of every family, printed through the family's own road against the
// in-process stand-in on a few layouts of such heads, lands inside its job
// on the media the stand-in rebuilds from the nozzle words and feeds it
// received (or is refused with a message before anything moves).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "MediaImageFixture.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "config/CGlobalParam.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestFactoryRegistry.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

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

    // Prints the type and rebuilds the whole media it took: the first band
    // and every feed after it. False when the family refused the type.
    bool PrintWhole(const char* family, int type, SimMediaImage* image, std::string* what) {
        std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(family);
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const int style = p.WhiteHeadPrintStyle;
        p.WhiteHeadPrintStyle = 0;
        host.messages.clear();
        model->ClearPasses();
        AskTravel();
        pcie->SetHeadType(-1);
        PrintGuarded(*factory, type, -1);
        p.WhiteHeadPrintStyle = style;
        if (starved) *what += "the stand-in starved; ";
        if (model->PassCount() == 0) {
            if (host.messages.empty()) *what += "refused without a message; ";
            return false;
        }
        const TaskItem& t = factory->m_Task;
        SimMediaJob media(p, {t.m_nPrintXDpi, t.m_nPrintYDpi, std::max(t.m_nBitsPerDot, 1), p.ColorNo,
                              t.m_nBytesPerRow, RowsOf(p, t)});
        if (!media.Error().empty()) {
            *what += media.Error() + "; ";
            return true;
        }
        std::string error;
        if (!SimMediaImage::Compose(media, model->Passes(), media.BandRows(), image, &error))
            *what += error + "; ";
        return true;
    }

    // The media rows the passes reach: the first band and every feed.
    int RowsOf(CGlobalParam& p, const TaskItem& t) {
        SimMediaJob probe(p, {t.m_nPrintXDpi, t.m_nPrintYDpi, std::max(t.m_nBitsPerDot, 1), p.ColorNo,
                              t.m_nBytesPerRow, 1});
        int64_t fed = 0;
        for (const boardsim::SimPass& pass : model->Passes()) fed += pass.feed;
        return probe.BandRows() + std::max(probe.RowsOfPulses(fed), 0) + 1;
    }
};

class Nozzle128MediaImageTest : public Nozzle128Print,
                                public ::testing::WithParamInterface<Case128> {};

TEST_P(Nozzle128MediaImageTest, EveryClassPrintsInsideItsJob) {
    const Case128& c = GetParam();
    Start(c.layout);
    std::vector<std::string> faults;
    int classes = 0;
    for (int type : kTypes) {
        if (!TestFactoryRegistry::Create(c.family)->Serves(type)) continue;
        ++classes;
        SimMediaImage image;
        std::string what;
        if (PrintWhole(c.family, type, &image, &what) && image.Outside() > 0)
            what += std::to_string(image.Outside()) + " dots outside the job; ";
        if (!what.empty()) faults.push_back("type " + std::to_string(type) + ": " + what);
    }
    EXPECT_GT(classes, 0);
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << text;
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

}  // namespace
