// The transposition of a pass's staging plane into nozzle words, on bands of
// the size the large machines print: 1024 and 1280 slots, 32- and 64-bit
// words, 1- and 2-bit dots, staging rows of 2048 and 6070 bytes (at the
// padded pitch). Each kernel on one thread and on two. Reported as GB/s of
// band bytes and as a ratio to memcpy of the same bytes measured in the same
// run ("vs_memcpy"; 1.0 = as fast as copying the band).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <tuple>
#include <vector>

#include "engine/transfer/LargePageBlock.h"
#include "engine/transfer/NozzleWordConverter.h"

namespace {

struct Buffers {
    LargePageBlock plane;
    LargePageBlock band;
    LargePageBlock copy;
    std::size_t planeBytes = 0;
    std::size_t pitch = 0;
    double memcpySeconds = 0.0;
};

// Band and plane stored as a job stores them (large pages where the system
// has them), touched once so that first faults stay out of the timings.
LargePageBlock Aligned(std::size_t bytes, uint8_t fill) {
    LargePageBlock p(AllocateLargePageBlock(bytes, false));
    if (!p) throw std::bad_alloc();
    std::memset(p.get(), fill, bytes);
    return p;
}

void FillRandom(uint8_t* p, std::size_t bytes) {
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::memcpy(p + i, &x, 8);
    }
}

double BestMemcpySeconds(uint8_t* dst, const uint8_t* src, std::size_t bytes) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(dst, src, bytes);
        benchmark::DoNotOptimize(dst);
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0)
                                  .count());
    }
    return best;
}

// One set of buffers alive at a time (the largest take half a gigabyte).
Buffers& BuffersFor(int slots, int wordBits, int rowBytes) {
    static std::tuple<int, int, int> key{0, 0, 0};
    static Buffers buffers;
    const std::tuple<int, int, int> want{slots, wordBits, rowBytes};
    if (key != want) {
        buffers = Buffers{};
        key = want;
        buffers.pitch = PaddedStagingPitch(static_cast<std::size_t>(rowBytes));
        buffers.planeBytes = buffers.pitch * static_cast<std::size_t>(slots) * wordBits;
        buffers.plane = Aligned(buffers.planeBytes, 0);
        FillRandom(buffers.plane.get(), buffers.planeBytes);
        const std::size_t bandBytes =
            static_cast<std::size_t>(slots) * wordBits / 8 * static_cast<std::size_t>(rowBytes) * 8;
        buffers.band = Aligned(bandBytes, 0);
        buffers.copy = Aligned(bandBytes, 0);
        buffers.memcpySeconds =
            BestMemcpySeconds(buffers.copy.get(), buffers.band.get(), bandBytes);
    }
    return buffers;
}

// Arguments: slots, word bits, bits per dot, row bytes, kernel, threads.
void BM_Transpose(benchmark::State& state) {
    const int slots = static_cast<int>(state.range(0));
    const int wordBits = static_cast<int>(state.range(1));
    const int bits = static_cast<int>(state.range(2));
    const int rowBytes = static_cast<int>(state.range(3));
    const auto kernel = static_cast<TransposeKernel>(state.range(4));
    const int threads = static_cast<int>(state.range(5));
    if (!NozzleWordConverter::KernelAvailable(kernel)) {
        state.SkipWithError("kernel not available on this processor");
        return;
    }
    Buffers& b = BuffersFor(slots, wordBits, rowBytes);
    NozzleWordJob job;
    job.layout.wordBits = wordBits;
    job.layout.slotCount = slots;
    job.layout.columns = rowBytes * 8;
    job.layout.bitsPerDot = bits;
    job.layout.form = ChooseNozzleUnitForm(wordBits, bits, 1);
    job.stage = b.plane.get();
    job.rowStride = b.pitch;
    job.stageBytes = b.planeBytes;
    job.band = b.band.get();
    job.bandBytes = job.layout.BandBytes();
    const NozzleWordConverter converter(threads, kernel);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!converter.Convert(job)) state.SkipWithError("not converted");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double bytes = static_cast<double>(job.layout.BandBytes());
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    const double perPass = seconds / static_cast<double>(state.iterations());
    state.counters["GBps"] = bytes / perPass / 1e9;
    state.counters["memcpy_GBps"] = bytes / b.memcpySeconds / 1e9;
    state.counters["vs_memcpy"] = b.memcpySeconds / perPass;
    state.SetLabel(NozzleWordConverter::KernelName(kernel));
}

void TransposeArgs(benchmark::internal::Benchmark* b) {
    const int shapes[][3] = {{1024, 32, 2048}, {1280, 32, 2048}, {1024, 64, 2048},
                             {1280, 64, 2048}, {1024, 32, 6070}, {1280, 32, 6070}};
    for (const auto& s : shapes)
        for (int bits : {1, 2})
            for (auto k : {TransposeKernel::Scalar, TransposeKernel::Sse2, TransposeKernel::Avx2,
                           TransposeKernel::Avx512Gfni})
                for (int threads : {1, 2})
                    b->Args({s[0], s[1], bits, s[2], static_cast<int>(k), threads});
    b->ArgNames({"slots", "W", "bits", "rowBytes", "kernel", "threads"});
}

}  // namespace

BENCHMARK(BM_Transpose)->Apply(TransposeArgs)->Unit(benchmark::kMillisecond)->UseRealTime();
