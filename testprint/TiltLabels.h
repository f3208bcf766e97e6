#pragma once

// Where the head tilt checks put their labels. The label pass prints after a
// feed shorter than the band, so most of its band lies over the marks of the
// pass before; a label there would stand in a mark. A label stands instead
// in the middle of the rows that feed laid past the marks (in its own head
// where that head has nozzles there, else in another head of its channel),
// centred on its mark as before. Where the marks stand closer than the
// job's labels and the blank between them are wide, the labels come from
// the widest narrower glyph set whose labels stand apart at the marks'
// pitch.

#include <memory>

#include "testprint/GlyphBands.h"

class CDataTransfer;
class CTestPrintBase;

class TiltLabels {
public:
    // Chooses the glyphs of the labels of test t, `pitch` columns apart:
    // the job's own set when they stand apart at that pitch (with the tens
    // digit of any two-digit label of t's heads), else a narrower one read
    // now from the same folder (before anything prints).
    void Fit(const CTestPrintBase& t, const GlyphSet* own, int pitch);
    // The label (labelChannel, number) of the mark at column markX, `unit`
    // columns wide, of channel c's head of group g; freshRows: the rows of
    // the feed before the label pass. Where no head of the channel has the
    // nozzles there, the label stands at fallbackNozzle of its own head.
    void Draw(CTestPrintBase& t, int c, int g, int markX, int unit, int freshRows,
              int labelChannel, int number, int fallbackNozzle) const;
    // The glyphs the labels are drawn from (null without glyphs).
    const GlyphSet* Glyphs() const;
    // The first nozzle of a label `rows` high in head g whose band rows all
    // lie among the band's last freshRows rows, its middle nearest theirs;
    // -1 when the head has no such nozzles.
    static int FreshNozzle(const CDataTransfer& band, int g, int rows, int freshRows);

private:
    // The job's own set and the smaller ones; the one the labels take.
    std::unique_ptr<GlyphBands> m_bands;
    const GlyphSet* m_pGlyphs = nullptr;
};
