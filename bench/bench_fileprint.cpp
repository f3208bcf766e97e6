// A RIP file of the largest sample model (KM1024i, 8 colours, 2 groups of
// 1024 nozzles, 32-bit words) printed from end to end through the file
// print job and CPrint against the board stand-in, which takes data without
// limit; the program clock runs fast so that the prescribed sleeps drop out.
// 500 x 300 mm at 720 x 720 dpi, 4 passes with pass masks (22 passes).
//
// Reported against the carriage time of its passes at the model's fastest
// speed at 720 dpi (8 kHz: 282 mm/s over the width and both acceleration
// distances). Target: at least 10 times faster, on 2 cores (run under
// `taskset -c 0,1`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BenchPrintJob.h"
#include "boardsim/BoardSim.h"
#include "boardsim/SimBoardModel.h"
#include "config/CGlobalParam.h"
#include "device/CKtPCIE.h"
#include "jobs/CSpectroPrint.h"
#include "platform/Clock.h"

namespace {

constexpr double kFilePrintWidthMm = 500.0;
constexpr double kFilePrintLengthMm = 300.0;

using namespace bench_print;

void BM_FilePrint(benchmark::State& state) {
    BenchHome home(kBenchModel);
    const double oldScale = platform::Clock::Scale();
    platform::Clock::SetScale(10000.0);
    CGlobalParam& p = *CGlobalParam::GetInstance();
    QuietStore(p);

    const int bytesPerRow = static_cast<int>(kFilePrintWidthMm / 25.4 * kBenchDpi / 8);
    const int rows = static_cast<int>(kFilePrintLengthMm / 25.4 * kBenchDpi);
    TaskItem task = FileTask(home.Path() + "/bench.prt", p.ColorNo, rows, bytesPerRow, kBenchDpi);
    WriteRipFile(task.m_strRipPath, p.ColorNo, rows, bytesPerRow, kBenchDpi);
    task.m_nPassValue = 4;
    task.m_nPassIndex = 2;
    task.m_nModeValue = 1;
    task.m_nSpeedIndex = 0;

    {
        boardsim::BoardSimOptions options;
        options.deviceFolder = home.Devices();
        boardsim::BoardSim sim(options);
        sim.Start();
        auto model = boardsim::SimBoardModel::Install(sim);
        model->SetKeepPassData(false);
        model->SetTiming(boardsim::SimModelTiming{std::chrono::milliseconds(0),
                                                  std::chrono::milliseconds(0),
                                                  std::chrono::milliseconds(0),
                                                  std::chrono::milliseconds(0)});
        CKtPCIE board;
        board.RescanDevices();
        BenchFrame frame;
        frame.device = &board;
        BenchView view;
        view.task = &task;
        StatusThread status(board, frame);

        double seconds = 0;
        int passes = 0;
        for (auto _ : state) {
            frame.state = PrintFrame::kPrinting;
            model->ClearPasses();
            const auto t0 = std::chrono::steady_clock::now();
            CSpectroPrint job(&frame, &view, false, 0, false, false);
            int a = 0, b = 0;
            if (!job.Print(&a, &b)) state.SkipWithError("the job did not print");
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            passes = job.GetTotalPassNum();
        }
        const double runs = static_cast<double>(state.iterations());
        const double mmPerSecond = 8.0 * 1000.0 / kBenchDpi * 25.4;
        const double carriage = passes * (2.0 * p.MaxAccDist + kFilePrintWidthMm) / mmPerSecond;
        state.counters["passes"] = passes;
        state.counters["job_s"] = seconds / runs;
        state.counters["carriage_s"] = carriage;
        state.counters["times_faster"] = carriage / (seconds / runs);
    }
    platform::Clock::SetScale(oldScale);
}

BENCHMARK(BM_FilePrint)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
