#pragma once

// The final call of a pass's conversion: transposes the staging plane into
// the band of nozzle words (layout: NozzleWordLayout.h) on worker threads.
//
// Usage, per card:
//   NozzleWordJob job;
//   job.layout = {W, SlotsPerPosition(model, S, W), m_nPrintColumns,
//                 bitsPerDot, ChooseNozzleUnitForm(W, bitsPerDot, cards),
//                 m_nDirection != 1, interleave, g_nInterleavePass & 1};
//   job.stage = plane; job.rowStride = B; job.stageBytes = plane bytes;
//   job.band = band;   job.bandBytes = band bytes;
//   NozzleWordConverter(workers).Convert(job);        // or ConvertCards(card0, card1)
//
// Every byte of layout.BandBytes() is written (the band needs no clearing);
// bytes beyond it are untouched. The plane is only read. Workers split the
// slots into whole-slot ranges; each writes its own bytes of every position,
// so the result never depends on the worker count or on the kernel.
// A band sized for the job must hold layout.BandBytes() for the largest
// pass: for W 32 and 64 of "Kyocera-KJ4A" that is half of S x columns units.

#include <cstddef>
#include <cstdint>

#include "engine/transfer/NozzleWordLayout.h"

// The transposition kernels. Auto takes the fastest this processor runs.
enum class TransposeKernel { Auto, Scalar, Sse2, Avx2, Avx512Gfni };

struct NozzleWordJob {
    NozzleWordLayout layout;
    const uint8_t* stage = nullptr;  // staging plane, rows layout.PlaneRows()
    std::size_t rowStride = 0;       // bytes between plane rows (>= columns / 8)
    std::size_t stageBytes = 0;      // bytes readable from stage
    uint8_t* band = nullptr;         // nozzle words
    std::size_t bandBytes = 0;       // bytes writable at band
};

class NozzleWordConverter {
public:
    // workers: threads sharing one conversion (the calling thread is one of
    // them); 0 = the usual count for the job's width (DefaultWorkers).
    explicit NozzleWordConverter(int workers = 0, TransposeKernel kernel = TransposeKernel::Auto);

    // False, with the band untouched, when the job is not convertible: null
    // pointers, an invalid layout, a plane or band too small for it.
    bool Convert(const NozzleWordJob& job) const;
    // Two cards: each card's plane into its own band. False when either job
    // is not convertible (nothing is written then).
    bool ConvertCards(const NozzleWordJob& card0, const NozzleWordJob& card1) const;

    // The job's own check, as Convert makes it.
    static bool Accepts(const NozzleWordJob& job);
    // 2 threads for W 16, 24 and 48; 4 for W 32 and 64.
    static int DefaultWorkers(int wordBits);
    // Whether this processor runs a kernel; Auto and Scalar always.
    static bool KernelAvailable(TransposeKernel kernel);
    // The kernel Auto stands for here.
    static TransposeKernel BestKernel();
    static const char* KernelName(TransposeKernel kernel);

    TransposeKernel Kernel() const { return m_kernel; }

private:
    int m_workers;
    TransposeKernel m_kernel;
};
