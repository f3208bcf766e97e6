#pragma once

// The settings one vernier scale is drawn with. Every horizontal alignment
// test that draws scales keeps one and sets it before each scale; the
// drawer (CKonicaTestHori::DrawVernierScale) reads nothing else of the test
// but its glyphs and vernier unit.

class GlyphBands;
class GlyphSet;

struct VernierScaleState {
    int nLowerFirst = 0;   // nozzles of a lower scale, from nRowOrigin
    int nLowerLast = 0;
    int nUpperFirst = 0;   // nozzles of an upper scale; nUpperLast also
    int nUpperLast = 0;    // places the numbers and the label
    int nRefFirst = 0;     // nozzles of the numbered reference scale
    int nRefLast = 0;
    int nLabelShiftA = 0;  // their sum places the label
    int nLabelShiftB = 0;
    int nHalfTicks = 0;    // n: 2n + 1 ticks, tick n in the middle
    int nTickPitch = 0;    // column distance of the reference ticks
    bool bNumbered = true; // reference scale (numbers, no vernier shift)
    int nLabelMode = 0;    // 2: the label glyph after the scale
    int nScaleMode = 0;    // 0 lower, 1 upper, 2 reference
    int nRowOrigin = 0;    // nozzle the rows count from
    int nColumnOrigin = 0; // column of tick 0
    int nTickWidth = 0;    // W: width of a tick box
    int nLabelChannel = 0;
    int nLabelNumber = 0;
    int nFirstColumn = 0;  // column of the first scale column
    int nColumnGap = 0;    // gap between two scale columns
    double dScale = 1.0;   // the test's scale ratio
    int nMarkWidth = 0;    // d: centre and side marks (0: none)
    // Families that print their ticks bolder: every tick line is
    // nLineWidthVer columns wide, the bar joining a lower or upper tick
    // nLineWidthHori nozzles high, and the mark lines stand nMarkStep columns
    // apart (a dot's bits at two bits a dot). 1, 1, 1 draws plain ticks.
    int nLineWidthHori = 1;
    int nLineWidthVer = 1;
    int nMarkStep = 1;

    // Whether the rows of the scales are known for the head (they are given
    // for a few nozzle counts only).
    bool bRowsSet = false;

    // Nozzles from nRowOrigin the numbers and the label may take before the
    // rows of the row of scales printed before this one (the rows the feeds
    // leave them); 0: the head's nozzles.
    int nMarkRowsEnd = 0;
    // Which of the label rows after the numbers' row the label takes, where
    // the label stands in a row of its own: reference rows the feeds print
    // over one another give each of their labels a row apart.
    int nLabelSlot = 0;
    // Nozzles from one label slot to the next (0: the label's height).
    int nLabelSlotRows = 0;
    // Label slots of the reference rows printed over one another (0: one).
    // Where the head has no rows for them all, the slots' labels stand side
    // by side in the first slot's row, slot 0 leftmost, the row centred where
    // the label stands alone.
    int nLabelSlots = 0;
    // Reference rows the feeds print a few rows apart give their numbers a
    // row each as well: how many such rows (0: the numbers share the
    // Part's row), and the nozzles from one number slot to the next. The
    // numbers take slot nLabelSlot; the label slots follow the last
    // number slot.
    int nNumberSlots = 0;
    int nNumberSlotRows = 0;
    // The job's glyph set and the smaller ones a reference scale's label may
    // take where the head leaves it no row of its own (null: the job's own).
    const GlyphBands* pLabelBands = nullptr;
    // Nozzles the numbers and the label stand further from the upper scale,
    // clear of the brackets a feed away where the feeds fall short of their
    // steps (CTestPrintBase::MostFeedShortfall).
    int nGlyphRowShift = 0;

    // The scale rows the horizontal tests use for a head of that many
    // nozzles (a head larger than the largest listed takes its rows); false
    // (rows unset) for other heads.
    bool SetRowsForHead(int headHoleNo);
    // Column of tick 0 of scale column k (the columns stand side by side).
    int ColumnX(int k) const { return nFirstColumn + k * (nColumnGap + 2 * nHalfTicks * nTickPitch); }
    // The first nozzle any scale of a row inks (the lower scales' bars).
    int FirstMarkRow() const;
};

// First nozzles (from the row origin) of a reference scale's numbers and of
// its label.
struct VernierMarkRows {
    int numbers = 0;
    int label = 0;
    // The label set the label is drawn from (null: the job's own), and how
    // far its column lies right of the one alone (label slots side by side).
    const GlyphSet* labelSet = nullptr;
    int labelShift = 0;
};
