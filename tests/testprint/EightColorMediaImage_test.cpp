// What the eight-colour family's vertical correction vernier and media step
// test put on the media, rebuilt by the stand-in: the marks join at the
// middle with no stored error and move by an injected one.

#include <gtest/gtest.h>

#include <algorithm>

#include "MediaImageFixture.h"
#include "testprint/CEightColorTestFactrory.h"
#include "testprint/TestPrintRequest.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;

class EightColorMediaImageTest : public MediaImageTest {
protected:
    EightColorMediaImageTest() {
        StandInModel("KM1024i_8C.ini");
        // Every pass of these longer patterns is kept.
        model->SetKeptDataBudget(1ull << 30);
    }

    // Prints the type at the PASS index and rebuilds the media.
    SimMediaImage PrintAt(int type, int passIndex) {
        CEightColorTestFactrory factory;
        factory.m_strGlyphFolder = stelmar_test::BinDir();
        factory.m_nRestMs = 0;
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const int style = p.WhiteHeadPrintStyle;
        p.WhiteHeadPrintStyle = 0;
        EXPECT_TRUE(factory.PrintTest(&host, type, passIndex, -1, -1, -1));
        p.WhiteHeadPrintStyle = style;
        const TaskItem& t = factory.m_Task;
        boardsim::SimMediaJob media(p, {t.m_nPrintXDpi, t.m_nPrintYDpi, 1, p.ColorNo,
                                        t.m_nBytesPerRow, 8 * 2088 + 2048});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        EXPECT_TRUE(ComposeKept(media, -1, &image, &error)) << error;
        return image;
    }

    // Rows of channel c holding a run exactly from x, `length` dots long.
    static std::vector<int> RowsWithRun(const SimMediaImage& image, int c, int x, int length) {
        std::vector<int> rows;
        for (int r = 0; r < image.Shape().rows; ++r)
            for (const auto& run : Runs(image, c, r, x - 2, x + length + 2))
                if (run.first == x && run.second == length) rows.push_back(r);
        return rows;
    }

    // The vernier mark of channel `tested` whose lines continue the
    // reference lines: the mark whose lines lie on the reference mark's rows.
    int JoinedVernierMark(int tested) {
        const SimMediaImage image = PrintAt(kTestVerticalCorrection, -1);
        EXPECT_EQ(model->PassCount(), 7u);
        EXPECT_EQ(image.Outside(), 0);
        // Marks 240 columns apart; the reference 101 dots long, the tested
        // mark from 80 columns further, also 101 long.
        int joined = -1;
        for (int i = 0; i <= 20; ++i) {
            const std::vector<int> ref = RowsWithRun(image, 0, 240 * i, 101);
            const std::vector<int> mark = RowsWithRun(image, tested, 240 * i + 80, 101);
            EXPECT_EQ(mark.size(), 5u) << i;
            bool all = !mark.empty();
            for (int r : mark) all = all && std::find(ref.begin(), ref.end(), r) != ref.end();
            if (all) {
                EXPECT_EQ(joined, -1) << "two marks join: " << joined << " and " << i;
                joined = i;
            }
        }
        return joined;
    }

    // The step test's block of channel 0 whose halves continue each other.
    int JoinedStepBlock(bool exactFeed) {
        const SimMediaImage image = PrintAt(kTestStep, 2);
        EXPECT_EQ(model->PassCount(), 6u);
        if (exactFeed) {
            EXPECT_EQ(image.Outside(), 0);
        }
        // Blocks 255 columns apart: the reference 81 dots, the vernier from
        // 75 columns further; joined, one run of 156 dots on each of the 10
        // lines. (A block whose offset is one line pitch off joins on 9.)
        int joined = -1;
        for (int i = 0; i <= 20; ++i) {
            const std::vector<int> rows = RowsWithRun(image, 0, 255 * i, 156);
            if (rows.size() != 10u) continue;
            EXPECT_EQ(joined, -1) << "two blocks join: " << joined << " and " << i;
            joined = i;
        }
        return joined;
    }
};

TEST_F(EightColorMediaImageTest, VernierJoinsAtTheMiddleWithoutAStoredError) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
    EXPECT_EQ(JoinedVernierMark(1), 10);
}

TEST_F(EightColorMediaImageTest, VernierMovesByTheStoredErrorOfTheTestedChannel) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
    // Channel 1's two heads print 3 rows off.
    for (int g : {0, 1}) p.VerErr[static_cast<std::size_t>(p.FindHeadIndex(1, g))] = 3;
    const int joined = JoinedVernierMark(1);
    EXPECT_EQ(std::abs(joined - 10), 3) << joined;
}

TEST_F(EightColorMediaImageTest, StepTestJoinsAtTheBlockTheFeedGives) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
    std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
    EXPECT_EQ(JoinedStepBlock(true), 10);
}

TEST_F(EightColorMediaImageTest, StepTestMovesWithAStepCorrection) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
    std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
    // PASS index 2 of feather row 0: four rows more per feed.
    p.StepPass[2] = 4;
    EXPECT_EQ(JoinedStepBlock(false), 14);
}

}  // namespace
