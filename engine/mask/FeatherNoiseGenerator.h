#pragma once

// Random dot patterns that fade one pass into the next where passes overlap.
// A pattern is 1024 dots wide and as many rows as the overlap; its density
// runs from startDensity at the first row to endDensity at the last, along a
// curve chosen by the mask kind. Four patterns are drawn at a time and each
// is packed twice: the set dots into one plane and the unset dots into the
// next, so the two planes of a pair split every dot between two passes.
// Wide rows repeat the 1024-dot pattern.
//
// One generator exists at a time, made for the feather mask of the job being
// prepared and used by the thread that builds it. Random numbers come from
// the program's generator of that thread: seed it after Create for a
// repeatable pattern.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/mask/ZeroedBytes.h"

class FeatherNoiseGenerator {
public:
    static constexpr int kWidth = 1024;  // dots of a work row
    static constexpr int kPatterns = 4;
    static constexpr int kPlanes = 2 * kPatterns;

    // Replaces the process-wide generator by one for rows of bytesPerRow
    // bytes, seeding the random numbers with the time. Null when the memory
    // is not there.
    static FeatherNoiseGenerator* Create(int rows, int bytesPerRow);
    static void Destroy();
    static FeatherNoiseGenerator* Instance();

    FeatherNoiseGenerator(int rows, int bytesPerRow);

    // Fills every output plane for the mask kind (1 spread, 2 cosine, 3
    // cubic, 4 dithered, 5 blocks, anything else linear). False, with the
    // planes cleared, when there are fewer than 2 rows (a ramp needs a first
    // and a last row).
    bool Generate(int bitsPerDot, int maskKind, float endDensity, float startDensity, int addScale,
                  int noise, int blockX, int blockY);

    // Plane k (0..7): pattern k / 2, its set dots for even k, the others for
    // odd k. Null when the plane could not be allocated. Planes 2 to 7 are
    // laid out on the calling thread when first asked for after a Generate.
    uint8_t* Plane(int k);
    const uint8_t* Plane(int k) const;
    uint8_t* Row(int k, int row);
    int Rows() const { return m_nRows; }
    int BytesPerRow() const { return m_nBytesPerRow; }
    bool Allocated() const;

    // What the last Generate took and made of its block size.
    float EndDensity() const { return m_fEndDensity; }
    float StartDensity() const { return m_fStartDensity; }
    int AddScale() const { return m_nAddScale; }
    int BlockX() const { return m_nBlockX; }
    int BlockY() const { return m_nBlockY; }

    // The density of row i of the linear ramp.
    double LinearDensity(int row) const;

private:
    using WorkPlanes = std::array<std::vector<uint8_t>, kPatterns>;

    // The three density curves drawn dot by dot (kinds 0, 2 and 3).
    void FillLinear(WorkPlanes& work) { FillRamp(work, 0); }
    void FillCosine(WorkPlanes& work) { FillRamp(work, 2); }
    void FillCubic(WorkPlanes& work) { FillRamp(work, 3); }
    void FillRamp(WorkPlanes& work, int kind);
    void FillSpread(WorkPlanes& work);
    void FillBlocks(WorkPlanes& work);
    void FillDithered(WorkPlanes& work);
    void ApplyAddScale(uint8_t& dot) const;
    void ApplyNoise(WorkPlanes& work, int noise) const;
    // Packs every pattern: the first into planes 0 and 1, the others into
    // their pattern rows, laid out across the planes when first asked for.
    void PackMasks(const WorkPlanes& work, int bitsPerDot);
    // Pattern t (1..4) alone, on the calling thread.
    void PackMask(const WorkPlanes& work, int bitsPerDot, int t);
    void PackFirstMask(const WorkPlanes& work, int bitsPerDot, int firstRow, int endRow);
    void PackPattern(const WorkPlanes& work, int bitsPerDot, int t);
    uint8_t* LaidOut(int k) const;
    std::size_t PlaneBytes() const;
    void ClearPlanes();
    // True when a dot drawn with density p out of `range` is set.
    static bool Draw(int range, double p);

    // Planes 0 and 1 are filled by Generate; the others hold their packed
    // 1024-dot rows until a caller asks for the plane.
    mutable std::array<ZeroedBytes, kPlanes> m_planes;
    std::array<std::vector<uint8_t>, kPlanes> m_patterns;
    mutable std::array<bool, kPlanes> m_laidOut{};
    float m_fEndDensity = 1.0f;
    float m_fStartDensity = 0.0f;
    int m_nAddScale = 0;
    int m_nBlockX = 2;
    int m_nBlockY = 2;
    int m_nRows = 0;
    int m_nBytesPerRow = 0;
};
