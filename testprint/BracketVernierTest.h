#pragma once

// What the horizontal alignment patterns with bracket scales share: a
// reference scale of 2H + 1 ticks printed by the reference head, and for
// each head under test a scale whose tick i stands (H - i) shifts right of
// reference tick i, printed as upper brackets in one pass and lower brackets
// in the next. The rows of scales come from block lists of (channel, head
// group) entries. Distances are counted in dots times the dot multiplier.

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphBands.h"

class BracketVernierTest : public CTestPrintBase {
public:
    static constexpr int kBlocks = 16;
    // The reference head is head group 0 of this channel.
    static constexpr int kReferenceChannel = 0;
    enum Style { kUpper = 0, kLower = 1, kReference = 2 };

    BracketVernierTest(TestPrintHost* host, TaskItem* task, double scale, int startX,
                       const GlyphSet* glyphs);

    int Scaled(double v) const { return static_cast<int>(m_dScale * v); }

    // One scale from the drawing state into head group g of channel c.
    void DrawVernierScale(int c, int g);

    // Fills the block lists from entry templates: '#' stands for the head
    // group number g; block 2g gets even, block 2g + 1 odd, g = 0 .. groups - 1.
    void FillBlockPairs(const char* even, const char* odd, int groups);
    // One block from its entries ("K,0 C,0").
    void SetBlock(int n, const char* entries);
    // The (channel, head group) of a block's drawn entries: the first K, and
    // of those only the channels the job has.
    std::vector<std::pair<int, int>> DrawnEntries(int n) const;
    // The heads the block lists name (and the reference head, channel 0,
    // which prints their reference scales); the channels no block names
    // stay blank.
    bool PrintsChannel(int channel) const override;
    int ScaleStart(int i) const { return m_nMargin + i * m_nSpacing; }
    bool WhiteBeside() const;

    // ---- the pass plan of the classes that print rows of scales by blocks --
    // A row of scales of the class's plan: the reference scales of block n
    // ('R'), or the upper ('U') or lower ('L') brackets of its heads, at a
    // nozzle base.
    struct PlanRow {
        int pass;
        char kind;
        int block;
        int base;
    };
    // The class's plan by blocks; empty for a class that places its scales
    // by a rule of its own.
    virtual std::vector<PlanRow> PlanRows() const { return {}; }
    // A pass's rows of a plan that prints two blocks at once: block n at
    // the row offset, block n + 1 at nozzle 0, a far row's references both
    // the far offset further on.
    struct BlockPair {
        int pass;
        char kind;
        int block;
        bool far;
    };
    static std::vector<PlanRow> PairRows(std::span<const BlockPair> pairs, int rowOffset,
                                         int farOffset);
    // A scale as the plan fitted to the heads prints it: entry `entry` of
    // block `block` ('R' its reference scale, 'U' and 'L' its brackets).
    struct PlacedScale {
        int pass;
        char kind;
        int block;
        int entry;
        int base;
    };
    // The plan's reference rows stay where the plan puts them; every tested
    // head's brackets go where its nozzles print over its reference scale's
    // ticks: in the plan's pair of passes when the head's rows reach them
    // there, else in the nearest pair of passes whose feeds bring them
    // there (the job gets the passes it needs); where no pass does, as the
    // plan has them (the framework's check refuses the layout).
    std::string FitPlanToHeads() override;
    const std::vector<PlacedScale>& PlacedScales();
    // The plan's passes: its own count, or as many as its rows that name a
    // head of the layout take (a plan that would print a head's reference
    // and leave its brackets out, or leave a head out, runs on).
    int PlanPasses() const;

    double m_dScale = 1.0;
    int m_nMultiplier = 1;  // dot multiplier of horizontal distances
    int m_nHalfTicks = 9;   // H
    int m_nTickPitch = 0;   // p
    int m_nShift = 0;       // s
    int m_nBoxW = 0;        // b
    int m_nMargin = 0;      // m
    int m_nScaleGap = 0;    // g
    int m_nSpacing = 0;     // start of scale position k + 1 minus that of k
    int m_nBarHalf = 0;     // e
    std::array<int, 6> m_Nozzles{24, 48, 72, 96, 36, 84};  // N0 .. N5
    int m_nEntries = 0;     // K
    // Nozzles above a scale's base its labels and numbers may take before
    // the next row of scales (the rows the feed leaves them); the head's
    // nozzles unless the class says.
    int m_nMarkRowsEnd = 0;

    // Nozzles above a reference scale's base its numbers and its label
    // start on, where a class moves them off other marks' rows (-1: right
    // after the scale, the label in a row of its own where there is room).
    int m_nNumberRow = -1;
    int m_nLabelRow = -1;

    // Drawing state, overwritten before every scale.
    bool m_bReference = true;
    int m_nStyle = kUpper;
    int m_nBase = 0;
    int m_nX0 = 0;
    int m_nLabelMode = 0;
    int m_nLabelChannel = 0;
    int m_nLabelDigit = 0;

    std::array<std::vector<std::string>, kBlocks> m_Blocks;

protected:
    // The largest numbers whose boxes, a tick pitch apart, do not meet.
    const GlyphSet* NumbersFor(int pitch) const;
    // The largest label whose box, placed right-aligned `gap` columns
    // before column `right`, starts at or after column `left` (null: none).
    const GlyphSet* LabelBetween(int left, int right, int gap) const;
    // The byte of the band row a glyph placed at column x starts in.
    int BoxByte(int x) const;

    // The label digit of a tested head (c, j) in a reference row.
    virtual int LabelDigitOf(int, int j) const { return j; }
    // Bytes per row of K entries side by side plus the margin bytes.
    int RowBytesOf(int k, int extraBytes) const;
    // Draws the pass's scales of the fitted plan.
    void DrawPlacedScales(int pass);

private:
    // Nozzles from a reference scale's base to the base of head (c, g)'s
    // brackets that print over it, the reference printed in pass `refPass`
    // and the brackets in `pass`; false when the heads' rows do not tell.
    bool BracketOffset(int c, int g, int pass, int refPass, const std::vector<long>& fed,
                       int* offset);
    std::vector<PlacedScale> m_Placed;
    bool m_bPlanFitted = false;
    int m_nPlanPasses = -1;  // the plan's own pass count

    // Where the label by the centre tick stands: its column and nozzle
    // above the base, and the glyphs it is drawn with.
    const GlyphSet* PlaceLabel(int* x, int* row);
    // Rows the reference numbers and labels stand further from their scale,
    // so that they keep clear of brackets a feed away where the feeds fall
    // short of their steps (the model's step corrections): the most any
    // feeds of the print fall short.
    int GlyphRowShift();
    int m_nGlyphRowShift = -1;
    GlyphBands m_bands;

    void DrawTick(int c, int g, int x, int first, int last, int bracketRow);
    void DrawBars(int c, int g, int x, int first, int last);
};
