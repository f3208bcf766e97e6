/*
 * Gives each label a row, a glyph set and a sideways shift so that labels on the same media rows
 * do not run together. Add stores a label and lays the whole plan anew, so labels added earlier
 * can still change size or place. Draw and DrawLike only look the result up, so add every label
 * before drawing the first.
 */
#include "testprint/LabelRowPlan.h"

#include <algorithm>
#include <cstdlib>

#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphBands.h"
#include "testprint/GlyphLayout.h"
#include "testprint/GlyphSet.h"

// A plan of n rows has n - 1 gaps, hence the extra gap in the division: 100 nozzles, rows of 32
// and a gap of 2 give 102 / 34 = 3 rows. Members must stay declared before those computed from
// them.
LabelRowPlan::LabelRowPlan(const CTestPrintBase& t, int first, int last, int cell)
    : m_t(t), m_first(first), m_height(t.m_nLabelGlyphH), m_gap(t.LeadSlackNozzles()),
      m_ownWidth(8 * t.m_nLabelGlyphW),
      m_maxRows(m_height > 0 ? std::max(1, (last - first + m_gap) / (m_height + m_gap)) : 1),
      m_cell(cell),
      m_sets(t.LabelBands().Sets()), m_width(m_ownWidth), m_labelW(t.m_nLabelGlyphW),
      m_digitW(t.m_nDigitW) {}

void LabelRowPlan::UseSet(std::size_t set) {
    m_set = set;
    // Set 0 takes its sizes from the test itself, which also covers an empty m_sets.
    if (set == 0 || set >= m_sets.size()) {
        m_labelW = m_t.m_nLabelGlyphW;
        m_digitW = m_t.m_nDigitW;
    } else {
        m_labelW = m_sets[set]->Band().labelW;
        m_digitW = m_sets[set]->Band().digitW;
    }
    m_width = 8 * m_labelW;
}

bool LabelRowPlan::Apart(int left, int right, bool rightTens) const {
    return glyph_layout::LabelsApart(left, right, rightTens, m_labelW, m_digitW);
}

int LabelRowPlan::Pitch(bool tens) const {
    return glyph_layout::LabelPitch(m_labelW, m_digitW, tens);
}

bool LabelRowPlan::Lay(bool slide) {
    m_labels.clear();
    m_rows = 1;
    bool laid = true;
    const auto freeAt = [&](int at, bool tens, int row) {
        for (const Placed& p : m_labels) {
            if (p.row != row) continue;
            const int pAt = At(p.x) + p.shift;
            // The pair is passed left one first, and only the right one's tens digit matters, as
            // it reaches back towards the left label.
            if (pAt <= at ? !Apart(pAt, at, tens) : !Apart(at, pAt, p.tens)) return false;
        }
        return true;
    };
    for (const Added& a : m_added) {
        const int at = At(a.x);
        int row = 0;
        while (row < m_maxRows && !freeAt(at, a.tens, row)) ++row;
        int shift = 0;
        if (row == m_maxRows) {
            // Apart in no row: the last one, the label slid as little as
            // takes it apart from the others there, within its cell.
            row = m_maxRows - 1;
            // A cell of 200 columns and a box of 128 leave 36 columns to slide either way.
            const int slack = slide ? std::max((m_cell - m_width) / 2, 0) : 0;
            bool clear = false;
            for (const Placed& p : m_labels) {
                if (p.row != row) continue;
                const int pAt = At(p.x) + p.shift;
                // Two spots are tried for each neighbour, just right and just left of it; the
                // shortest slide that is free of all labels in the row wins.
                for (const int d : {pAt + Pitch(a.tens) - at, pAt - Pitch(p.tens) - at}) {
                    if (std::abs(d) <= slack && freeAt(at + d, a.tens, row) &&
                        (!clear || std::abs(d) < std::abs(shift))) {
                        shift = d;
                        clear = true;
                    }
                }
            }
            laid = laid && clear;
        }
        m_labels.push_back({a.x, a.tens, row, shift});
        m_rows = std::max(m_rows, row + 1);
    }
    return laid;
}

void LabelRowPlan::Add(int x, bool tens) {
    // A second label at the same x is dropped, even if its tens flag differs.
    for (const Added& a : m_added)
        if (a.x == x) return;
    m_added.push_back({x, tens});
    // A label apart in no row: the plan tries the next smaller set (the
    // labels' distances stay; their boxes narrow), then sliding.
    while (!Lay(false) && m_set + 1 < m_sets.size()) UseSet(m_set + 1);
    // Lay(false) is run last unless it fails, so m_labels holds the unslid layout whenever that
    // one works.
    m_crowded = !Lay(false) && !Lay(true);
}

void LabelRowPlan::AddLabel(int x, int labelChannel, int number) {
    Add(x, m_t.LabelHasTens(labelChannel, number));
}

const LabelRowPlan::Placed* LabelRowPlan::Find(int x) const {
    for (const Placed& p : m_labels)
        if (p.x == x) return &p;
    return nullptr;
}

void LabelRowPlan::Draw(CTestPrintBase& t, int c, int g, int x, int labelChannel, int number) const {
    DrawLike(t, c, g, x, x, labelChannel, number);
}

void LabelRowPlan::DrawLike(CTestPrintBase& t, int c, int g, int x, int like, int labelChannel,
                            int number) const {
    // A column that was never added is drawn in the first row, unslid.
    const Placed* p = Find(like);
    const int row = p != nullptr ? m_first + p->row * (m_height + m_gap) : m_first;
    // Centred where the job's own label would stand, less what it slid.
    const int at = At(x) + (p != nullptr ? p->shift : 0);
    if (m_set == 0 || m_set >= m_sets.size()) {
        t.DrawLabel(c, g, at, row, labelChannel, number);
        return;
    }
    t.DrawLabelFrom(*m_sets[m_set], c, g, at, row, labelChannel, number);
}
