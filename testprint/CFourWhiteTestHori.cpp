#include "testprint/CFourWhiteTestHori.h"

#include <algorithm>
#include <cstdlib>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"
#include "platform/StringTable.h"
#include "testprint/CKonicaTestHori.h"
#include "testprint/FourWhiteLayout.h"

namespace {

// Why a layout with the white heads ahead cannot take the plan that feeds
// the white position after the references.
constexpr int kStrWhitesAheadOfFourGroups = 62495;

}  // namespace

CFourWhiteTestHori::CFourWhiteTestHori(TestPrintHost* host, TaskItem* task, double scale,
                                       int startX, const GlyphSet* glyphs)
    : KtTestBase(host, task, scale, startX, glyphs) {
    m_Vernier.pLabelBands = &LabelBands();
    const CGlobalParam& p = *m_pParam;
    const int bpp = std::max(task->m_nBitsPerDot, 1);
    m_bDummy = IsFourWhiteDummy(p);
    const bool ahead = m_nWhiteHeadVerPos < 0;
    m_nPassNum = (p.GroupNo != 4 && ahead) || m_bDummy ? 8 : 12;
    if (p.ColorNo == 8 && ahead)
        task->m_nBytesPerRow = bpp * Scaled(1200);
    else if (p.ColorNo == 4 || p.ColorNo == 6 || p.ColorNo == 8 || p.ColorNo == 10)
        task->m_nBytesPerRow = bpp * Scaled(800);
    // The vernier steps one unit per tick in dots: at two bits a dot, two
    // columns.
    m_nVernierUnit *= bpp;
    VernierScaleState& v = m_Vernier;
    const bool small = p.HeadHoleNo == 128;
    v.nLowerFirst = small ? 5 : 24;
    v.nLowerLast = small ? 20 : 48;
    v.nUpperFirst = small ? 30 : 72;
    v.nUpperLast = small ? 45 : 96;
    v.nRefFirst = small ? 10 : 36;
    v.nRefLast = small ? 40 : 84;
    v.bRowsSet = true;
    v.nHalfTicks = 8;
    v.nTickPitch = bpp * Scaled(120);
    v.nLabelShiftA = 8 * v.nTickPitch;
    v.nLabelShiftB = Scaled(35);
    v.nTickWidth = bpp * Scaled(50);
    v.nFirstColumn = bpp * Scaled(20);
    v.nColumnGap = bpp * Scaled(200);
    v.nMarkWidth = p.NewTestPicNotUse == 0 ? bpp * Scaled(10) : 0;
    // The mark lines stand a dot apart: at two bits a dot, two columns.
    v.nMarkStep = bpp;
    v.dScale = m_dScale;
    // The row holds every scale column the layout draws (four with the
    // whites ahead): a narrower one would print the last columns past the
    // job's edge.
    const int columns = m_bDummy && !FourGroupRows() ? 2 : ahead ? 4 : p.ColorNo == 6 ? 3 : 2;
    task->m_nBytesPerRow = std::max(task->m_nBytesPerRow, (v.ColumnX(columns) + 7) / 8);
    // The white heads ahead of the colours meet the reference rows before
    // the colour heads print them: this plan would feed the media back the
    // white position between them, and nothing here prints the whites first
    // on four groups. Refused before anything moves.
    if (FeedsWhitePosition() && m_nWhiteHeadVerPos < 0) {
        m_strRefusal = platform::LoadStringRes(kStrWhitesAheadOfFourGroups);
        m_nPassNum = 0;
    }
}

bool CFourWhiteTestHori::FeedsWhitePosition() const {
    const CGlobalParam& p = *m_pParam;
    return p.GroupNo == 4 && (p.ColorNo == 8 || p.ColorNo == 10);
}

void CFourWhiteTestHori::DrawVernierScale(int c, int g) {
    if (c < 0 || g >= m_pParam->GroupNo) return;
    // The operator may change the widths between two prints: they are read
    // for every scale.
    m_Vernier.nLineWidthHori = m_pParam->CaliLineWidthHori;
    m_Vernier.nLineWidthVer = m_pParam->CaliLineWidthVer;
    CKonicaTestHori::DrawVernierScale(*this, m_Vernier, c, g);
}

bool CFourWhiteTestHori::FourGroupRows() const {
    const CGlobalParam& p = *m_pParam;
    return p.GroupNo == 4 && ((p.ColorNo == 8 && p.WhiteHeadNoDummy == 0) || p.ColorNo == 10);
}

int CFourWhiteTestHori::RefRowsApart() {
    // The reference rows print two passes apart, one feed between them.
    return CKonicaTestHori::NozzlesFed(*this, GetPassStep(1));
}

void CFourWhiteTestHori::PlaceLabels(int slot, int rowsEnd, int slots) {
    VernierScaleState& v = m_Vernier;
    const int apart = RefRowsApart();
    const int labelEnd = CKonicaTestHori::RowsWithLabelRow(*this, v);
    // A feed too short for a row of scales prints the reference rows over
    // one another (the white heads' offset is that small): each row's
    // labels take a row of their own after the numbers.
    if (apart + v.FirstMarkRow() < labelEnd) {
        // Each slot a label and the feed higher than the one before: the
        // rows printed before stand that many nozzles further up.
        v.nLabelSlot = slot;
        v.nLabelSlots = slots;
        v.nLabelSlotRows = m_nLabelGlyphH + apart + 1;
        v.nMarkRowsEnd = rowsEnd;
        // Rows a few rows apart would print their numbers as copies a few
        // rows apart, which read as none: each row's numbers in a slot of
        // their own, as the labels (rows the same place need none).
        // Where the head holds the number slots and the label slots after
        // them; else the numbers share the Part's row as before.
        const int numberSlotRows = m_nNumberGlyphH + apart + 1;
        const int needed = labelEnd - m_nNumberGlyphH + slots * (m_nNumberGlyphH + 1) +
                           (slots - 1) * v.nLabelSlotRows;
        const int end = rowsEnd > 0 ? rowsEnd : m_pParam->HeadHoleNo;
        v.nNumberSlots = apart > 0 && slots > 0 && needed <= end ? slots : 0;
        v.nNumberSlotRows = numberSlotRows;
        return;
    }
    v.nLabelSlot = 0;
    v.nLabelSlots = 0;
    v.nLabelSlotRows = 0;
    v.nNumberSlots = 0;
    v.nNumberSlotRows = 0;
    v.nMarkRowsEnd = rowsEnd > 0 ? std::min(rowsEnd, apart + v.FirstMarkRow())
                                 : apart + v.FirstMarkRow();
}

void CFourWhiteTestHori::Refs(int k, int t) {
    if (k != Role(0)) return;
    VernierScaleState& v = m_Vernier;
    v.bNumbered = true;
    v.nScaleMode = 2;
    v.nLabelMode = 2;
    v.nRowOrigin = 0;
    v.nLabelNumber = t / 2;
    // Ahead of the colours only the rows 0 and 2 print.
    const bool twoRows = m_nWhiteHeadVerPos < 0 && !FourGroupRows();
    PlaceLabels(twoRows ? t / 2 : t, 0, twoRows ? 2 : 4);
    const bool even = t % 2 == 0;
    const int labels[4] = {Role(even ? 6 : 8), Role(even ? 7 : 9), even ? Role(8) : Role(9),
                           Role(9)};
    const int columns = m_nWhiteHeadVerPos < 0 ? 4 : 2;
    for (int j = 0; j < columns; ++j) {
        // No reference for a white head the layout does not have: its scale
        // would stand without brackets.
        if (labels[j] < 0) continue;
        v.nColumnOrigin = v.ColumnX(j);
        v.nLabelChannel = labels[j];
        DrawVernierScale(k, 0);
    }
}

void CFourWhiteTestHori::Scales(int k, int set) {
    const CGlobalParam& p = *m_pParam;
    const int mode = (set - 1) % 2;
    const int g = set <= 4 ? 0 : 1;
    const bool first = set == 1 || set == 2 || set == 5 || set == 6;
    const bool ahead = m_nWhiteHeadVerPos < 0;
    const int columns[4] = {
        first ? Role(6) : Role(8),
        first ? Role(7) : Role(9),
        first ? (ahead ? Role(8) : -1) : (p.ColorNo == 6 ? Role(5) : -1),
        first && ahead ? Role(9) : -1,
    };
    VernierScaleState& v = m_Vernier;
    for (int j = 0; j < 4; ++j) {
        if (columns[j] < 0 || columns[j] != k) continue;
        v.bNumbered = false;
        v.nScaleMode = mode;
        v.nLabelMode = 0;
        v.nRowOrigin = 0;
        v.nColumnOrigin = v.ColumnX(j);
        DrawVernierScale(k, g);
    }
}

void CFourWhiteTestHori::DRef(int k, int t, int origin) {
    if (k != Role(0)) return;
    VernierScaleState& v = m_Vernier;
    v.bNumbered = true;
    v.nScaleMode = 2;
    v.nLabelMode = 2;
    v.nRowOrigin = origin;
    v.nLabelNumber = t;
    // The first row stands under the second, which the same pass prints.
    PlaceLabels(t / 2,
                origin == 0 ? SecondRow() + v.FirstMarkRow() : m_pParam->HeadHoleNo - origin, 0);
    for (int j = 0; j < 2; ++j) {
        v.nColumnOrigin = v.ColumnX(j);
        v.nLabelChannel = m_nColourNum + j;
        DrawVernierScale(k, 0);
    }
}

void CFourWhiteTestHori::DMov(int k, int mode, int t, int origin) {
    const int j = k - m_nColourNum;
    if (j != 0 && j != 1) return;
    VernierScaleState& v = m_Vernier;
    v.bNumbered = false;
    v.nScaleMode = mode;
    v.nLabelMode = 0;
    v.nRowOrigin = origin;
    v.nColumnOrigin = v.ColumnX(j);
    DrawVernierScale(k, t);
}

void CFourWhiteTestHori::DrawDummy(int pass, int k) {
    const int V = SecondRow();
    switch (pass) {
        case 0: case 2:
            DRef(k, pass, V);
            return DRef(k, pass + 1, 0);
        case 4: case 5: case 6: case 7: {
            const int t = pass < 6 ? 0 : 2;
            const int mode = pass % 2;
            DMov(k, mode, t, V);
            return DMov(k, mode, t + 1, 0);
        }
        default: return;
    }
}

void CFourWhiteTestHori::DrawWhitesBehind(int pass, int k) {
    switch (pass) {
        case 0: return Refs(k, 0);
        case 2: return Refs(k, 1);
        case 4:
            Refs(k, 2);
            return Scales(k, 1);
        case 5: return Scales(k, 2);
        case 6:
            Refs(k, 3);
            return Scales(k, 3);
        case 7: return Scales(k, 4);
        case 8: case 9: case 10: case 11: return Scales(k, pass - 3);
        default: return;
    }
}

void CFourWhiteTestHori::DrawWhitesAhead(int pass, int k) {
    switch (pass) {
        case 0: return Scales(k, 1);
        case 1: return Scales(k, 2);
        case 2: return Scales(k, 5);
        case 3: return Scales(k, 6);
        case 4: return Refs(k, 0);
        case 6: return Refs(k, 2);
        default: return;
    }
}

bool CFourWhiteTestHori::PrintsChannel(int c) const {
    const CGlobalParam& p = *m_pParam;
    if (c < 0 || c >= p.ColorNo) return false;
    if (c == Role(0)) return true;
    if (m_bDummy && !FourGroupRows()) return c == m_nColourNum || c == m_nColourNum + 1;
    const bool ahead = m_nWhiteHeadVerPos < 0 && !FourGroupRows();
    for (int r = 6; r <= 9; ++r)
        if (c == Role(r)) return true;
    return !ahead && p.ColorNo == 6 && c == Role(5);
}

void CFourWhiteTestHori::DrawPassPattern(int pass, int k) {
    if (FourGroupRows()) return DrawWhitesBehind(pass, k);
    if (m_bDummy) return DrawDummy(pass, k);
    if (m_nWhiteHeadVerPos < 0) return DrawWhitesAhead(pass, k);
    DrawWhitesBehind(pass, k);
}

int CFourWhiteTestHori::GetPassStep(int pass) {
    const CGlobalParam& p = *m_pParam;
    const bool odd = pass == 1 || pass == 3 || pass == 5 || pass == 7 || pass == 9;
    if (FeedsWhitePosition()) return odd ? m_nWhiteHeadVerPos : 0;
    if (p.GroupNo == 4 && p.ColorNo == 6 && p.WhiteHeadNoDummy == 1) {
        const int GH = p.GroupNo * p.HeadHoleNo;
        return pass == 1 || pass == 3 ? GH / 2 : pass == 5 ? GH : 0;
    }
    return odd ? std::abs(m_nWhiteHeadVerPos / 2) : 0;
}
