#include "testprint/LabelRowPlan.h"

#include <algorithm>
#include <cstdlib>

#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphBands.h"
#include "testprint/GlyphSet.h"

LabelRowPlan::LabelRowPlan(const CTestPrintBase& t, int first, int last, const GlyphBands* sets,
                           int cell)
    : m_first(first), m_height(t.m_nLabelGlyphH), m_ownWidth(8 * t.m_nLabelGlyphW),
      m_maxRows(m_height > 0 ? std::max(1, (last - first) / m_height) : 1), m_cell(cell),
      m_width(m_ownWidth) {
    if (sets != nullptr) m_sets = sets->Sets();
}

bool LabelRowPlan::Meet(int a, int b) const {
    // A box may start up to a byte left of its label's column.
    return std::abs(a - b) < m_width + 8;
}

bool LabelRowPlan::Lay(bool slide) {
    m_labels.clear();
    m_rows = 1;
    bool laid = true;
    const auto freeAt = [&](int at, int row) {
        for (const Placed& p : m_labels)
            if (p.row == row && Meet(p.x + p.shift, at)) return false;
        return true;
    };
    for (int x : m_added) {
        int row = 0;
        while (row < m_maxRows && !freeAt(x, row)) ++row;
        int shift = 0;
        if (row == m_maxRows) {
            // Every row meets: the last one, the label slid as little as
            // takes it clear of the others there, within its cell.
            row = m_maxRows - 1;
            const int slack = slide ? std::max((m_cell - m_width) / 2, 0) : 0;
            bool clear = false;
            for (const Placed& p : m_labels) {
                if (p.row != row) continue;
                for (int side : {-1, 1}) {
                    const int d = p.x + p.shift + side * (m_width + 8) - x;
                    if (std::abs(d) <= slack && freeAt(x + d, row) &&
                        (!clear || std::abs(d) < std::abs(shift))) {
                        shift = d;
                        clear = true;
                    }
                }
            }
            laid = laid && clear;
        }
        m_labels.push_back({x, row, shift});
        m_rows = std::max(m_rows, row + 1);
    }
    return laid;
}

void LabelRowPlan::Add(int x) {
    if (std::find(m_added.begin(), m_added.end(), x) != m_added.end()) return;
    m_added.push_back(x);
    // A label that meets in every row: the plan tries the next smaller set
    // (the labels' distances stay; their boxes narrow), then sliding.
    while (!Lay(false) && m_set + 1 < m_sets.size()) {
        ++m_set;
        m_width = 8 * m_sets[m_set]->Band().labelW;
    }
    if (!Lay(false)) Lay(true);
}

const LabelRowPlan::Placed* LabelRowPlan::Find(int x) const {
    for (const Placed& p : m_labels)
        if (p.x == x) return &p;
    return nullptr;
}

int LabelRowPlan::NozzleOf(int x) const {
    const Placed* p = Find(x);
    return p != nullptr ? m_first + p->row * m_height : m_first;
}

void LabelRowPlan::Draw(CTestPrintBase& t, int c, int g, int x, int labelChannel, int number) const {
    const Placed* p = Find(x);
    const int row = p != nullptr ? m_first + p->row * m_height : m_first;
    // Centred where the job's own label would stand, less what it slid.
    const int at = x + (m_ownWidth - m_width) / 2 + (p != nullptr ? p->shift : 0);
    if (m_set == 0 || m_set >= m_sets.size()) {
        t.DrawLabel(c, g, at, row, labelChannel, number);
        return;
    }
    t.DrawLabelFrom(*m_sets[m_set], c, g, at, row, labelChannel, number);
}
