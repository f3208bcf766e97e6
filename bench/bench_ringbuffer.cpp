// Throughput of the job ring buffer: a writer thread puts blocks in as the
// driver-job intake does (pieces of 2 MiB), the reader takes the rows of one
// step at a time as the driver-job reader does. Reported as bytes per second
// through the buffer.

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "jobs/JobRingBuffer.h"

namespace {

void BM_RingBufferStream(benchmark::State& state) {
    const int readPiece = static_cast<int>(state.range(0));
    constexpr int64_t kStream = 64 << 20;
    constexpr int kWritePiece = JobRingBuffer::kDriverJobCapacity;
    std::vector<uint8_t> source(kWritePiece, 0x5A);
    std::vector<uint8_t> sink(static_cast<size_t>(readPiece));
    for (auto _ : state) {
        JobRingBuffer ring;
        std::thread writer([&] {
            for (int64_t sent = 0; sent < kStream; sent += kWritePiece)
                ring.Write(source.data(), kWritePiece);
        });
        int64_t got = 0;
        while (got < kStream) {
            const int k = ring.Read(sink.data(), readPiece);
            if (k == 0) std::this_thread::yield();
            got += k;
        }
        writer.join();
        benchmark::DoNotOptimize(sink.data());
    }
    state.SetBytesProcessed(state.iterations() * kStream);
}
// One step of 1-bit rows of 4 planes x 2048 bytes, 128 and 512 rows.
BENCHMARK(BM_RingBufferStream)->Arg(4 * 2048 * 128)->Arg(4 * 2048 * 512)->Arg(64 * 1024)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
