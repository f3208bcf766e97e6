/*
 * Scales a family's sizes into a ladder record for one head size, and recasts such a record for
 * the comb drawer.
 */
#include "testprint/VertLadderGeometry.h"

#include "testprint/CKonicaVertTest.h"

VertLadderGeometry VertLadderSizes::Scaled(double r, int H) const {
    const auto x = [r](int v) { return static_cast<int>(r * v); };
    VertLadderGeometry g;
    g.W = x(W);
    g.O = x(O);
    g.C = x(C);
    g.V = x(V);
    g.Rt = x(Rt);
    g.S = x(S);
    g.s = x(s);
    g.Gb = x(Gb);
    g.Bw = x(Bw);
    bool listed = false;
    // -1 admits any head; a 0 filler never matches, even when H is 0.
    for (int h : heads) listed = listed || h == -1 || (h != 0 && h == H);
    // Heads the family has no ladder for keep N and Hc 0: no ladder lines.
    if (!listed) return g;
    // With the larger set, labels would start at nozzle 10 * 13 + 5 = 135, beyond 128 nozzles.
    const bool small = H == 128;
    g.N = small ? 7 : 10;
    g.L = small ? 8 : 13;
    g.Hc = small ? 4 : 6;
    g.G = small ? 13 : 23;
    return g;
}

KonicaCombGeometry VertLadderGeometry::Comb() const {
    KonicaCombGeometry m;
    m.r0 = R0;
    m.D = W;
    m.B = O;
    m.P = L;
    m.S3 = C;
    m.K = N;
    m.E = 0;
    m.V = V;
    return m;
}
