#pragma once

// Rows of labels that stand side by side in the same rows of the media
// (the heads of every channel, and the head groups that take turns on the
// rows, print the same media rows): a label keeps the first row, where its
// box (with its tens digit) stands apart from the box of every label placed
// before it there by the blank that makes each read as a word of its own
// (CTestPrintBase::LabelsApart); one that would not takes the next row,
// right after the first. The labels are laid in the order given, so the
// ones given first (a reference channel's) keep their row. Every channel
// draws its own labels, each laying the same plan of every channel's
// labels. Where the head has no rows left for a label that would stand too
// close, the plan is crowded: the labels then take the widest of the
// program's smaller label sets in whose glyphs the plan is not (WidestApart).

#include <vector>

#include "testprint/CTestPrintBase.h"

class GlyphSet;

class LabelRowPlan {
public:
    // Labels of the test's label glyph, the first row from nozzle `first`;
    // at most the rows that end by nozzle `last` (the rows of the marks
    // that follow the labels count from it).
    LabelRowPlan(const CTestPrintBase& t, int first, int last);

    // A label whose glyph starts at column x (tens: with a tens digit before
    // it).
    void Add(int x, bool tens = false);
    // The same for the label (labelChannel, number) of the label glyph.
    void AddLabel(int x, int labelChannel, int number);
    // The first nozzle of the label at column x (added before).
    int NozzleOf(int x) const;
    // Rows the labels take (1 when none meet).
    int Rows() const { return m_rows; }
    // Whether a label stands too close to another in the last row the head
    // holds.
    bool Crowded() const { return m_crowded; }

    // The widest of the label sets (widest first: the job's own, then the
    // smaller ones, read before the print moves) in whose glyphs the plan
    // `build` makes of t's labels is not crowded; the narrowest where every
    // one is (null: none).
    template <class Build>
    static const GlyphSet* WidestApart(CTestPrintBase& t, const std::vector<const GlyphSet*>& sets,
                                       Build build) {
        for (const GlyphSet* set : sets) {
            const CTestPrintBase::GlyphScope scope(t, set);
            if (!build().Crowded()) return set;
        }
        return sets.empty() ? nullptr : sets.back();
    }

private:
    struct Placed {
        int column;
        bool tens;
        int row;
    };
    bool Meet(const Placed& a, int x, bool tens) const;

    const CTestPrintBase& m_t;
    int m_first, m_height, m_maxRows;
    int m_rows = 1;
    bool m_crowded = false;
    std::vector<Placed> m_labels;
};
