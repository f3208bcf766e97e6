#pragma once

// The pass masks of a multi-pass job: one plane per pass, a tile of 1024 rows
// by 180 bytes (1440 one-bit or 720 two-bit dots) that repeats down and
// across the band. The planes of n passes split the tile's dots among the
// passes (every dot in exactly one plane), then thickness settings give every
// plane extra dots so that part of the dots print more than once. A second
// set serves the white channels: a copy of the colour set, or built the same
// way with its own thickness.
//
// The print job owns one set, generates it once on the print thread before
// its sender starts, and reads it from the conversion workers while it
// prints; between passes the pass loop moves the plane and the row offset.

#include <cstdint>
#include <vector>

#include "engine/mask/PassMaskSettings.h"

class PassMaskSet {
public:
    static constexpr int kRows = 1024;
    static constexpr int kRowBytes = 180;
    static constexpr int kPlaneBytes = kRows * kRowBytes;  // 184320
    // Planes of each set; a job of more passes gets one plane per pass.
    static constexpr int kMinPlanes = 8;
    static constexpr unsigned kFirstSeed = 291;

    // Builds the colour planes for the job's pass count and bits per dot
    // (2, or 1 for anything else), then the white planes. Fewer than two
    // passes leave every plane zero.
    void GenerateMasks(int bitsPerDot, int passes, const PassMaskSettings& settings);
    // The white planes: a copy of the colour planes, or their own build.
    void GenerateWhiteMasks(int bitsPerDot, int passes, const PassMaskSettings& settings);

    // The mask byte for band row `row` and byte column `column` of the plane
    // in use, from the white set when white is 1; the tile repeats every 1024
    // rows and every 180 bytes. 0 before any generation.
    uint8_t GetMaskByte(int row, int column, int white) const;
    // Moves the tile down by the rows a pass feeds.
    void NextMaskRow(int rows);
    // Plane k of the colour or white set (null outside the sets).
    const uint8_t* Plane(int k, bool white) const;
    int PlaneCount() const { return m_nPlaneCount; }

    int m_nMaskPlaneBytes = 0;
    int m_nMaskPlane = 0;
    int m_nMaskRowOffset = 0;
    int m_nMaskPasses = 0;
    int m_nMask2Thickness = 0;
    int m_nMask4Thickness = 0;
    int m_nMask2WThickness = 0;
    int m_nMask4WThickness = 0;

private:
    // Colour planes then white planes, each m_nPlaneCount planes.
    uint8_t* PlaneData(int k, bool white);
    void ResetPlanes(int passes, bool white);
    // Builds the planes of one set; extraShare is the share f of the extra
    // dots (0: none), spendDraw the 2-pass colour planes' draw per dot.
    void BuildPlanes(bool white, int bitsPerDot, int extraShare, bool spendDraw);

    std::vector<uint8_t> m_planes;
    int m_nPlaneCount = 0;
};
