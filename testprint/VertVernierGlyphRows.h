#pragma once

// Where the numbers and the label of the vertical vernier stand, so that
// each reads on its own on the media: the nozzles of head group 0 they start
// from. The marks of every pass lie on fixed band rows, and every pass moves
// the media by the same feed, so the marks of the passes before and after
// come back at fixed distances; a glyph's rows on the media (from its first
// nozzle's row to its last, whatever rows of other heads lie between) must
// keep clear of all of them, and of the glyphs of those passes. The label
// stands among the numbers where its box clears theirs, else in a row of
// its own.

struct VertVernierGeometry;
class CTestPrintBase;

struct VertVernierGlyphRows {
    int numbers = 0;  // first nozzle of the numbers
    int label = 0;    // first nozzle of the tested channel's label
};

// Where the glyphs of channel c's reference scale stand, labelled with the
// label of testedChannel: from the nozzle `wanted` (numbers and label side
// by side) wherever that keeps clear, else from the nearest nozzles that do.
VertVernierGlyphRows PlaceVertVernierGlyphs(CTestPrintBase& t, const VertVernierGeometry& g, int c,
                                            int testedChannel, int wanted);
