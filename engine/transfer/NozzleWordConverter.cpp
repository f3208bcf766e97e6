/*
 * Turns a staging plane into a band of nozzle words by sharing the slots out among threads.
 * Convert checks the job, looks up the tile function of the kernel fixed at construction, and runs
 * ConvertSlots once per part. Each run transposes tiles into a buffer of its own and hands them to
 * its own emitter, which copies the rows to their positions. The threads share plane and band
 * without locks because their slot ranges, and so the bytes they write, do not overlap.
 */
#include "engine/transfer/NozzleWordConverter.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/transfer/NozzleWordEmitter.h"
#include "engine/transfer/TransposeTile.h"

namespace {

struct KernelEntry {
    TransposeKernel kernel;
    const char* name;
};

constexpr KernelEntry kKernels[] = {
    {TransposeKernel::Auto, "auto"},   {TransposeKernel::Scalar, "scalar"},
    {TransposeKernel::Sse2, "sse2"},   {TransposeKernel::Avx2, "avx2"},
    {TransposeKernel::Avx512Gfni, "avx512-gfni"},
};

bool CpuHas(TransposeKernel kernel) {
#if defined(__x86_64__)
    __builtin_cpu_init();
    switch (kernel) {
        case TransposeKernel::Sse2:
            return __builtin_cpu_supports("sse2");
        case TransposeKernel::Avx2:
            return __builtin_cpu_supports("avx2");
        case TransposeKernel::Avx512Gfni:
            // One missing feature rules this kernel out, and BestKernel then goes on to Avx2.
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("gfni");
        default:
            return true;
    }
#else
    return kernel == TransposeKernel::Auto || kernel == TransposeKernel::Scalar;
#endif
}

TransposeTileFn TileFunction(TransposeKernel kernel) {
    switch (kernel) {
#if defined(__x86_64__)
        case TransposeKernel::Sse2:
            return TransposeTileSse2;
        case TransposeKernel::Avx2:
            return TransposeTileAvx2;
        case TransposeKernel::Avx512Gfni:
            return TransposeTileAvx512Gfni;
#endif
        default:
            return TransposeTileScalar;
    }
}

// One worker's share: slots [first, last) of every position. The plane is
// walked a cache line of every row at a time (512 columns), and within it
// run by run of 64 groups down the worker's rows; each tile's rows go to
// their positions at once. So every plane line is read once, whole, and
// the band fills a stretch of positions at a time.
void ConvertSlots(const NozzleWordJob& job, int first, int last, TransposeTileFn tileFn) {
    const NozzleWordLayout& l = job.layout;
    // A group is eight plane rows, which become one byte of a unit: at W 24 a slot is 3 groups, so
    // slots [2, 4) are groups 6 to 11.
    const std::size_t groupsPerSlot = static_cast<std::size_t>(l.wordBits) / 8;
    const std::size_t groupEnd = static_cast<std::size_t>(last) * groupsPerSlot;
    const int byteColumns = l.columns / 8;
    NozzleWordEmitter emitter(l, job.band);
    // On x86-64 the emitter's pair form reads full runs of the tile with aligned 16-byte loads,
    // which can fault on an unaligned address.
    alignas(64) uint8_t tile[kTileBytes];
    const uint8_t* const tileList[1] = {tile};
    TransposeTileArgs args;
    args.stage = job.stage;
    args.rowStride = job.rowStride;
    args.groupLimit = groupEnd;
    for (int k = 0; k < byteColumns; k += kTileByteColumns) {
        args.firstByte = static_cast<std::size_t>(k);
        args.bytes = std::min(kTileByteColumns, byteColumns - k);
        for (std::size_t g = static_cast<std::size_t>(first) * groupsPerSlot; g < groupEnd;
             g += kTileGroups) {
            args.firstGroup = g;
            args.groups = static_cast<int>(std::min<std::size_t>(kTileGroups, groupEnd - g));
            tileFn(args, tile);
            emitter.Emit(tileList, 1, g, args.groups, 8 * k, 8 * args.bytes);
        }
    }
    // The fence orders only the stores of the thread that runs it, so each worker makes this call
    // itself, after its last tile.
    emitter.Finish();
}

}  // namespace

// A kernel the processor lacks is replaced silently, so Kernel() may differ from the one asked
// for, and m_kernel never holds Auto.
NozzleWordConverter::NozzleWordConverter(int workers, TransposeKernel kernel)
    : m_workers(workers), m_kernel(kernel == TransposeKernel::Auto || !KernelAvailable(kernel)
                                       ? BestKernel()
                                       : kernel) {}

bool NozzleWordConverter::Accepts(const NozzleWordJob& job) {
    const NozzleWordLayout& l = job.layout;
    if (!l.Valid() || job.stage == nullptr || job.band == nullptr) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(l.columns) / 8;
    if (job.rowStride < rowBytes) return false;
    // The last row needs only its used bytes, not a full stride: 16 rows of 8 bytes, 64 apart,
    // take 15 * 64 + 8 = 968. Valid() has ensured at least 16 rows, so the subtraction cannot
    // wrap.
    if (rowBytes > 0 && job.stageBytes < (l.PlaneRows() - 1) * job.rowStride + rowBytes)
        return false;
    return job.bandBytes >= l.BandBytes();
}

int NozzleWordConverter::DefaultWorkers(int wordBits) {
    return wordBits == 32 || wordBits == 64 ? 4 : 2;
}

bool NozzleWordConverter::KernelAvailable(TransposeKernel kernel) { return CpuHas(kernel); }

TransposeKernel NozzleWordConverter::BestKernel() {
    for (TransposeKernel k :
         {TransposeKernel::Avx512Gfni, TransposeKernel::Avx2, TransposeKernel::Sse2})
        if (CpuHas(k)) return k;
    return TransposeKernel::Scalar;
}

const char* NozzleWordConverter::KernelName(TransposeKernel kernel) {
    for (const KernelEntry& e : kKernels)
        if (e.kernel == kernel) return e.name;
    return "?";
}

bool NozzleWordConverter::Convert(const NozzleWordJob& job) const {
    if (!Accepts(job)) return false;
    const int slots = job.layout.slotCount;
    const int wanted = m_workers > 0 ? m_workers : DefaultWorkers(job.layout.wordBits);
    // There are never more parts than slots: 4 workers on 3 slots make 3 parts. Accepts has
    // ensured at least one slot, without which the clamp's bounds would cross.
    const int parts = std::clamp(wanted, 1, slots);
    // Whole slots per part; the last part takes what the division leaves.
    const int share = slots / parts;
    const TransposeTileFn tileFn = TileFunction(m_kernel);
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(parts - 1));
    for (int i = 1; i < parts; ++i) {
        const int first = i * share;
        // With 10 slots in 4 parts the share is 2, and the last part takes slots 6 to 9.
        const int last = i == parts - 1 ? slots : first + share;
        helpers.emplace_back(ConvertSlots, std::cref(job), first, last, tileFn);
    }
    ConvertSlots(job, 0, parts == 1 ? slots : share, tileFn);
    // The helpers hold a reference to the caller's job, and the band is complete only once they
    // have all ended.
    for (std::thread& t : helpers) t.join();
    return true;
}

bool NozzleWordConverter::ConvertCards(const NozzleWordJob& card0,
                                       const NozzleWordJob& card1) const {
    // Both jobs are checked before either is converted; otherwise a bad second card would be found
    // with the first band already written.
    if (!Accepts(card0) || !Accepts(card1)) return false;
    return Convert(card0) && Convert(card1);
}
