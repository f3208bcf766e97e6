#include "testprint/LabelRowPlan.h"

#include <algorithm>
#include <cstdlib>

#include "testprint/CTestPrintBase.h"

LabelRowPlan::LabelRowPlan(const CTestPrintBase& t, int first, int last)
    : m_first(first), m_height(t.m_nLabelGlyphH), m_width(8 * t.m_nLabelGlyphW),
      m_maxRows(m_height > 0 ? std::max(1, (last - first) / m_height) : 1) {}

bool LabelRowPlan::Meet(int a, int b) const {
    // A box may start up to a byte left of its label's column.
    return std::abs(a - b) < m_width + 8;
}

void LabelRowPlan::Add(int x) {
    for (const auto& [at, row] : m_labels)
        if (at == x) return;
    int row = 0;
    for (; row + 1 < m_maxRows; ++row) {
        bool free = true;
        for (const auto& [at, r] : m_labels) free = free && (r != row || !Meet(at, x));
        if (free) break;
    }
    m_labels.emplace_back(x, row);
    m_rows = std::max(m_rows, row + 1);
}

int LabelRowPlan::NozzleOf(int x) const {
    for (const auto& [at, row] : m_labels)
        if (at == x) return m_first + row * m_height;
    return m_first;
}
