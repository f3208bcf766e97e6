/*
 * Puts a nozzle label into the gap beside a test bar. DrawBar draws the bar, then Draw picks the
 * widest glyph set that fits, joins digits and letter into one bitmap and lays it near the middle
 * of the gap; if nothing fits, the label goes onto the bar itself. GapFor is the sizing side: it
 * widens a gap so that a two-digit label finds room in the smallest set.
 */
#include "testprint/BesideBarLabels.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/transfer/CDataTransfer.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/GlyphSet.h"
#include "testprint/PatternDrawers.h"

int BesideBarLabels::BoxStart(int bytes, int from, int to) {
    const int start = CTestPrintBase::GlyphColumnAfter(from);
    // Both ends belong to the gap, hence the + 1. The spare columns are halved and cut to whole
    // bytes: start 8, to 50 and 3 bytes leave 19, half is 9, so the box moves 8 to column 16.
    const int slack = to + 1 - (start + 8 * bytes);
    return slack < 0 ? -1 : start + slack / 2 / 8 * 8;
}

int BesideBarLabels::GapFor(const CTestPrintBase& t, int gap) const {
    const std::vector<const GlyphSet*>& sets = m_bands.Sets();
    if (sets.empty() || !t.AnyLabelHasTens(std::max(t.m_pParam->GroupNo, 2))) return gap;
    // A box starts at the first whole byte of the gap, up to 7 columns in.
    const glyph_layout::Band& b = sets.back()->Band();
    // DrawBar offers gap - 1 columns, so 8 more than the box leaves the 7 that alignment can cost.
    // With labelW 2 and digitW 1 the gap is at least 32.
    return std::max(gap, 8 * (b.labelW + b.digitW) + 8);
}

const GlyphSet* BesideBarLabels::SetFor(int from, int to, bool tens) const {
    // Widest first: the job's own set, then the smaller ones.
    for (const GlyphSet* set : m_bands.Sets()) {
        const glyph_layout::Band& b = set->Band();
        if (BoxStart(b.labelW + (tens ? b.digitW : 0), from, to) >= 0) return set;
    }
    return nullptr;
}

bool BesideBarLabels::Draw(CTestPrintBase& t, int c, int g, int from, int to, int row,
                           int labelChannel, int number) const {
    if (labelChannel < 0) return false;
    int letter = 0, digit = 0;
    t.LabelLetterAndDigit(labelChannel, number, 2, &letter, &digit);
    // A number of 10 or more shows its tens before its last digit, in the
    // same box.
    const int tens = digit >= 10 ? 1 : 0;
    const GlyphSet* found = SetFor(from, to, tens != 0);
    if (found == nullptr) return false;
    const GlyphSet& set = *found;
    const glyph_layout::Band* band = &set.Band();
    const bool half = t.LabelKeepsHalfLetter(labelChannel);
    const int D = band->digitW, L = band->letterW;
    const int W = (1 + tens) * D + L;
    // Zero-filled, so a glyph row the set does not give stays blank.
    std::vector<unsigned char> glyph(static_cast<std::size_t>(W * band->labelH), 0);
    for (int y = 0; y < band->labelH; ++y) {
        unsigned char* out = glyph.data() + static_cast<std::size_t>(y * W);
        if (tens != 0)
            if (const unsigned char* src = set.DigitRow(digit / 10 % 10, y))
                std::memcpy(out, src, static_cast<std::size_t>(D));
        if (const unsigned char* src = set.DigitRow(digit % 10, y))
            std::memcpy(out + tens * D, src, static_cast<std::size_t>(D));
        unsigned char* letterRow = out + (1 + tens) * D;
        if (const unsigned char* src = set.LetterRow(letter, y)) {
            std::memcpy(letterRow, src, static_cast<std::size_t>(L));
            if (half) {
                // Of a letter 3 bytes wide the last byte is cleared and the middle one keeps its
                // high four bits, 12 columns of 24.
                for (int b = L / 2 + 1; b < L; ++b) letterRow[b] = 0;
                letterRow[L / 2] &= 0xF0;
            }
        }
    }
    t.Channel(c).LabelBlockToRows(g, BoxStart(W, from, to), row, glyph.data(), W, band->labelH);
    return true;
}

int BesideBarLabels::RowInBar(const CTestPrintBase& t, int first, int last) {
    return first + (last - t.m_nLabelGlyphH - first) / 2;
}

void BesideBarLabels::DrawBar(CTestPrintBase& t, int x, int firstNozzle, int lastNozzle, int c,
                              int g, int labelChannel, int number, int W, int gap,
                              int labelRowShift) const {
    PatternDrawers::DrawNozzleBar(t, x, firstNozzle, lastNozzle, c, g, -1, 0, W);
    if (labelChannel < 0) return;
    const int G = t.m_pParam->GroupNo > 0 ? t.m_pParam->GroupNo : 1;
    // Nozzle numbers are divided by the group count to get rows within a group; G is at least 1,
    // so the division holds.
    const int row = RowInBar(t, firstNozzle / G, lastNozzle / G) + labelRowShift;
    if (!Draw(t, c, g, x + W + 1, x + W + gap - 1, row, labelChannel, number))
        t.DrawLabel(c, g, x + (W - 8 * t.m_nLabelGlyphW) / 2, row, labelChannel, number);
}
