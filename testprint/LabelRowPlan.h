#pragma once

// Rows of labels that stand side by side in the same rows of the media
// (the heads of every channel, and the head groups that take turns on the
// rows, print the same media rows): a label keeps the first row, where its
// box meets no box of a label placed before it there; one that would meet
// takes the next row, right after the first. The labels are laid in the
// order given, so the ones given first (a reference channel's) keep their
// row. Every channel draws its own labels, each laying the same plan of
// every channel's labels.

#include <utility>
#include <vector>

class CTestPrintBase;

class LabelRowPlan {
public:
    // Labels of the test's label glyph, the first row from nozzle `first`;
    // at most the rows that end by nozzle `last` (the rows of the marks
    // that follow the labels count from it).
    LabelRowPlan(const CTestPrintBase& t, int first, int last);

    // A label whose glyph starts at column x.
    void Add(int x);
    // The first nozzle of the label at column x (added before).
    int NozzleOf(int x) const;
    // Rows the labels take (1 when none meet).
    int Rows() const { return m_rows; }

private:
    bool Meet(int a, int b) const;

    int m_first, m_height, m_width, m_maxRows;
    int m_rows = 1;
    std::vector<std::pair<int, int>> m_labels;  // column, row
};
