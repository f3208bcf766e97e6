// Previews of a large RIP job file, as File > Open makes them: the colour,
// white and original JPEG files of a 1 GiB job (in the page cache) for the
// preview view's size, with the preview maker's band workers.
//
// Counters: gb_per_s (file bytes previewed per second) and seconds per
// preview. The target is a 1 GiB file in under 2 s on two cores (run with
// taskset -c 0,1 to hold it to two). STELMAR_BENCH_RIP_MB sets the size.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/load/RipFileHeader.h"
#include "jobs/CRipRead.h"

namespace {

constexpr int kPreviewPlanes = 5;  // CMYK and white
constexpr int kPreviewBytesPerRow = 6070;

class PreviewBench {
public:
    PreviewBench() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stelmar-bench-preview-XXXXXX").string();
        m_home = ::mkdtemp(pattern.data());
        std::ofstream(m_home + "/stelmar.ini", std::ios::binary) << "[SYSTEM]\r\nIsDebug=0\r\n";
        ::setenv("STELMAR_HOME", m_home.c_str(), 1);
        CGlobalParam::DestroyInstance();
        m_store = CGlobalParam::GetInstance();
        const char* mb = std::getenv("STELMAR_BENCH_RIP_MB");
        const int64_t bytes = int64_t{mb != nullptr ? std::atoi(mb) : 1024} << 20;
        m_bytes = bytes;
        m_rows = static_cast<int>(bytes / (int64_t{kPreviewPlanes} * kPreviewBytesPerRow));
        m_path = m_home + "/big.prt";
        Write();
    }
    ~PreviewBench() {
        CGlobalParam::DestroyInstance();
        std::error_code ec;
        std::filesystem::remove_all(m_home, ec);
    }

    void Write() {
        RipFileHeader h;
        h.xDpi = h.yDpi = 720;
        h.bytesPerRow = kPreviewBytesPerRow;
        h.rows = m_rows;
        h.usedWidth = kPreviewBytesPerRow * 8;
        h.planes = kPreviewPlanes;
        h.bitsPerDot = 1;
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        uint8_t header[RipFileHeader::kSize];
        h.ToBytes(header);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        std::vector<uint8_t> line(static_cast<size_t>(kPreviewPlanes) * kPreviewBytesPerRow, 0);
        for (int r = 0; r < m_rows; ++r) {
            for (int p = 0; p < kPreviewPlanes; ++p)
                for (int b = (r + p) % 5; b < kPreviewBytesPerRow; b += 5)
                    line[static_cast<size_t>(p) * kPreviewBytesPerRow + b] = static_cast<uint8_t>(r * 7 + b);
            out.write(reinterpret_cast<const char*>(line.data()), static_cast<std::streamsize>(line.size()));
        }
    }

    double Preview() {
        CRipRead maker(*m_store, m_path, PreviewRect{0, 0, 1000, 700});
        RipPreviewInfo info;
        const auto start = std::chrono::steady_clock::now();
        const int result = maker.MakePreview(m_home + "/p.jpg", info, true, 0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != CRipRead::kDone) return -1;
        return seconds;
    }

    int64_t Bytes() const { return m_bytes; }

private:
    std::string m_home;
    std::string m_path;
    CGlobalParam* m_store = nullptr;
    int64_t m_bytes = 0;
    int m_rows = 0;
};

void BM_PreviewOfLargeJob(benchmark::State& state) {
    PreviewBench bench;
    bench.Preview();  // into the page cache
    double total = 0;
    for (auto _ : state) {
        const double seconds = bench.Preview();
        if (seconds < 0) {
            state.SkipWithError("the preview failed");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["seconds"] = total / static_cast<double>(state.iterations());
    state.counters["gb_per_s"] =
        static_cast<double>(bench.Bytes()) * static_cast<double>(state.iterations()) / total / 1e9;
}
BENCHMARK(BM_PreviewOfLargeJob)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
