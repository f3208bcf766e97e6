#pragma once

// The sizes of a vertical correction vernier: 2n + 1 marks of k lines each,
// the reference marks of one channel and the shifted marks of the channel
// under test, whose mark i lies n - i band rows lower. Every class that
// prints such a vernier keeps one of these, so the shared drawers read the
// same sizes whichever class calls them.
struct VertVernierGeometry {
    int n = 10;           // marks on each side of the centre
    int w = 0;            // mark width, columns
    int d = 0;            // overlap of a reference and its shifted mark
    int gap = 0;          // space between mark pairs
    int k = 5;            // lines per mark
    int sp = 10;          // row pitch of the lines
    int off = 30;         // row offset of the first line
    int labelChannel = 0; // the channel under test, shown at the centre
    int left = 0;         // left margin

    // First column of mark i.
    int MarkX(int i) const { return left + i * (2 * w + gap - d); }
    // Band row of line j of a reference mark in a band of e rows.
    static int LineRow(const VertVernierGeometry& v, int e, int j) {
        return e - 2 - 2 * (v.off + j * v.sp);
    }
};
