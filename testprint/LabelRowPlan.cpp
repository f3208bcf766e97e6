#include "testprint/LabelRowPlan.h"

#include <algorithm>

#include "testprint/CTestPrintBase.h"

LabelRowPlan::LabelRowPlan(const CTestPrintBase& t, int first, int last)
    : m_t(t),
      m_first(first),
      m_height(t.m_nLabelGlyphH),
      m_maxRows(m_height > 0 ? std::max(1, (last - first) / m_height) : 1) {}

bool LabelRowPlan::Meet(const Placed& a, int x, bool tens) const {
    return a.column <= x ? !m_t.LabelsApart(a.column, x, tens)
                         : !m_t.LabelsApart(x, a.column, a.tens);
}

void LabelRowPlan::Add(int x, bool tens) {
    for (const Placed& l : m_labels)
        if (l.column == x) return;
    const auto free = [&](int row) {
        for (const Placed& l : m_labels)
            if (l.row == row && Meet(l, x, tens)) return false;
        return true;
    };
    int row = 0;
    while (row + 1 < m_maxRows && !free(row)) ++row;
    m_crowded = m_crowded || !free(row);
    m_labels.push_back({x, tens, row});
    m_rows = std::max(m_rows, row + 1);
}

void LabelRowPlan::AddLabel(int x, int labelChannel, int number) {
    Add(x, m_t.LabelHasTens(labelChannel, number));
}

int LabelRowPlan::NozzleOf(int x) const {
    for (const Placed& l : m_labels)
        if (l.column == x) return m_first + l.row * m_height;
    return m_first;
}
