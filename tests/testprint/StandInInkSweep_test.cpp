// Every pattern class of every family printed through its family's road on
// the board stand-in, on a sample of the layouts the pattern sweep draws dry
// (LayoutWalk.h): the media the stand-in rebuilds from the nozzle words and
// feeds it received holds all the ink inside the job's columns. The dry
// sweep judges the rows the pattern draws; this judges where the program's
// conversion and the heads (at the layout's head positions, with the
// horizontal calibration its base carries) put them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LayoutSupport.h"
#include "LayoutWalk.h"
#include "MediaImageFixture.h"
#include "TestPaths.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "testprint/CTestFactroryBase.h"
#include "testprint/TestFactoryRegistry.h"

namespace stand_in_ink_sweep {
namespace {

using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

// The layouts printed on the stand-in, in the order of each class's walk:
// the first the class prints of 128-nozzle heads (the heads' horizontal
// offsets are placed by a rule of their own there), and for every third
// class the first of other heads.
constexpr int kOwnRuleNozzles = 128;
constexpr std::size_t kOtherHeadsEvery = 3;
// Layouts a class may refuse before one prints.
constexpr std::size_t kMostTries = 4;

// The passes of a print the stand-in takes: a pattern of more (the step
// checks print hundreds) is judged on its first ones, the print then ended.
constexpr std::size_t kMostPasses = 16;

// One gtest case: every `kParts`-th pattern class, from the part's own.
constexpr std::size_t kParts = 8;

class StandInInkSweepTest : public MediaImageTest, public ::testing::WithParamInterface<int> {
protected:
    const layout_walk::Walkable& Printable() {
        return layout_walk::Printable(
            [this](const std::string& m) -> CGlobalParam& { return Load(m); });
    }

    // Prints the type (one the family serves) through the family's factory
    // on the layout and notes what the rebuilt media shows wrong; false when
    // the class refuses the layout.
    bool PrintOn(const char* factoryName, int type, const ModelLayout& l,
                 std::vector<std::string>* faults) {
        EndStandIn();
        CGlobalParam& p = Model(l.model);
        l.ApplyTo(p);
        StartStandIn(p, true);
        std::unique_ptr<CTestFactroryBase> factory = TestFactoryRegistry::Create(factoryName);
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        host.messages.clear();
        // As the test-print thread does (the stand-in, just started, has
        // told its travel).
        p.WhiteHeadPrintStyle = 0;
        pcie->SetHeadType(-1);
        PrintGuarded(*factory, type, -1, kMostPasses);
        const std::string where =
            std::string(factoryName) + " type " + std::to_string(type) + " on " + l.Name() + ": ";
        if (starved) faults->push_back(where + "the stand-in waited for a pass's data for ever");
        if (hung) faults->push_back(where + "the print hung (no pass for the hang guard's time)");
        // The passes are moved out (their feeds set aside below): the
        // stand-in ends with this print.
        std::vector<boardsim::SimPass> passes = model->TakePasses();
        if (passes.empty()) {
            ++refused;
            if (host.messages.empty() && !hung)
                faults->push_back(where + "refused without a message");
            return false;
        }
        ++printed;
        // Every pass's band laid on the same media rows, a band below the
        // media's top and a band above its end: no ink falls off it above or
        // below whatever the feeds, only beside the job's columns.
        for (boardsim::SimPass& pass : passes) pass.feed = 0;
        const TaskItem& t = factory->m_Task;
        boardsim::SimJobShape shape{t.m_nPrintXDpi, t.m_nPrintYDpi,   std::max(t.m_nBitsPerDot, 1),
                                    p.ColorNo,      t.m_nBytesPerRow, 1};
        const int band = std::max(SimMediaJob(p, shape).BandRows(), 1);
        shape.rows = 3 * band;
        SimMediaJob media(p, shape);
        SimMediaImage image;
        std::string error;
        if (!media.Error().empty() ||
            !SimMediaImage::Compose(media, passes, 2 * band, &image, &error)) {
            faults->push_back(where + "the stand-in cannot rebuild the media: " + media.Error() +
                              error);
            return true;
        }
        if (image.Outside() > 0) {
            faults->push_back(where + std::to_string(image.Outside()) + " dots outside the job's " +
                              std::to_string(8 * shape.bytesPerRow) + " columns (" +
                              std::to_string(passes.size()) + " passes, " + InkedColumns(image) +
                              ")");
        }
        return true;
    }

    // The columns the ink inside the job spans.
    static std::string InkedColumns(const SimMediaImage& image) {
        const boardsim::SimJobShape& s = image.Shape();
        int first = -1, last = -1;
        for (int c = 0; c < image.Channels(); ++c)
            for (int r = 0; r < s.rows; ++r) {
                const uint8_t* row = image.Row(c, r);
                for (int b = 0; b < s.bytesPerRow; ++b) {
                    if (row[b] == 0) continue;
                    for (int k = 0; k < 8; ++k) {
                        if ((row[b] & (0x80 >> k)) == 0) continue;
                        const int x = 8 * b + k;
                        first = first < 0 ? x : std::min(first, x);
                        last = std::max(last, x);
                    }
                }
            }
        if (first < 0) return "no ink inside it";
        return "ink inside it over columns " + std::to_string(first) + ".." + std::to_string(last);
    }

    int printed = 0, refused = 0;
};

// Each class of the part on its sample of layouts.
TEST_P(StandInInkSweepTest, EveryPatternsInkLiesInsideItsJob) {
    const auto part = static_cast<std::size_t>(GetParam());
    std::vector<std::string> faults;
    const layout_walk::Walkable& printable = Printable();
    // A store for the families' factories to ask whether they serve a type.
    Load(layout_walk::kModels[0]);
    int classes = 0;
    for (std::size_t f = 0; f < std::size(swept::kFamilies); ++f) {
        for (std::size_t t = 0; t < std::size(layout_walk::kTypes); ++t) {
            const std::size_t index = layout_walk::ClassIndex(f, t);
            if (index % kParts != part) continue;
            if (!TestFactoryRegistry::Create(swept::kFamilies[f].factory)
                     ->Serves(layout_walk::kTypes[t]))
                continue;
            ++classes;
            const std::vector<const ModelLayout*> walk =
                layout_walk::ClassWalk(printable, index).Shuffled();
            // The first layout of the class's walk it prints, of those
            // that hold the heads.
            const auto printOne = [&](auto heads) {
                std::size_t tries = 0;
                for (const ModelLayout* l : walk) {
                    if (!heads(*l)) continue;
                    if (tries++ == kMostTries ||
                        PrintOn(swept::kFamilies[f].factory, layout_walk::kTypes[t], *l, &faults))
                        return;
                }
            };
            printOne([](const ModelLayout& l) { return l.nozzles == kOwnRuleNozzles; });
            if (index % kOtherHeadsEvery == 0)
                printOne([](const ModelLayout& l) { return l.nozzles != kOwnRuleNozzles; });
        }
    }
    EXPECT_GT(classes, 0);
    EXPECT_GT(printed, 0);
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults (" << printed << " patterns printed, "
                                << refused << " refused):\n"
                                << text;
}

INSTANTIATE_TEST_SUITE_P(Families, StandInInkSweepTest,
                         ::testing::Range(0, static_cast<int>(kParts)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Part" + std::to_string(info.param + 1) + "of" +
                                    std::to_string(kParts);
                         });

}  // namespace
}  // namespace stand_in_ink_sweep
