#pragma once

// A line loader that hands the band preparation what a test sets (margins of
// the blank window) and records every composing call, and helpers to ink
// single bits of rows and find them again in a staging plane.

#include <cstdint>
#include <vector>

#include "engine/load/CLoadData.h"
#include "engine/transfer/StagingPlane.h"

class FakeLoader : public CLoadData {
public:
    struct Call {
        uint8_t** rows;
        int firstRow, lineCount, xOffset, channel, copyCount;
        std::vector<int> offsets;
        int fillRows, mirror, fileIndex;
        bool forceWhite;
    };

    explicit FakeLoader(CGlobalParam* store) : CLoadData(store) {}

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

    int ComposeHeadRowsSimple(uint8_t** rows, int firstRow, int lineCount, int xOffset, int channel,
                              int fillRows, int mirrorFlag, int fileIndex, bool forceWhite) override {
        calls.push_back({rows, firstRow, lineCount, xOffset, channel, 1, {}, fillRows, mirrorFlag,
                         fileIndex, forceWhite});
        return 0;
    }
    int ComposeHeadRows(uint8_t** rows, int firstRow, int lineCount, int xOffset, int channel,
                        int copyCount, const int* copyOffsets, int fillRows, int mirrorFlag,
                        int fileIndex, bool forceWhite) override {
        calls.push_back({rows, firstRow, lineCount, xOffset, channel, copyCount,
                         std::vector<int>(copyOffsets, copyOffsets + copyCount), fillRows,
                         mirrorFlag, fileIndex, forceWhite});
        return 0;
    }

    // The blank window: entry 0 is the pass being printed, entry 1 the next.
    void SetMargins(std::vector<LineMargin> window, int bytesPerRow = 1000) {
        m_nBytesPerRow = bytesPerRow;
        m_nLeadCount = 1;
        m_nWindowSize = static_cast<int>(window.size());
        m_marginWindow.assign(window.begin(), window.end());
    }

    std::vector<Call> calls;
};

inline void SetBit(unsigned char* row, int bit) {
    row[bit / 8] = static_cast<unsigned char>(row[bit / 8] | (0x80 >> (bit % 8)));
}

inline bool GetBit(const unsigned char* row, int bit) { return (row[bit / 8] & (0x80 >> (bit % 8))) != 0; }

// Every set bit of a plane, as (row, bit).
struct PlaneBit {
    int row;
    int bit;
};

inline std::vector<PlaneBit> SetBits(StagingPlane& plane) {
    std::vector<PlaneBit> bits;
    for (int r = 0; r < plane.Rows(); ++r) {
        int first = 0, end = 0;
        plane.TouchedSpan(r, &first, &end);
        const unsigned char* row = plane.Row(r);
        for (int b = first; b < end; ++b)
            for (int k = 0; k < 8; ++k)
                if (row[b] & (0x80 >> k)) bits.push_back({r, 8 * b + k});
    }
    return bits;
}
