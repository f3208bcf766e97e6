// The half sets of the random feather mask, drawn on the calling thread or on
// four workers.

#include <algorithm>
#include <array>
#include <thread>

#include "engine/mask/FeatherMarks.h"
#include "engine/mask/FeatherMask.h"
#include "platform/Random.h"

namespace {

struct HalfSetRange {
    int firstColumn;
    int endColumn;
    int rows;
    int bytesPerRow;
    int mode;
    uint8_t* halfA;
    uint8_t* halfB;
};

// Row by row over the worker's columns: a dot goes to half A when the draw
// is at most the row index, else to half B.
void DrawHalfSetRange(const HalfSetRange& range, unsigned seed) {
    if (range.mode != 1 && range.mode != 2) return;
    platform::SRand(seed);
    const FeatherMarks marks(range.mode);
    for (int j = 0; j < range.rows; ++j) {
        const size_t rowStart = static_cast<size_t>(j) * static_cast<size_t>(range.bytesPerRow);
        uint8_t* a = range.halfA + rowStart;
        uint8_t* b = range.halfB + rowStart;
        for (int x = range.firstColumn; x < range.endColumn; x += marks.step) {
            const size_t byte = static_cast<size_t>(x / 8);
            if (platform::Rand() % (range.rows + 1) <= j) {
                marks.Mark(a[byte], b[byte]);
            } else {
                marks.Mark(b[byte], a[byte]);
            }
        }
    }
}

}  // namespace

bool FeatherMask::BuildThreaded(int rows, int bytesPerRow, uint8_t* halfA, uint8_t* halfB,
                                int bitsPerPixel, unsigned seed) {
    const int halfRows = rows / 2;
    if (halfA == nullptr || halfB == nullptr || halfRows <= 0 || bytesPerRow <= 0) return true;
    // Each worker owns whole bytes of every row: a quarter of the bytes, the
    // last one the rest.
    const int share = bytesPerRow / kWorkers;
    std::array<std::thread, kWorkers> workers;
    for (int i = 0; i < kWorkers; ++i) {
        const int firstByte = i * share;
        const int endByte = i == kWorkers - 1 ? bytesPerRow : (i + 1) * share;
        const HalfSetRange range{8 * firstByte, 8 * endByte, halfRows, bytesPerRow,
                                 bitsPerPixel,  halfA,       halfB};
        workers[static_cast<size_t>(i)] =
            std::thread(DrawHalfSetRange, range, seed + 1 + static_cast<unsigned>(i));
    }
    for (std::thread& worker : workers) worker.join();
    return true;
}

void FeatherMask::BuildHalfSets(int rows, int bytesPerRow, uint8_t* halfA, uint8_t* halfB,
                                int bitsPerPixel) {
    const int halfRows = rows / 2;
    if (halfA == nullptr || halfB == nullptr || halfRows <= 0) return;
    const FeatherMarks marks(bitsPerPixel);
    const int columns = 8 * bytesPerRow;
    for (int x = 0; x < columns; x += marks.step) {
        const size_t byte = static_cast<size_t>(x / 8);
        for (int j = 0; j < halfRows; ++j) {
            const size_t at = static_cast<size_t>(j) * static_cast<size_t>(bytesPerRow) + byte;
            if (j < platform::Rand() % (halfRows + 1)) {
                marks.Mark(halfB[at], halfA[at]);
            } else {
                marks.Mark(halfA[at], halfB[at]);
            }
        }
    }
}
