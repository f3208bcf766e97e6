// A whole pass of the largest sample model that the bench machine holds
// (KM1024i, 8 colours x 2 groups x 1024 nozzles, 32-bit words) over its full
// print width at 720 dpi, 4 passes with pass masks: the band preparation of
// every channel (rotation, composing the entering rows, inked ranges), the
// placing of every nozzle row into the staging plane (masks, zones,
// stagger), the transposition into nozzle words (when the converter is part
// of the build) and the clearing of what the pass wrote. FullCPUMode spreads
// the placing over the channel groups.
//
// Reported against the pass's carriage time at the model's fastest speed,
// read as a firing frequency in kHz (8 kHz at 720 dpi: 282 mm/s over the
// width plus both acceleration distances). Target: at most 10 %.
// STELMAR_BENCH_PASS_MM narrows the width (default: the model's whole width).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchFrame.h"
#include "BenchModel.h"
#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/PrintFrame.h"
#include "engine/TaskItem.h"
#include "engine/load/CLoadData.h"
#include "engine/transfer/BandConversion.h"

namespace {

constexpr int kWholePassPasses = 4;

using bench_print::BenchFrame;
using bench_print::kBenchDpi;
using bench_print::kBenchModel;
using bench_print::SecondsSince;
using bench_print::Slurp;

// Composes the entering rows as the RIP loader does: each row's image bytes
// copied from the band (here one inked line, its margins blank).
class LineLoader : public CLoadData {
public:
    LineLoader(CGlobalParam* store, int bytes) : CLoadData(store), m_line(static_cast<std::size_t>(bytes)) {
        for (std::size_t b = m_line.size() / 10; b < m_line.size() * 9 / 10; ++b)
            m_line[b] = static_cast<unsigned char>(b * 37 + 11);
    }
    int LoadLinesScaled(int, int, int) override { return 0; }
    int LoadLines(int) override { return 0; }
    bool ReadBytes(void*, int64_t) override { return false; }
    int LoadLinesFromStream(int) override { return 0; }
    bool ReadInterleaved(uint8_t*, int, int, int) override { return false; }
    bool ReadLines(uint8_t*, int) override { return false; }
    int LoadPassLines(int, int) override { return 0; }
    int SkipLines(int) override { return 0; }
    bool Seek(int64_t, int) override { return true; }
    void Close() override {}
    int ComposeHeadRowsSimple(uint8_t** rows, int firstRow, int lineCount, int xOffset, int,
                              int, int, int, bool) override {
        for (int r = firstRow; r < firstRow + lineCount; ++r)
            std::memcpy(rows[r] + xOffset, m_line.data(), m_line.size());
        return 0;
    }

private:
    std::vector<unsigned char> m_line;
};

class PassJob : public CPrint {
public:
    PassJob(PrintFrame* frame, TaskItem* task) : CPrint(frame, nullptr, task, false, 0, false) {}
    bool PrintPasses(int*, int*) override { return true; }
    bool PrintPassesCovered(int*, int*) override { return true; }
    int GetTotalPassNum() override { return kWholePassPasses; }
    int GetPassFeed(int) override { return 0; }
    bool Allocate() { return AllocateBands(); }
};

std::string SampleModel() {
    const std::filesystem::path source(__FILE__);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path root = source.is_absolute() ? source : exe.parent_path() / ".." / source;
    return (root.parent_path().parent_path() / "resources" / "cfg" / kBenchModel).lexically_normal().string();
}

void BM_WholePass(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stelmar-bench-pass-XXXXXX").string();
    const std::string home = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(home + "/cfg");
    std::ofstream(home + "/cfg/" + kBenchModel, std::ios::binary) << Slurp(SampleModel());
    std::ofstream(home + "/stelmar.ini", std::ios::binary)
        << "[SYSTEM]\r\nPrinterIni=" << kBenchModel << "\r\nFullCPUMode=1\r\n";
    ::setenv("STELMAR_HOME", home.c_str(), 1);
    CGlobalParam::DestroyInstance();
    CGlobalParam& p = *CGlobalParam::GetInstance();
    p.FullCPUMode = 1;
    p.Strip = 0;
    p.IgnoreBlank = 0;  // every pass inked over the whole width

    const char* narrow = std::getenv("STELMAR_BENCH_PASS_MM");
    const double widthMm = narrow != nullptr ? std::atof(narrow) : p.MaxPrintWidth;
    TaskItem task;
    task.m_strRipPath = home + "/pass.prt";
    task.m_nPlanes = p.ColorNo;
    task.m_nBytesPerRow = static_cast<int>(widthMm / 25.4 * kBenchDpi / 8);
    task.m_nWidthDots = task.m_nBytesPerRow * 8;
    task.m_nPrintXDpi = task.m_nPrintYDpi = kBenchDpi;
    task.m_nPassValue = kWholePassPasses;
    task.m_nModeValue = 1;
    task.m_nDirectionIndex = 0;

    BenchFrame frame;
    {
        PassJob job(&frame, &task);
        LineLoader loader(&p, task.m_nBytesPerRow);
        job.m_pLoader = &loader;
        job.GenerateMasks(1);
        job.InitTransfers(0.0);
        if (!job.LayoutError().empty() || !job.Allocate()) {
            state.SkipWithError("the job does not fit this machine");
        } else {
            BandConversion conversion(job);
            conversion.m_nPauseMs = 0;  // the rest after a conversion is no work
            const int stepRows = p.HeadHoleNo * p.GroupNo / kWholePassPasses;
            double prepare = 0, convert = 0, clear = 0;
            int pass = 0;
            for (auto _ : state) {
                auto t0 = std::chrono::steady_clock::now();
                job.ClearBandBuffers();
                clear += SecondsSince(t0);
                t0 = std::chrono::steady_clock::now();
                for (auto& object : job.m_pTransfers) {
                    object->m_nDirection = static_cast<uint8_t>(pass % 2 == 0 ? 1 : 0);
                    object->PrepareBand(stepRows, stepRows, 0);
                }
                prepare += SecondsSince(t0);
                t0 = std::chrono::steady_clock::now();
                conversion.Convert(p.ColorNo, pass);
                convert += SecondsSince(t0);
                job.NextMaskRow(stepRows);
                job.SetMaskPlane((pass + 1) % kWholePassPasses);
                ++pass;
            }
            const double passSeconds = (prepare + convert + clear) / pass;
            const double speedValue = 8.0;  // the model's fastest speed at 720 dpi
            const double mmPerSecond = speedValue * 1000.0 / kBenchDpi * 25.4;
            const double carriage = (2.0 * p.MaxAccDist + widthMm) / mmPerSecond;
            state.counters["pass_ms"] = passSeconds * 1000;
            state.counters["prepare_ms"] = prepare / pass * 1000;
            state.counters["place_and_transpose_ms"] = convert / pass * 1000;
            state.counters["clear_ms"] = clear / pass * 1000;
            state.counters["carriage_ms"] = carriage * 1000;
            state.counters["share_of_carriage_pct"] = 100.0 * passSeconds / carriage;
            state.counters["staging_MB"] = static_cast<double>(job.m_staging.Bytes()) / 1e6;
        }
    }
    CGlobalParam::DestroyInstance();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}

BENCHMARK(BM_WholePass)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

}  // namespace
