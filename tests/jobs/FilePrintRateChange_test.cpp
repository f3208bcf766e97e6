// The stand-in's data rate raised in the middle of a file print, as a
// person trying the program does through its control channel ("rate"):
// the data the board already received still reaches the heads, so every
// pass prints once and whole, and the media is the file's.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FilePrintFixture.h"
#include "boardsim/SimCard.h"
#include "boardsim/SimControlChannel.h"
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"

namespace {

using namespace std::chrono_literals;

TEST_F(FilePrintTest, ARateRaisedMidPrintKeepsEveryPassAndTheMediaIsTheFile) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    // 5 passes; a pass's band spans the heads' whole window, some 32 MB.
    const RipRaster raster = MakeRaster(p.ColorNo, 5000, 24, 1);
    SetTask(raster);
    // Slow enough that the data of the next passes waits in the pipe while
    // the first one prints: the program fills the pipe (64 MB) at once, and
    // the first pass prints once its band has drained, in under two
    // seconds; what waits behind it takes seconds more, while the raiser
    // looks every millisecond. (Slower only makes the program offer its
    // pieces again and again, each time a few kilobytes more are taken.)
    sim->SetDataRate(20'000'000);
    boardsim::SimControlChannel control(*sim);
    ASSERT_TRUE(control.Start());

    std::atomic<bool> printing{true};
    std::string reply;
    std::size_t waiting = 0;
    std::thread raiser([&] {
        while (printing) {
            const uint32_t buffered = sim->Card(0).PeekRegister(boardsim::reg::kCurWm);
            if (model->PassCount() >= 1 && buffered > 0) {
                waiting = buffered;
                reply = boardsim::SimControlChannel::Send(devices.Path(), "rate 1G");
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    auto job = MakeJob();
    const bool ok = GuardedPrint(*job);
    printing = false;
    raiser.join();
    EXPECT_TRUE(ok);
    EXPECT_FALSE(hung);
    ASSERT_EQ(reply, "OK") << "the rate was raised while data waited";
    EXPECT_GT(waiting, 0u);

    const int total = job->GetTotalPassNum();
    const std::vector<boardsim::SimPass> passes = model->Passes();
    ASSERT_EQ(passes.size(), static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) EXPECT_EQ(passes[static_cast<std::size_t>(i)].index, i);
    EXPECT_EQ(model->ShortPassCount(), 0u) << "no pass printed short of its data";

    boardsim::SimMediaJob media(p, {raster.xDpi, raster.yDpi, raster.bitsPerDot, raster.planes,
                                    raster.bytesPerRow, raster.rows});
    ASSERT_TRUE(media.Error().empty()) << media.Error();
    boardsim::SimMediaImage image;
    std::string error;
    ASSERT_TRUE(boardsim::SimMediaImage::Compose(media, passes, -1, &image, &error)) << error;
    const auto result =
        boardsim::SimMediaCompare::WithFile(image, task.m_strRipPath, media.ColourChannels());
    EXPECT_TRUE(result.Equal()) << result.Text();
    EXPECT_GT(result.fileDots, 0);
}

}  // namespace
