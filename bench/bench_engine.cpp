// The print engine's run against the in-process board stand-in, which takes
// data without limit and prints a pass as soon as it has its data and its
// commands. The bands need no conversion. The clock runs 10000 times fast,
// so that the sleeps and polls the engine is prescribed (the first pass's
// 300 ms, the 100 ms polls of pass control, the status thread's 40 ms
// pause) take microseconds: what remains is the engine's own cost per pass
// (hand-over between the three threads, queueing, the pass commands on the
// board's frames) and the transfer of the bands.
//
// A time-out the engine counts in program time would shrink with the clock
// (the board's pass time-out of 80 s to 8 real ms), and a few milliseconds
// in which the machine runs other work would end a job. The clock counts
// only the time the process is seen to run, and a gap in that for a few
// real milliseconds at most (platform/Clock.h), as in the tests; the bench's
// time-outs are stretched by the ratio of its clock to the engine tests', so
// that each stands for as many of those gaps and as much real time as there.
// A job that still fails fails its run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "BenchFrame.h"
#include "BenchBoard.h"
#include "boardsim/SimBoardModel.h"
#include "config/CGlobalParam.h"
#include "device/DeviceCommandCode.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceMessageCode.h"
#include "device/DeviceReplyBlock.h"
#include "engine/CPrint.h"
#include "engine/PrintFrame.h"
#include "engine/PrintState.h"
#include "engine/TaskItem.h"
#include "platform/Clock.h"
#include "tests/engine/SmallMachine.h"

namespace {

constexpr double kClockScale = 10000.0;
// The speed of the engine tests' clock (tests/engine/EngineTestSupport.h).
constexpr double kTestClockScale = 200.0;
constexpr int kColumns = 64;

using bench_print::BenchFrame;

// The board status thread's part in a print: the reports it turns into
// events.
class BenchReader {
public:
    explicit BenchReader(CVornDeviceInterface& board) : m_board(board) {
        m_thread = std::thread([this] {
            while (!m_quit) {
                const int code = m_board.KtReadDeviceMessage(&g_deviceReply, nullptr, nullptr);
                if (code == MSG_PASS_DONE) g_evtMsg4031.Set();
                if (code == MSG_MOVE_DONE) {
                    g_evtMoveDone.Set();
                    g_evtMoveDonePass.Set();
                }
                if (code == MSG_NONE) platform::Clock::Sleep(40);
            }
        });
    }
    ~BenchReader() {
        m_quit = true;
        m_thread.join();
    }

private:
    CVornDeviceInterface& m_board;
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};

// A job whose bands are ready before it starts: each pass only hands its
// band over. It times the stretch from the first hand-over until the sender
// has taken the last band.
class BenchJob : public CPrint {
public:
    BenchJob(PrintFrame* frame, TaskItem* task, int passes, int unitsPerPass)
        : CPrint(frame, nullptr, task, false, 0, false),
          m_totalPasses(passes),
          m_units(unitsPerPass) {}

    void InitPrint() override {
        for (int i = 0; i < 2; ++i) std::memset(GetBand(i), 0x5A, m_nBandBytes);
    }
    bool PrintPasses(int*, int*) override {
        const int startPass = std::min(m_nBandBytes < 0x100000 ? 1 : 0, m_totalPasses - 1);
        const auto begun = std::chrono::steady_clock::now();
        for (int i = 0; i < m_totalPasses; ++i) {
            PrintPassRecord pass;
            pass.passIndex = i;
            pass.columnCount = kColumns;
            pass.travel = 1000;
            pass.stepRows = 10;
            pass.stepSum = 10 * (i + 1);
            pass.xDpi = 360;
            if (!HandOverBand(pass, m_units)) return false;
            if (i == startPass && !StartOnBoard()) return false;
        }
        WaitLastBandTaken();
        handOverSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        return true;
    }
    bool PrintPassesCovered(int* start, int* counter) override {
        return PrintPasses(start, counter);
    }
    int GetTotalPassNum() override { return m_totalPasses; }
    // No transfer objects, so no head layout they are built for.
    void InitTransfers(double) override {}
    DriverJobReason HeadLayoutRefusal() override { return {}; }
    // Eight nozzle slots of 32-bit words: the band is 8 x window words.
    int GetWindowBits() override { return m_units / 8; }
    int GetPassFeed(int rows) override { return rows; }

    double handOverSeconds = 0.0;

private:
    int m_totalPasses;
    int m_units;
};

// The stand-in, its board model, the board object, the reader and a store for
// a one-colour machine with 32-bit output.
class EngineBench {
public:
    explicit EngineBench(uint32_t columnBytes)
        : m_scale(kClockScale), m_bench(nullptr) {
        m_frame.device = &m_bench.Board();
        m_model = boardsim::SimBoardModel::Install(m_bench.Sim());
        boardsim::SimModelTiming timing;
        timing.move = std::chrono::milliseconds(0);
        timing.pass = std::chrono::milliseconds(0);
        m_model->SetTiming(timing);
        m_model->SetKeepPassData(false);
        m_model->SetColumnBytes(columnBytes);
        CGlobalParam& p = *CGlobalParam::GetInstance();
        SetUpSmallMachine(p);
        // The board object has taken the store's time-outs into its range
        // when it was made; the engine reads the pass time-outs from the
        // store as each job starts.
        p.DataTimeoutBidi = StretchedTimeout(p.DataTimeoutBidi);
        p.DataTimeoutUnbidi = StretchedTimeout(p.DataTimeoutUnbidi);
        m_task.m_nPassValue = 4;
        m_task.m_nPrintXDpi = 360;
        m_task.m_nPrintYDpi = 100;
        m_task.m_nRows = 1000;
        m_task.m_nBytesPerRow = 8;
        m_reader = std::make_unique<BenchReader>(m_bench.Board());
    }

    bool Ok() const { return m_bench.Ok(); }

    static int StretchedTimeout(int ms) {
        return static_cast<int>(ms * (kClockScale / kTestClockScale));
    }

    // Prints one job; the seconds from its first hand-over until the sender
    // took its last band, or a negative value when the job failed.
    double Run(int passes, int unitsPerPass) {
        m_frame.state = PrintFrame::kPrinting;  // the machine prints throughout
        BenchJob job(&m_frame, &m_task, passes, unitsPerPass);
        int start = 0, counter = 0;
        const bool ok = job.Print(&start, &counter);
        return ok && g_bPrintAborted == 0 ? job.handOverSeconds : -1.0;
    }

private:
    platform::ScopedClockScale m_scale;
    BenchBoard m_bench;
    BenchFrame m_frame;
    std::shared_ptr<boardsim::SimBoardModel> m_model;
    std::unique_ptr<BenchReader> m_reader;
    TaskItem m_task;
};

// Prints jobs of the given passes and band words, one an iteration, timing
// each from its first hand-over until the sender took its last band.
bool RunJobs(benchmark::State& state, int passes, int units) {
    EngineBench bench(static_cast<uint32_t>(units) * 4 / kColumns);
    if (!bench.Ok()) {
        state.SkipWithError("no stand-in");
        return false;
    }
    for (auto _ : state) {
        const double seconds = bench.Run(passes, units);
        if (seconds < 0) {
            state.SkipWithError("job failed");
            return false;
        }
        state.SetIterationTime(seconds);
    }
    return true;
}

// Small bands (2 KiB): the cost of one pass through the three threads and the
// board.
void BM_EnginePassOverhead(benchmark::State& state) {
    const int passes = static_cast<int>(state.range(0));
    if (!RunJobs(state, passes, 512)) return;
    state.counters["time_per_pass"] = benchmark::Counter(
        static_cast<double>(passes),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EnginePassOverhead)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// 100 MB bands: how fast they reach the stand-in through the sender.
void BM_EngineBand100MB(benchmark::State& state) {
    const int passes = 4;
    const int units = 25'000'000;  // 100,000,000 bytes of 32-bit words
    if (!RunJobs(state, passes, units)) return;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * passes * units * 4);
}
BENCHMARK(BM_EngineBand100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
