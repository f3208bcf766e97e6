// Row conversion for the older boards: every dot of every nozzle row read
// singly into the 16-bit words of its slot.

#include "engine/transfer/CSpectroTransfer.h"

#include <algorithm>

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/JobWhiteChoice.h"
#include "engine/TaskItem.h"
#include "engine/transfer/ListEntry.h"

namespace {

// How a nozzle k of head i finds its slot s, with w slots per nozzle.
enum class Slot {
    Identity,      // w 1, s = k
    Quad,          // w 1, s = k + 1, k + 2, k - 2, k - 1 by k mod 4
    Spread,        // w 2, s = 2k + 1 (even k), 2k - 2 (odd k)
    GroupSpread,   // w 2, the same with k + i
    PlusMinusOne,  // w 1, s = k + 1 (even k), k - 1 (odd k)
    GroupSpreadTwoHeads,  // heads 0 and 1 group-spread, head 2 spread
};

enum class Read { Plain, Masked };

struct ConverterRule {
    int layout;  // index of the converter, as Layout
    Slot pv1Z128, pv1Other, z128, other;
    bool mode1Ranged;  // mode 1 reads through the pass mask
    Read read;         // the modes other than 1 and 2
};

constexpr ConverterRule kConverters[] = {
    {0, Slot::Spread, Slot::Quad, Slot::Spread, Slot::Identity, true, Read::Plain},
    {1, Slot::GroupSpread, Slot::Quad, Slot::GroupSpread, Slot::Quad, false, Read::Masked},
    {2, Slot::PlusMinusOne, Slot::PlusMinusOne, Slot::GroupSpreadTwoHeads, Slot::Identity, false,
     Read::Masked},
    {3, Slot::GroupSpread, Slot::Quad, Slot::GroupSpread, Slot::Quad, true, Read::Plain},
};

// The converter of a (ColorNo, GroupNo) layout, tried in this order.
struct LayoutRule {
    int colours;
    int groups;
    int layout;
};

constexpr LayoutRule kLayouts[] = {
    {4, 2, 0}, {6, 2, 1}, {4, 3, 2}, {5, 2, 3}, {4, 1, 0}, {6, 1, 0},
};

struct SlotOf {
    int s = 0;
    int w = 1;
};

SlotOf SlotFor(Slot rule, int k, int i) {
    const bool even = k % 2 == 0;
    switch (rule) {
        case Slot::Identity:
            return {k, 1};
        case Slot::Quad: {
            constexpr int kShift[4] = {1, 2, -2, -1};
            return {k + kShift[k % 4], 1};
        }
        case Slot::Spread:
            return {even ? 2 * k + 1 : 2 * k - 2, 2};
        case Slot::GroupSpread:
            return {even ? 2 * (k + i) + 1 : 2 * (k + i) - 2, 2};
        case Slot::PlusMinusOne:
            return {even ? k + 1 : k - 1, 1};
        case Slot::GroupSpreadTwoHeads:
            return SlotFor(i < 2 ? Slot::GroupSpread : Slot::Spread, k, i);
    }
    return {k, 1};
}

const LayoutRule* LayoutRuleOf(const CGlobalParam& p) {
    for (const LayoutRule& rule : kLayouts)
        if (rule.colours == p.ColorNo && rule.groups == p.GroupNo) return &rule;
    return nullptr;
}

Slot SlotRuleOf(const ConverterRule& rule, const CGlobalParam& p) {
    const bool z128 = p.HeadHoleNo == 128;
    return p.PrintVer == 1 ? (z128 ? rule.pv1Z128 : rule.pv1Other) : (z128 ? rule.z128 : rule.other);
}

}  // namespace

int CSpectroTransfer::SlotsPerNozzle(const CGlobalParam& p) {
    const LayoutRule* layout = LayoutRuleOf(p);
    if (layout == nullptr || Entry(p.MergeBit, 0) != -1) return 1;
    const Slot rule = SlotRuleOf(kConverters[layout->layout], p);
    // Every nozzle of a rule takes the same count; nozzle 0 of head 0 tells it.
    return SlotFor(rule, 0, 0).w;
}

bool CSpectroTransfer::ConvertWords16(uint16_t* band, int pass, StagingPlane*, int) {
    const std::size_t units = m_pJob != nullptr ? static_cast<std::size_t>(m_pJob->m_nBandBytes) / 2 : 0;
    return ConvertInto(band, units, pass);
}

bool CSpectroTransfer::ConvertInto(uint16_t* band, std::size_t units, int pass) {
    if (m_bPassBlank != 0 || band == nullptr) return true;
    m_nUnits = units;
    const CGlobalParam& p = *m_pParam;
    const FeatherSetting& feather = m_pJob->m_Feather;
    const int mode = feather.FeatherMode;
    const int lines = Entry(feather.FeatherLinesList, mode);
    if (mode != 0) CopyAndMaskPassRows(mode, lines);
    if (const LayoutRule* rule = LayoutRuleOf(p)) {
        switch (rule->layout) {
            case 0:
                ConvertFourColour(band, pass);
                break;
            case 1:
                ConvertSixColour(band, pass);
                break;
            case 2:
                ConvertFourColourThreeGroups(band, pass);
                break;
            default:
                ConvertFiveColour(band, pass);
                break;
        }
    }
    if (mode != 0) CopyPassRows(mode, lines);
    return true;
}

bool CSpectroTransfer::ReadPlain(const HeadRowRecord& record, int E, int k) const {
    if (k < 0 || k >= static_cast<int>(record.m_pNozzleRow.size()) || E < 0) return false;
    const int r = record.m_pNozzleRow[static_cast<std::size_t>(k)];
    if (r < 0 || r >= m_nBandRows || E / 8 >= m_nRowBytes) return false;
    return (m_ppRows[r][E / 8] & m_BitMask[E % 8]) != 0;
}

bool CSpectroTransfer::ReadDot(const HeadRowRecord& record, int E, int m, int k) const {
    const CPrint& job = *m_pJob;
    if (job.m_bMaskFlag != 0 && k >= 0 && k < static_cast<int>(record.m_pNozzleRow.size())) {
        const CGlobalParam& p = *m_pParam;
        const int passes = m_pTask->m_nPassValue;
        // The white planes serve the white channels, as in the newer form.
        const bool whiteSet = IsWhiteChannel() && ((passes == 2 && p.Mask2WValue == 1) ||
                                                   (passes == 4 && p.Mask4WValue == 1));
        const int r = record.m_pNozzleRow[static_cast<std::size_t>(k)];
        if ((job.GetMaskByte(r, m / 8, whiteSet ? 1 : 0) & m_BitMask[m % 8]) == 0) return false;
    }
    return ReadPlain(record, E, k);
}

void CSpectroTransfer::ConvertFourColour(uint16_t* band, int pass) {
    RunConverter(Layout::FourColour, band, pass, WhiteForm::None);
}

void CSpectroTransfer::ConvertSixColour(uint16_t* band, int pass) {
    RunConverter(Layout::SixColour, band, pass, WhiteForm::None);
}

void CSpectroTransfer::ConvertFourColourThreeGroups(uint16_t* band, int pass) {
    RunConverter(Layout::FourThreeGroups, band, pass, WhiteForm::None);
}

void CSpectroTransfer::ConvertFiveColour(uint16_t* band, int pass) {
    const CGlobalParam& p = *m_pParam;
    if (p.IfPrintWhite == 0) {
        RunConverter(Layout::FiveColour, band, pass, WhiteForm::None);
    } else if (p.IfPrintWhite == 1 && JobWhiteChoice::Style(*m_pJob) == 0) {
        RunConverter(Layout::FiveColour, band, pass, WhiteForm::ForbidTail);
    } else if (p.IfPrintWhite == 1 && JobWhiteChoice::Style(*m_pJob) == 1) {
        RunConverter(Layout::FiveColour, band, pass, WhiteForm::Flipped);
    }
}

void CSpectroTransfer::RunConverter(Layout layout, uint16_t* band, int pass, WhiteForm white) {
    for (int i = 0; i < m_nGroups; ++i) ConvertHead(layout, i, band, pass, white);
}

void CSpectroTransfer::ConvertHead(Layout layout, int i, uint16_t* band, int pass,
                                   WhiteForm white) {
    CGlobalParam& p = *m_pParam;
    const int h = p.FindHeadIndex(m_nChannel, i);
    if (h < 0 || Entry(p.IsPrinted, h) == 0) return;
    const HeadRowRecord& rec = m_pHeads[static_cast<std::size_t>(i)];
    const ConverterRule& rule = kConverters[static_cast<int>(layout)];
    const int Z = p.HeadHoleNo;
    const int C = m_nPrintColumns;
    // Dot columns of the band's data: from the leading margin to the row's end.
    const int g = 8 * (m_nImageStart - m_nLeftStripBytes);
    const int end = 8 * m_nRowBytes;
    const int G = std::max(m_pTask->m_nPassValue, 1);
    const int mode = m_pTask->m_nModeValue;
    const int parity = pass % G;  // -1 stays -1: the final call prints no mode-2 column
    const bool forward = m_nDirection == 1;
    const int first = rec.m_nCurFwdFirst;
    const int last = rec.m_nCurRevLast;
    const bool pv1 = p.PrintVer == 1;
    const Read read = mode == 1 && rule.mode1Ranged ? Read::Masked : rule.read;
    const auto put = [&](std::size_t word, uint16_t bit) {
        if (word < m_nUnits) band[word] |= bit;
    };
    // Dot of column index l for nozzle k, or false outside the band and, in
    // mode 2, outside the pass's columns.
    // (The skeleton's band test reaches E = 8 x row bytes, a byte past the
    // row: the last column read is the row's last bit.)
    const auto dotAt = [&](int l, int k, bool masked, bool mode2Masked) {
        const int E = forward ? first + l : last - l;
        if (E < g || E >= end) return false;
        if (mode == 2) {
            if ((E - g) % G != parity) return false;
            return mode2Masked ? ReadDot(rec, E, E - g, k) : ReadPlain(rec, E, k);
        }
        return masked ? ReadDot(rec, E, E - g, k) : ReadPlain(rec, E, k);
    };

    if (Entry(p.MergeBit, 0) == -1) {
        const Slot slotRule = SlotRuleOf(rule, p);
        const int nozzles = white == WhiteForm::ForbidTail ? Z - p.ForbidHolesNum : Z;
        const bool masked = white == WhiteForm::Flipped || read == Read::Masked;
        for (int k = 0; k < nozzles; ++k) {
            const SlotOf slot = SlotFor(slotRule, k, i);
            if (slot.s < 0) continue;
            const auto stride = static_cast<std::size_t>(slot.w) * static_cast<std::size_t>(Z);
            const int source = white == WhiteForm::Flipped ? Z - 1 - k : k;
            for (int l = 0; l < C; ++l) {
                if (!dotAt(l, source, masked, false)) continue;
                const int column = white == WhiteForm::Flipped ? C - 1 - l : l;
                put(static_cast<std::size_t>(slot.s) + static_cast<std::size_t>(column) * stride,
                    rec.m_wOwnBit);
            }
        }
        return;
    }
    // Two nozzles per slot: the white forms leave these heads out.
    if (white != WhiteForm::None) return;
    const auto stride = static_cast<std::size_t>(Z / 2);
    for (int j = 0; j < Z / 2; ++j) {
        const int s = pv1 ? (j % 2 != 0 ? j - 1 : j + 1) : j;
        for (int l = 0; l < C; ++l) {
            const std::size_t word = static_cast<std::size_t>(s) + static_cast<std::size_t>(l) * stride;
            if (dotAt(l, 2 * j, true, true)) put(word, rec.m_wOwnBit);
            if (dotAt(l, 2 * j + 1, true, true)) put(word, rec.m_wMergeBit);
        }
    }
}
