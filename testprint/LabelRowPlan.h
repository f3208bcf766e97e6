#pragma once

// Rows of labels that stand side by side in the same rows of the media
// (the heads of every channel, and the head groups that take turns on the
// rows, print the same media rows): a label keeps the first row, where its
// box (with its tens digit) stands apart from the box of every label placed
// before it there by the blank that makes each read as a word of its own
// (glyph_layout::LabelsApart); one that would not takes the next row, right
// after the first. The labels are laid in the order given, so the ones
// given first (a reference channel's) keep their row. Every channel draws
// its own labels, each laying the same plan of every channel's labels.
// Where the head has no row left for a label that would stand too close in
// every row (a small head's few nozzles), every label of the plan takes the
// widest smaller label set (CTestPrintBase::LabelBands) in whose glyphs none
// does, each centred where the job's own label would stand; where even the
// smallest is too close, a label slides sideways within the cell it is
// centred in, as far as it must; where that is not enough either, the plan
// is crowded. Every label of a plan is drawn by it (Draw), in its row, set
// and place. Where a head lands off the rows the plan gives it (its lead is
// no whole number of nozzles: CTestPrintBase::LeadSlackNozzles), the rows
// keep that many nozzles between them.

#include <vector>

class CTestPrintBase;
class GlyphSet;

class LabelRowPlan {
public:
    // Labels of the test's label glyph, the first row from nozzle `first`;
    // at most the rows that end by nozzle `last` (the rows of the marks
    // that follow the labels count from it); `cell`: the columns each label
    // is centred in (0: it stays centred).
    LabelRowPlan(const CTestPrintBase& t, int first, int last, int cell = 0);

    // A label whose glyph, at the job's own size, starts at column x (tens:
    // with a tens digit before it).
    void Add(int x, bool tens = false);
    // The same for the label (labelChannel, number) of the label glyph.
    void AddLabel(int x, int labelChannel, int number);
    // Rows the labels take (1 when none meet).
    int Rows() const { return m_rows; }
    // Nozzles those rows take from the first one, the rows between them
    // included.
    int Height() const { return m_rows * m_height + (m_rows - 1) * m_gap; }
    // Whether a label stands too close to another in the last row the head
    // holds, in the smallest set and slid as far as its cell lets it.
    bool Crowded() const { return m_crowded; }
    // The label added at x, in the plan's row, set and place: channel c's
    // head of group g prints it.
    void Draw(CTestPrintBase& t, int c, int g, int x, int labelChannel, int number) const;
    // A label of a row that repeats the labels added at a pitch (a ladder's
    // reference and tested bars in turn): the label at x in the row, set and
    // slide of the label added at `like`.
    void DrawLike(CTestPrintBase& t, int c, int g, int x, int like, int labelChannel,
                  int number) const;

private:
    struct Placed {
        int x;  // as added
        bool tens;
        int row;
        int shift;  // columns it slid
    };
    // The column the label added at x is drawn from in the current set,
    // before it slides.
    int At(int x) const { return x + (m_ownWidth - m_width) / 2; }
    bool Apart(int left, int right, bool rightTens) const;
    // The least distance from a label's column to the next one's that keeps
    // them apart in the current set.
    int Pitch(bool tens) const;
    // Lays every label added so far with the current set, sliding them when
    // `slide`; false when one stands too close to a label in every row the
    // head has.
    bool Lay(bool slide);
    const Placed* Find(int x) const;
    void UseSet(std::size_t set);

    const CTestPrintBase& m_t;
    int m_first, m_height, m_gap, m_ownWidth, m_maxRows, m_cell;
    std::vector<const GlyphSet*> m_sets;  // widest first; empty: the job's own only
    std::size_t m_set = 0;
    int m_width = 0;   // columns of the set's label box
    int m_labelW = 0;  // bytes of the set's label box and digit
    int m_digitW = 0;
    int m_rows = 1;
    bool m_crowded = false;
    struct Added {
        int x;
        bool tens;
    };
    std::vector<Added> m_added;
    std::vector<Placed> m_labels;
};
