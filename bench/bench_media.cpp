// The stand-in's media, per million dots: a RIP file of random dots printed
// once through the file print job against the stand-in, which keeps every
// pass; then, timed, the three steps of a user's "image compare" and of the
// print tests that rebuild their media: the stand-in taking the passes' data
// in (kept at the cost of its set bits), the media rebuilt from the passes,
// and the media compared with the file. The largest sample model (KM1024i,
// 8 colours, 2 groups of 1024 nozzles, 32-bit words), 100 x 50 mm at 720 x
// 720 dpi, one pass a step, heads and feeds without corrections: the media
// equals the file (the benchmark stops with an error when it does not).
//
// Reported as CPU seconds per million dots of the media (s_per_Mdot) and
// dots a CPU second, which a shared machine's load leaves as they are. Run
// the release build: `build/bench/bin/stelmar_bench --benchmark_filter=Media`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchPrintJob.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "boardsim/SimSparseBytes.h"
#include "boardsim/media/SimMediaCompare.h"
#include "boardsim/media/SimMediaImage.h"
#include "boardsim/media/SimMediaJob.h"
#include "boardsim/media/SimProgramMachine.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "jobs/CSpectroPrint.h"
#include "platform/Clock.h"

namespace {

using namespace bench_print;

constexpr double kMediaWidthMm = 100.0;
constexpr double kMediaLengthMm = 50.0;

// The job printed once for every benchmark of the file: its passes as the
// stand-in kept them, and the store it printed with.
class PrintedJob {
public:
    static PrintedJob& Get() {
        static PrintedJob job;
        return job;
    }

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::vector<boardsim::SimPass>& Passes() const { return m_passes; }
    const std::string& Path() const { return m_task.m_strRipPath; }
    CGlobalParam& Store() { return *CGlobalParam::GetInstance(); }
    boardsim::SimJobShape Shape() const {
        return {kBenchDpi, kBenchDpi, 1, m_task.m_nPlanes, m_task.m_nBytesPerRow, m_task.m_nRows};
    }

    // The media as "image compare" rebuilds it.
    bool Rebuild(boardsim::SimMediaImage* image, int* colours, std::string* error) {
        const boardsim::SimJobSettings settings = boardsim::SimJobSettings::FromBoard(Store(), Shape(), m_passes);
        boardsim::SimMediaJob job(Store(), Shape(), boardsim::SimHeads::AsCalibrated, settings);
        if (colours != nullptr) *colours = job.ColourChannels();
        return boardsim::SimMediaImage::Compose(job, m_passes, -1, image, error);
    }

private:
    PrintedJob() : m_home(kBenchModel) {
        const double oldScale = platform::Clock::Scale();
        platform::Clock::SetScale(10000.0);
        CGlobalParam& p = Store();
        QuietStore(p);
        // Heads where the model puts them and feeds of exactly their steps:
        // the media is the file.
        for (auto& table : p.HoriPositiveErr) std::fill(table.begin(), table.end(), 0);
        for (auto& table : p.HoriNagetiveErr) std::fill(table.begin(), table.end(), 0);
        std::fill(p.VerErr.begin(), p.VerErr.end(), 0);
        std::fill(p.StepPass.begin(), p.StepPass.end(), 0);
        std::fill(p.StepPassMicro.begin(), p.StepPassMicro.end(), 0);
        p.Feather.FeatherMode = 0;
        p.PassCoverNum = 0;
        p.InvalidateLookupCaches();
        const int bytesPerRow = static_cast<int>(kMediaWidthMm / 25.4 * kBenchDpi / 8);
        const int rows = static_cast<int>(kMediaLengthMm / 25.4 * kBenchDpi);
        m_task = FileTask(m_home.Path() + "/media.prt", p.ColorNo, rows, bytesPerRow, kBenchDpi);
        WriteRipFile(m_task.m_strRipPath, p.ColorNo, rows, bytesPerRow, kBenchDpi);
        m_task.m_nPassValue = 1;
        {
            boardsim::BoardSimOptions options;
            options.deviceFolder = m_home.Devices();
            boardsim::BoardSim sim(options);
            sim.Start();
            auto model = boardsim::SimBoardModel::Install(sim);
            model->SetKeepPassData(true);
            model->SetKeptDataBudget(uint64_t{8} << 30);
            model->SetColumnBytes(boardsim::SimProgramMachine::Of(p).columnBytes);
            CKtPCIE board;
            board.RescanDevices();
            p.DataTimeoutBidi = p.DataTimeoutUnbidi = 99999999;
            BenchFrame frame;
            frame.device = &board;
            BenchView view;
            view.task = &m_task;
            StatusThread status(board, frame);
            CSpectroPrint job(&frame, &view, false, 0, false, false);
            int a = 0, b = 0;
            if (!job.Print(&a, &b)) m_error = "the job did not print";
            m_passes = model->Passes();
        }
        platform::Clock::SetScale(oldScale);
        if (!Ok()) return;
        boardsim::SimMediaImage image;
        int colours = 0;
        if (!Rebuild(&image, &colours, &m_error)) return;
        const boardsim::SimMediaComparison result = boardsim::SimMediaCompare::WithFile(image, Path(), colours);
        if (!result.Equal()) m_error = "the media is not the file: " + result.Text();
    }

    BenchHome m_home;
    TaskItem m_task;
    std::vector<boardsim::SimPass> m_passes;
    std::string m_error;
};

// Seconds per million dots, and dots a second.
void CountDots(benchmark::State& state, int64_t dots) {
    const double mega = static_cast<double>(dots) / 1e6;
    state.counters["Mdots"] = mega;
    state.counters["s_per_Mdot"] =
        benchmark::Counter(mega, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["dots_per_s"] = benchmark::Counter(static_cast<double>(dots), benchmark::Counter::kIsIterationInvariantRate);
}

int64_t MediaDots(const boardsim::SimMediaImage& image) {
    int64_t dots = 0;
    for (int c = 0; c < image.Channels(); ++c) dots += image.Dots(c);
    return dots;
}

// The stand-in taking every pass's data in as the card hands it over.
void BM_MediaPassIntake(benchmark::State& state) {
    PrintedJob& job = PrintedJob::Get();
    if (!job.Ok()) {
        state.SkipWithError(job.Error().c_str());
        return;
    }
    std::vector<std::vector<uint8_t>> passes;
    uint64_t bytes = 0;
    for (const boardsim::SimPass& pass : job.Passes()) {
        passes.push_back(pass.data[0].Bytes());
        bytes += passes.back().size();
    }
    for (auto _ : state) {
        for (const std::vector<uint8_t>& data : passes) {
            boardsim::SimSparseBytes kept;
            kept.Append(data.data(), data.size());
            benchmark::DoNotOptimize(kept.HeldBytes());
        }
    }
    boardsim::SimMediaImage image;
    std::string error;
    job.Rebuild(&image, nullptr, &error);
    CountDots(state, MediaDots(image));
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_MediaRebuild(benchmark::State& state) {
    PrintedJob& job = PrintedJob::Get();
    if (!job.Ok()) {
        state.SkipWithError(job.Error().c_str());
        return;
    }
    int64_t dots = 0;
    for (auto _ : state) {
        boardsim::SimMediaImage image;
        std::string error;
        if (!job.Rebuild(&image, nullptr, &error)) state.SkipWithError(error.c_str());
        dots = MediaDots(image);
    }
    CountDots(state, dots);
}

void BM_MediaCompare(benchmark::State& state) {
    PrintedJob& job = PrintedJob::Get();
    boardsim::SimMediaImage image;
    int colours = 0;
    std::string error;
    if (!job.Ok() || !job.Rebuild(&image, &colours, &error)) {
        state.SkipWithError((job.Error() + error).c_str());
        return;
    }
    for (auto _ : state) {
        const boardsim::SimMediaComparison result = boardsim::SimMediaCompare::WithFile(image, job.Path(), colours);
        if (!result.Equal()) state.SkipWithError(result.Text().c_str());
    }
    CountDots(state, MediaDots(image));
}

BENCHMARK(BM_MediaPassIntake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MediaRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MediaCompare)->Unit(benchmark::kMillisecond);

}  // namespace
