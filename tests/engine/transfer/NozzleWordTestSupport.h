#pragma once

// Staging planes and bands for the nozzle-word tests: a plane with a padded
// pitch, bits set by row and column, and bands with guard bytes after the
// layout's end to catch writes past it.

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/transfer/NozzleWordConverter.h"
#include "engine/transfer/NozzleWordLayout.h"

struct TestPlane {
    TestPlane(std::size_t rows, int columns, std::size_t pitch = 0)
        : rows(rows),
          columns(columns),
          pitch(pitch != 0 ? pitch : static_cast<std::size_t>(columns) / 8),
          bytes(rows * this->pitch, 0) {}

    void Set(std::size_t row, int column) {
        bytes[row * pitch + static_cast<std::size_t>(column) / 8] |=
            static_cast<uint8_t>(0x80 >> (column % 8));
    }
    bool Get(std::size_t row, int column) const {
        return (bytes[row * pitch + static_cast<std::size_t>(column) / 8] >> (7 - column % 8)) & 1;
    }
    void Randomize(unsigned seed) {
        std::mt19937 rng(seed);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t b = 0; b < static_cast<std::size_t>(columns) / 8; ++b)
                bytes[r * pitch + b] = static_cast<uint8_t>(rng());
    }

    std::size_t rows;
    int columns;
    std::size_t pitch;
    std::vector<uint8_t> bytes;
};

constexpr std::size_t kGuardBytes = 64;
constexpr uint8_t kGuard = 0xA5;

// A band of the layout's size plus guard bytes, all filled with kGuard so
// that unwritten bytes show.
inline std::vector<uint8_t> GuardedBand(const NozzleWordLayout& l) {
    return std::vector<uint8_t>(l.BandBytes() + kGuardBytes, kGuard);
}

inline NozzleWordJob JobFor(const NozzleWordLayout& l, const TestPlane& plane,
                            std::vector<uint8_t>& band) {
    NozzleWordJob job;
    job.layout = l;
    job.stage = plane.bytes.data();
    job.rowStride = plane.pitch;
    job.stageBytes = plane.bytes.size();
    job.band = band.data();
    job.bandBytes = l.BandBytes();
    return job;
}

// Converts with one kernel and worker count; the band with its guard.
inline std::vector<uint8_t> Convert(const NozzleWordLayout& l, const TestPlane& plane,
                                    TransposeKernel kernel, int workers) {
    std::vector<uint8_t> band = GuardedBand(l);
    NozzleWordConverter(workers, kernel).Convert(JobFor(l, plane, band));
    return band;
}

inline std::vector<TransposeKernel> AllKernels() {
    return {TransposeKernel::Scalar, TransposeKernel::Sse2, TransposeKernel::Avx2,
            TransposeKernel::Avx512Gfni};
}
