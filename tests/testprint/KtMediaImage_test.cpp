// What the Kt nozzle check put on the media, rebuilt by the stand-in from the
// nozzle words and feeds it received: one dash per nozzle in the dash
// columns of every colour channel, and a label that reads as its glyph.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "MediaImageFixture.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimTestSupport.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "engine/transfer/PassInverse.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "engine/PrintState.h"
#include "engine/StandInFixture.h"
#include "platform/Clock.h"
#include "testprint/CKtJetHoleTest.h"
#include "testprint/CKtTestFactrory.h"
#include "testprint/TestPrintRequest.h"
#include "testprint/TestPrintThread.h"
#include "TestPaths.h"

namespace {

using boardsim::SimMediaImage;
using boardsim::SimMediaJob;

class KtMediaImageTest : public MediaImageTest {
protected:
    KtMediaImageTest() {
        CGlobalParam& p = StandInModel("KM1024i_8C.ini");
        // The Kt family prints on any board; the stand-in rebuilds the media
        // of the boards that take nozzle words.
        p.PrintVer = 3;
    }

    // Prints the nozzle check and rebuilds the media; the factory's task
    // gives the job's shape.
    SimMediaImage PrintNozzleCheck(TaskItem* shape) {
        auto request = std::make_unique<TestPrintRequest>();
        request->type = kTestNozzleCheck;
        request->host = &host;
        auto factory = std::make_unique<CKtTestFactrory>();
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        CKtTestFactrory* kept = factory.get();
        request->factory = std::move(factory);
        // The thread frees the request; keep the task's shape first.
        std::unique_ptr<TestPrintRequest> owned = std::move(request);
        CGlobalParam& p = *CGlobalParam::GetInstance();
        const int style = p.WhiteHeadPrintStyle;
        p.WhiteHeadPrintStyle = 0;
        kept->PrintTest(&host, kTestNozzleCheck, -1, -1, -1, -1);
        p.WhiteHeadPrintStyle = style;
        *shape = kept->m_Task;
        SimMediaJob media(p, {shape->m_nPrintXDpi, shape->m_nPrintYDpi, 1, p.ColorNo,
                              shape->m_nBytesPerRow, 4 * 2088 + 2048});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        EXPECT_TRUE(ComposeKept(media, -1, &image, &error)) << error;
        return image;
    }

    // The same print as the main frame's test-print thread runs it, with
    // the store's settings as they stand; the row order the store has after
    // the print in *rowModeAfter. The stand-in reads the passes in the row
    // order a test print uses (not reversed).
    SimMediaImage PrintNozzleCheckThroughThread(const TaskItem& shape, int* rowModeAfter) {
        auto request = std::make_unique<TestPrintRequest>();
        request->type = kTestNozzleCheck;
        request->host = &host;
        auto factory = std::make_unique<CKtTestFactrory>();
        factory->m_strGlyphFolder = stelmar_test::BinDir();
        factory->m_nRestMs = 0;
        request->factory = std::move(factory);
        TestPrintThread::Run(std::move(request));
        CGlobalParam& p = *CGlobalParam::GetInstance();
        *rowModeAfter = p.WhiteRowMode;
        p.WhiteRowMode = 0;
        SimMediaJob media(p, {shape.m_nPrintXDpi, shape.m_nPrintYDpi, 1, p.ColorNo,
                              shape.m_nBytesPerRow, 4 * 2088 + 2048});
        EXPECT_TRUE(media.Error().empty()) << media.Error();
        SimMediaImage image;
        std::string error;
        EXPECT_TRUE(ComposeKept(media, -1, &image, &error)) << error;
        p.WhiteRowMode = *rowModeAfter;
        return image;
    }

};

TEST_F(KtMediaImageTest, NozzleCheckShowsOneDashPerNozzleAndALegibleLabel) {
    TaskItem shape;
    const SimMediaImage image = PrintNozzleCheck(&shape);
    ASSERT_EQ(model->PassCount(), 2u);
    EXPECT_EQ(image.Outside(), 0);
    const int N = 1024;
    const int rows = image.Shape().rows;
    for (int c : {0, 3, 5}) {
        SCOPED_TRACE(c);
        const int X = 772 * c;
        // Every inked row of the dash columns holds one dash of 80 dots in
        // one of the four columns; each column gets a quarter of the nozzles
        // of each of the two heads.
        std::map<int, int> perColumn;
        int dashRows = 0;
        for (int r = 0; r < rows; ++r) {
            const auto runs = Runs(image, c, r, X - 4, X + 332);  // up to the solid block
            if (runs.empty()) continue;
            ++dashRows;
            ASSERT_EQ(runs.size(), 1u) << "row " << r;
            const int start = runs[0].first - X;
            ASSERT_TRUE(start % 84 == 0 && start / 84 <= 3) << "row " << r << " start " << start;
            ASSERT_EQ(runs[0].second, 80) << "row " << r;
            ++perColumn[start / 84];
        }
        EXPECT_EQ(dashRows, 2 * N);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(perColumn[k], 2 * N / 4) << "column " << k;
    }
    // White channels print no nozzle check.
    EXPECT_EQ(image.Dots(6), 0);
    EXPECT_EQ(image.Dots(7), 0);

    // The labels of channel 2, (2, 0) from its first head in the first pass
    // and (2, 1) from its second head in the second: the rows of the solid
    // block whose label bytes are not solid, top to bottom, hold the glyphs'
    // rows top to bottom: the labels read upright.
    TaskItem task2 = shape;
    GlyphSet set;
    ASSERT_TRUE(set.Load(stelmar_test::BinDir(), shape.m_nPrintXDpi));
    CKtJetHoleTest reader(&host, &task2, 1.0, 0, &set);
    const int W = reader.m_nLabelGlyphW;
    const int H = reader.m_nLabelGlyphH;
    const int X = 772 * 2;
    const int labelByte = (X + 492 - 4 * W) / 8;
    std::vector<std::vector<uint8_t>> seen;
    for (int r = 0; r < rows; ++r) {
        if (!image.Dot(2, r, X + 340)) continue;  // a row of the block
        const uint8_t* bytes = image.Row(2, r) + labelByte;
        if (std::all_of(bytes, bytes + W, [](uint8_t b) { return b == 0xFF; })) continue;
        seen.emplace_back(bytes, bytes + W);
    }
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(2 * H));
    for (int head = 0; head < 2; ++head) {
        SCOPED_TRACE(head);
        auto glyph = reader.ReadColourLabelGlyph(2, head, 2);
        std::vector<std::vector<uint8_t>> want;
        for (int y = 0; y < H; ++y)
            want.emplace_back(glyph.get() + y * W, glyph.get() + (y + 1) * W);
        const std::vector<std::vector<uint8_t>> printed(seen.begin() + head * H,
                                                        seen.begin() + (head + 1) * H);
        EXPECT_EQ(printed, want);
    }
}

// A model whose white-colour-varnish rows print white in the reversed style
// loads with the reversed row order; a test print clears it with the white
// style, so the nozzle check lands on the media exactly as on a model
// without it (not upside down within each head), fed with the same steps,
// and the later jobs get the row order back.
TEST_F(KtMediaImageTest, AReversedRowModelPrintsTheNozzleCheckUpright) {
    CGlobalParam& p = *CGlobalParam::GetInstance();
    // White, colour and varnish in rows, white printing: every channel inks.
    p.PrintHeadRowWCVMode = 1;
    p.IfPrintWhite = 1;
    TaskItem shape;
    PrintNozzleCheck(&shape);
    model->ClearPasses();
    frame.state = PrintFrame::kPrinting;
    int rowMode = -1;
    const SimMediaImage upright = PrintNozzleCheckThroughThread(shape, &rowMode);
    EXPECT_EQ(rowMode, 0);
    std::vector<int> uprightFeeds;
    for (const boardsim::SimPass& pass : model->Passes()) uprightFeeds.push_back(pass.feed);
    ASSERT_EQ(uprightFeeds.size(), 2u);

    // The white print style that reverses the rows, as the settings loaded it.
    p.WhiteHeadPrintStyle = 1;
    p.IsReversePrint = 1;
    p.WhiteRowMode = 1;
    model->ClearPasses();
    frame.state = PrintFrame::kPrinting;
    const SimMediaImage printed = PrintNozzleCheckThroughThread(shape, &rowMode);
    // The jobs printed after the test get the row order back.
    EXPECT_EQ(rowMode, 1);
    EXPECT_EQ(frame.state, PrintFrame::kReady);
    std::vector<int> feeds;
    for (const boardsim::SimPass& pass : model->Passes()) feeds.push_back(pass.feed);
    EXPECT_EQ(feeds, uprightFeeds);
    ASSERT_EQ(printed.Shape().rows, upright.Shape().rows);
    int differing = 0;
    int64_t dots = 0;
    for (int c = 0; c < p.ColorNo; ++c) {
        dots += upright.Dots(c);
        for (int r = 0; r < upright.Shape().rows; ++r)
            if (!std::equal(printed.Row(c, r), printed.Row(c, r) + shape.m_nBytesPerRow,
                            upright.Row(c, r)))
                ++differing;
    }
    EXPECT_GT(dots, 0);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(p.WhiteHeadPrintStyle, 1);
}

}  // namespace
