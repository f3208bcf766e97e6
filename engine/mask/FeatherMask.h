#pragma once

// The feather masks of one print job: per overlap row a row of mask bytes
// (8 dot columns a byte, the leftmost in the highest bit) that decides which
// of the two passes meeting at a seam prints each dot. Set A is ANDed into
// the first overlap rows of a band, set B into the rows one step further;
// the builders split every dot between them.
//
// Sets A and B are the first two planes of the process-wide feather noise
// generator, which Init makes anew: only one mask at a time has them. The
// other sets belong to the mask. A mask belongs to its job and is built on
// the print thread before the job prints.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/mask/FeatherBuildOptions.h"
#include "engine/mask/ZeroedBytes.h"

class FeatherMask {
public:
    static constexpr int kExtraGroups = 3;
    static constexpr int kExtraSetsPerGroup = 10;
    static constexpr int kCwcSets = 4;
    static constexpr int kWorkers = 4;

    FeatherMask() = default;
    ~FeatherMask();
    FeatherMask(const FeatherMask&) = delete;
    FeatherMask& operator=(const FeatherMask&) = delete;

    // Makes the generator for rows of bytesPerRow bytes and allocates the
    // asked sets, all zero. False, with nothing kept, when memory fails.
    bool Init(int rows, int bytesPerRow, bool extraSets, bool halfSets, bool cwcSets);
    // Frees every set and the generator; the mask is not built any more.
    void Free();

    // Random feather (mode 1): the generator's pattern for the preset, the
    // colour-white-colour sets and the half sets as asked. False when the
    // sets cannot be had or the overlap has fewer than 2 rows.
    bool Build(int rows, int bytesPerRow, bool extraSets, int bitsPerPixel, bool halfSets, int kind,
               const FeatherBuildOptions& options);
    // Sine-shaped seam (mode 2) of the wave length (mm) at the X resolution.
    bool BuildWave(int rows, int bytesPerRow, double xDpi, double waveMm, bool extraSets,
                   int bitsPerPixel, std::optional<unsigned> seed = std::nullopt);
    // Seam along a smoothed random curve (mode 3), 1-bit marks.
    bool BuildRandomCurve(int rows, int bytesPerRow, double xDpi, double waveMm, bool extraSets,
                          std::optional<unsigned> seed = std::nullopt);

    // The half sets (rows / 2 rows each) of mode 1, on four workers each
    // owning whole bytes of every row; worker i draws from seed + 1 + i.
    static bool BuildThreaded(int rows, int bytesPerRow, uint8_t* halfA, uint8_t* halfB,
                              int bitsPerPixel, unsigned seed);
    // The same on the calling thread, from its own random numbers.
    static void BuildHalfSets(int rows, int bytesPerRow, uint8_t* halfA, uint8_t* halfB,
                              int bitsPerPixel);

    // Rows of the sets; null outside the set or when the set does not exist.
    uint8_t* SetA(int row) { return RowOf(m_pSetA, m_nRows, row); }
    uint8_t* SetB(int row) { return RowOf(m_pSetB, m_nRows, row); }
    uint8_t* HalfA(int row) { return RowOf(m_halfA.Data(), m_nRows / 2, row); }
    uint8_t* HalfB(int row) { return RowOf(m_halfB.Data(), m_nRows / 2, row); }
    // CWC set k (0..3 for sets 1..4).
    uint8_t* Cwc(int k, int row);
    // Extra set `set` (0..9) of group `group` (0..2).
    uint8_t* Extra(int group, int set, int row);

    int m_nRows = 0;
    int m_nBytesPerRow = 0;
    int m_nBuilt = 0;  // 0 not built, 1 random, 2 wave or curve
    int m_bExtraSets = 0;

private:
    uint8_t* RowOf(uint8_t* plane, int rows, int row) const;
    void BuildCwcSets(int bitsPerPixel, bool redrawRepeats);

    uint8_t* m_pSetA = nullptr;
    uint8_t* m_pSetB = nullptr;
    std::vector<ZeroedBytes> m_extra;
    ZeroedBytes m_halfA;
    ZeroedBytes m_halfB;
    std::array<ZeroedBytes, kCwcSets> m_cwc;
};
