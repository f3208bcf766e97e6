#pragma once

// The sizes of a vertical alignment ladder (bars of thin lines on chosen
// nozzles, thick bars, labels, staircases and blocks). Each family keeps its
// own row of sizes; the ladder drawers read the record they are given.

struct KonicaCombGeometry;

struct VertLadderGeometry {
    int W = 0;      // thin bar width, columns
    int O = 0;      // overlap of neighbouring thin bars
    int C = 0;      // gap between ladder sections
    int V = 0;      // thick bar width and label cell width
    int Rt = 0;     // overlap of neighbouring thick bars
    int N = 0;      // thin lines per bar (0: no ladder for this head)
    int L = 0;      // their nozzle pitch
    int R0 = 5;     // nozzle of the first thin line
    int Hc = 0;     // thick lines per bar
    int G = 0;      // gap part of the thick line pitch
    int E = 2;      // thick pitch addend
    int I = 3;      // first thick nozzle
    int S = 0;      // staircase step width
    int s = 0;      // staircase step overlap
    int steps = 8;  // staircase steps
    int Gb = 0;     // gap before the block
    int Bw = 0;     // block width

    int P() const { return W - O; }
    // The same ladder in the sizes of the Konica family's comb drawer.
    KonicaCombGeometry Comb() const;
    int Q() const { return V - Rt; }
    int Tl() const { return N * L + R0; }
    int Tt() const { return E + (E + G) * Hc + I; }
};

// The unscaled sizes of one family, scaled by VertLadderSizes::Scaled.
struct VertLadderSizes {
    int W, O, C, V, Rt;
    // Nozzle counts whose ladders are defined (0 ends the list; -1: any).
    int heads[4];
    int S, s, Gb, Bw;

    // The record at scale ratio r for heads of H nozzles.
    VertLadderGeometry Scaled(double r, int H) const;
};

// The rows of the families' ladders.
namespace vert_ladder {
inline constexpr VertLadderSizes kEightColor{400, 150, 300, 400, 150, {-1, 0, 0, 0}, 150, 50, 200, 800};
inline constexpr VertLadderSizes kWCV = kEightColor;
inline constexpr VertLadderSizes kPolaris{400, 150, 300, 400, 150, {128, 256, 382, 0}, 150, 50, 200, 600};
inline constexpr VertLadderSizes kRowCross{300, 100, 200, 400, 150, {128, 256, 382, 512}, 100, 30, 200, 400};
inline constexpr VertLadderSizes kXWhite{250, 40, 100, 250, 80, {-1, 0, 0, 0}, 100, 30, 150, 400};
}  // namespace vert_ladder
