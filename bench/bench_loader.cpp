// Rows delivered by the RIP file loader from a job file in the page cache,
// against a plain sequential read of the same file in the same run.
//
// Each iteration reads the whole file with 1 MiB reads, then opens it with
// the loader (not timed: once per job) and loads it band by band as a pass
// loop does; counters:
//   rows_per_s  rows the loader delivered per second
//   read_rows_per_s  rows per second of the plain read
//   ratio       rows_per_s / read_rows_per_s (the target is at least 0.5)
// Layouts: 0 plain, 1 reverse order, 2 two copies, 3 rear-side skew, 4 plain
// without the blank-margin scan.
// STELMAR_BENCH_RIP_MB sets the file's size (default 1024).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "engine/load/CLoadFromDefault.h"

namespace {

constexpr int kLoaderPlanes = 8;
constexpr int kLoaderBytesPerRow = 6070;
constexpr int kBand = 256;

class LoaderBench {
public:
    LoaderBench() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stelmar-bench-load-XXXXXX").string();
        m_home = ::mkdtemp(pattern.data());
        std::ofstream(m_home + "/stelmar.ini", std::ios::binary) << "[SYSTEM]\r\nIsDebug=0\r\n";
        ::setenv("STELMAR_HOME", m_home.c_str(), 1);
        CGlobalParam::DestroyInstance();
        m_store = CGlobalParam::GetInstance();
        const char* mb = std::getenv("STELMAR_BENCH_RIP_MB");
        const int64_t bytes = int64_t{mb != nullptr ? std::atoi(mb) : 1024} << 20;
        m_rows = static_cast<int>(bytes / (int64_t{kLoaderPlanes} * kLoaderBytesPerRow));
        m_path = m_home + "/big.prt";
        Write();
    }
    ~LoaderBench() {
        CGlobalParam::DestroyInstance();
        std::error_code ec;
        std::filesystem::remove_all(m_home, ec);
    }

    // Ink in the middle of every plane row, blank margins of a tenth.
    void Write() {
        RipFileHeader h;
        h.xDpi = h.yDpi = 720;
        h.bytesPerRow = kLoaderBytesPerRow;
        h.rows = m_rows;
        h.usedWidth = kLoaderBytesPerRow * 8;
        h.planes = kLoaderPlanes;
        h.bitsPerDot = 1;
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        uint8_t header[RipFileHeader::kSize];
        h.ToBytes(header);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        std::vector<uint8_t> line(static_cast<size_t>(kLoaderPlanes) * kLoaderBytesPerRow, 0);
        for (int r = 0; r < m_rows; ++r) {
            for (int p = 0; p < kLoaderPlanes; ++p) {
                for (int b = kLoaderBytesPerRow / 10; b < kLoaderBytesPerRow * 9 / 10; b += 7) {
                    line[static_cast<size_t>(p * kLoaderBytesPerRow + b)] = static_cast<uint8_t>(r + b);
                }
            }
            out.write(reinterpret_cast<const char*>(line.data()), static_cast<std::streamsize>(line.size()));
        }
    }

    double PlainRead() const {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(m_path.c_str(), O_RDONLY);
        std::vector<uint8_t> buffer(1 << 20);
        int64_t total = 0;
        for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += got;
        ::close(fd);
        benchmark::DoNotOptimize(total);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Seconds to load every band; rows delivered in *rows.
    double Load(int layout, int64_t* rows) {
        m_store->WhiteRowMode = layout == 1 ? 1 : 0;
        m_store->DbPrtRotateLUp_Real = layout == 3 ? 2000 : 0;
        TaskItem task;
        task.m_nPrintYDpi = 720;
        task.m_nVertCopies = layout == 2 ? 2 : 1;
        CLoadFromDefault loader(m_store, m_path, kBand, layout == 4 ? 0 : 1, 0, task);
        loader.InitMarginQueue(2, 2);
        const auto start = std::chrono::steady_clock::now();
        *rows = 0;
        for (int got; (got = loader.LoadPassLines(kBand, layout == 3 ? 1 : 0)) > 0;) *rows += got;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    int Rows() const { return m_rows; }

private:
    std::string m_home;
    std::string m_path;
    CGlobalParam* m_store = nullptr;
    int m_rows = 0;
};

void BM_LoaderRowsAgainstPlainRead(benchmark::State& state) {
    LoaderBench bench;
    bench.PlainRead();  // into the page cache
    double readSeconds = 0;
    double loadSeconds = 0;
    int64_t delivered = 0;
    for (auto _ : state) {
        readSeconds += bench.PlainRead();
        int64_t rows = 0;
        const double seconds = bench.Load(static_cast<int>(state.range(0)), &rows);
        loadSeconds += seconds;
        delivered += rows;
        state.SetIterationTime(seconds);
    }
    const double rowsPerSecond = static_cast<double>(delivered) / loadSeconds;
    const double readRowsPerSecond =
        static_cast<double>(bench.Rows()) * static_cast<double>(state.iterations()) / readSeconds;
    state.counters["rows_per_s"] = rowsPerSecond;
    state.counters["read_rows_per_s"] = readRowsPerSecond;
    state.counters["ratio"] = rowsPerSecond / readRowsPerSecond;
    state.SetBytesProcessed(delivered * kLoaderPlanes * kLoaderBytesPerRow);
}
BENCHMARK(BM_LoaderRowsAgainstPlainRead)
    ->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

