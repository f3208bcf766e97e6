// A driver job (CRipPrint) printed against the board stand-in, its stream
// fed into its ring buffer as the driver-job intake feeds it: what its
// history line and task row say when its data is cut short, that a start
// the board refuses leaves no history line, and the band pictures of the
// logging mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FilePrintFixture.h"
#include "engine/DriverJobState.h"
#include "jobs/CRipLoadFromDefault.h"
#include "jobs/CRipPrint.h"
#include "platform/HangGuard.h"

namespace {

class DriverPrintTest : public FilePrintTest {
protected:
    // The task of a driver job: the raster's shape, named "RIP".
    void SetDriverTask(const RipRaster& raster) {
        SetTask(raster);
        task.m_strRipPath = "RIP";
    }

    // The raster's stream (header and rows), as the plug-in sends it.
    static std::vector<uint8_t> Stream(const RipRaster& r) {
        RipFileHeader h;
        h.xDpi = r.xDpi;
        h.yDpi = r.yDpi;
        h.bytesPerRow = r.bytesPerRow;
        h.rows = r.rows;
        h.usedWidth = r.bytesPerRow * 8 / r.bitsPerDot;
        h.planes = r.planes;
        h.bitsPerDot = r.bitsPerDot;
        std::vector<uint8_t> stream(RipFileHeader::kSize);
        h.ToBytes(stream.data());
        stream.insert(stream.end(), r.bytes.begin(), r.bytes.end());
        return stream;
    }

    // Prints the job while a thread feeds the first `bytes` of the stream
    // into its ring buffer and then ends the job's data.
    bool PrintFed(CRipPrint& job, const std::vector<uint8_t>& stream, std::size_t bytes) {
        std::shared_ptr<DriverJobState> state = job.State();
        std::thread intake([&job, &stream, bytes, state] {
            const std::size_t n = std::min(bytes, stream.size());
            for (std::size_t at = 0; at < n; at += 100000)
                job.Sink().Write(stream.data() + at, static_cast<int>(std::min<std::size_t>(100000, n - at)));
            state->EndData();
        });
        std::atomic<bool> done{false};
        std::thread guard([&] {
            const auto until = std::chrono::steady_clock::now() + stelmar_test::WaitBound(std::chrono::seconds(60));
            while (!done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            hung = !done;
            if (hung) {
                state->Cancel();
                frame.state = PrintFrame::kOffline;
            }
        });
        int start = 0, counter = 0;
        const bool ok = job.Print(&start, &counter);
        done = true;
        guard.join();
        job.CloseStream();
        intake.join();
        return ok;
    }

    std::unique_ptr<CRipPrint> MakeDriverJob() {
        return std::make_unique<CRipPrint>(&frame, &view, 0, std::make_shared<DriverJobState>());
    }

    // The percentages of the month files' driver-job lines.
    std::vector<std::string> DriverPercents() const {
        std::vector<std::string> percents;
        for (const std::string& line : HistoryLines()) {
            if (line.find(">RIP>") == std::string::npos) continue;
            percents.push_back(line.substr(line.rfind('>') + 1));
        }
        return percents;
    }
};

// A stream that ends after 240 of its 600 rows: the job prints its passes
// (the missing rows blank) but is not recorded as a whole print: the
// history says 40 %, the task row shows it suspended, not ready.
TEST_F(DriverPrintTest, AStreamCutShortIsRecordedByTheRowsThatArrived) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    const RipRaster raster = MakeRaster(p.ColorNo - p.WhiteColorNo, 600, 60, 1);
    SetDriverTask(raster);
    auto job = MakeDriverJob();
    const std::vector<uint8_t> stream = Stream(raster);
    const std::size_t line = static_cast<std::size_t>(raster.planes) * raster.bytesPerRow;
    ASSERT_TRUE(PrintFed(*job, stream, RipFileHeader::kSize + 240 * line + line / 2));
    EXPECT_FALSE(hung);
    EXPECT_FALSE(job->StreamComplete());
    EXPECT_EQ(job->RowsArrived(), 240);
    EXPECT_EQ(DriverPercents(), std::vector<std::string>{"40.0"});
    ASSERT_FALSE(view.StatusCells().empty());
    EXPECT_EQ(view.StatusCells().back(), CRipPrint::kTextSuspendedCell);

    // The whole stream: 100 % and ready.
    std::filesystem::remove_all(home.PathOf("History"));
    auto whole = MakeDriverJob();
    ASSERT_TRUE(PrintFed(*whole, stream, stream.size()));
    EXPECT_TRUE(whole->StreamComplete());
    EXPECT_EQ(whole->RowsArrived(), 600);
    EXPECT_EQ(DriverPercents(), std::vector<std::string>{"100.0"});
    EXPECT_EQ(view.StatusCells().back(), CRipPrint::kTextReadyCell);
}

// A job whose start pass is its last pass (two passes, a small band) and
// whose start the board cannot take (a speed outside the resolution's
// list): no history line.
TEST_F(DriverPrintTest, AStartTheBoardRefusesAtTheLastPassWritesNoHistoryLine) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.UVLampCtrl = 0;
    p.ExtraPassForColor = 1;
    const RipRaster raster = MakeRaster(p.ColorNo - p.WhiteColorNo, 600, 60, 1);
    SetDriverTask(raster);
    task.m_nSpeedIndex = 99;
    auto job = MakeDriverJob();
    const std::vector<uint8_t> stream = Stream(raster);
    EXPECT_FALSE(PrintFed(*job, stream, stream.size()));
    EXPECT_FALSE(hung);
    EXPECT_EQ(job->GetTotalPassNum(), 2);
    EXPECT_TRUE(DriverPercents().empty());
}

// The logging mode keeps a picture of every band the driver job sends, as
// a file job does.
TEST_F(DriverPrintTest, TheLoggingModeSavesABandPictureOfEveryPass) {
    CGlobalParam& p = Load("KM1024i_8C.ini");
    p.IsMakeLog = 1;
    const RipRaster raster = MakeRaster(p.ColorNo - p.WhiteColorNo, 600, 60, 1);
    SetDriverTask(raster);
    auto job = MakeDriverJob();
    const std::vector<uint8_t> stream = Stream(raster);
    ASSERT_TRUE(PrintFed(*job, stream, stream.size()));
    int pictures = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(home.PathOf("GRF"), ec))
        pictures += e.path().extension() == ".jpg" ? 1 : 0;
    EXPECT_EQ(pictures, job->GetTotalPassNum());
}

}  // namespace
