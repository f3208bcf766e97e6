// Feather masking of the band rows for the older transfer form: the overlap
// rows of a pass are saved and masked in place before the conversion reads
// them, and the saved rows written back after it, so rows that stay in the
// band carry their own bytes again at the next pass.

#include <algorithm>
#include <cstring>
#include <vector>

#include "config/CGlobalParam.h"
#include "engine/CPrint.h"
#include "engine/JobWhiteChoice.h"
#include "engine/transfer/CDataTransfer.h"

namespace {

// The save set a zone's rows go into: the job's three per-channel sets.
enum SaveSet { kSaveA = 0, kSaveB = 1, kSaveC = 2 };

// One run of rows to feather. Both loops in FeatherRowsForStyle walk count rows from start: the
// first takes them directly, the second shifted by m_nOverlapRows. The save field names the set
// that holds the directly addressed rows.
struct FeatherZone {
    int start;
    int save;
    bool overlapToC;  // its overlap rows are saved too (and restored), in set C
};

}  // namespace

// Maps logical row k + z to a head record and a nozzle in it, then to the band row that nozzle
// holds now. With LG 2 and 4 head nozzles, span is 8, so index 11 gives level 1, r 3, record 3 and
// nozzle 1. The pointer starts m_nImageStart bytes into the row, so only m_nRowBytes -
// m_nImageStart bytes may be used through it. Null means there is no such row.
unsigned char* CDataTransfer::GetVirtualRow(int k, int z) {
    const int LG = m_nLevelGroups;
    const int span = m_nHeadNozzles * LG;
    const int index = k + z;
    // Must come before the divisions below, which would otherwise divide by zero.
    if (LG <= 0 || span <= 0 || index < 0) return nullptr;
    const int level = index / span;
    const int r = std::max(index - level * span, 0);
    const int g = level * LG + r % LG;
    const int v = r / LG;
    if (g < 0 || g >= static_cast<int>(m_pHeads.size())) return nullptr;
    const HeadRowRecord& head = m_pHeads[static_cast<std::size_t>(g)];
    if (v >= static_cast<int>(head.m_pNozzleRow.size())) return nullptr;
    // The band row comes from the record's current table, so a restore reaches the rows that were
    // masked only if this table has not changed since the save.
    const int b = head.m_pNozzleRow[static_cast<std::size_t>(v)];
    unsigned char* row = SelectZoneRow(b, v, g, IsWhiteChannel() ? 1 : 0, head.m_nHead);
    return row != nullptr ? row + m_nImageStart : nullptr;
}

unsigned char* CDataTransfer::GetOverlapRow(int k, int z) {
    return GetVirtualRow(k, z + m_nOverlapRows);
}

// The save and mask half of the pair; CopyPassRows undoes it. In styles 2 to 5 the result of
// FeatherRowsForStyle is not passed on, so 0 there does not prove that rows were masked.
int CDataTransfer::CopyAndMaskPassRows(int mode, int count) {
    const CGlobalParam& p = *m_pParam;
    if (p.IfPrintWhite == 1 && JobWhiteChoice::Style(*m_pJob) >= 2 && JobWhiteChoice::Style(*m_pJob) <= 5) {
        FeatherRowsForStyle(mode, count, false);
        return 0;
    }
    if (m_pLoader == nullptr || mode < 1 || mode > 3 || count == 0) return -1;
    FeatherRowsForStyle(mode, count, false);
    return 0;
}

// Needs the same count, channel and style as the masking call, since these pick the zones and the
// saved rows to copy back.
int CDataTransfer::CopyPassRows(int mode, int count) {
    const CGlobalParam& p = *m_pParam;
    if (p.IfPrintWhite == 1 && JobWhiteChoice::Style(*m_pJob) >= 2 && JobWhiteChoice::Style(*m_pJob) <= 5) {
        FeatherRowsForStyle(mode, count, true);
        return 0;
    }
    if (m_pLoader == nullptr || mode < 1 || mode > 3 || count == 0) return -1;
    FeatherRowsForStyle(mode, count, true);
    return 0;
}

// The mode is only checked for range and does not change which rows or masks are used.
int CDataTransfer::FeatherRowsForStyle(int mode, int count, bool restore) {
    const CGlobalParam& p = *m_pParam;
    if (m_pLoader == nullptr || mode < 1 || mode > 3 || count <= 0) return -1;
    const bool whiteStyle = p.IfPrintWhite == 1 && JobWhiteChoice::Style(*m_pJob) >= 2 &&
                            JobWhiteChoice::Style(*m_pJob) <= 5;
    const bool white = IsWhiteChannel();
    const int column = m_nColumnNozzles;
    const int T = column / 3;
    // Dividing before multiplying keeps the fifth a whole number of groups: 1280 holes and 2
    // groups give 512, so the zone at 3 * F5 starts at row 1536.
    const int F5 = (p.HeadHoleNo / 5) * p.GroupNo;
    std::vector<FeatherZone> zones;
    switch (whiteStyle ? JobWhiteChoice::Style(*m_pJob) : 0) {
        case 2:
            zones = {{white ? column / 2 : 0, kSaveA, false}};
            break;
        case 3:
            zones = {{white ? 0 : column / 2, kSaveA, false}};
            break;
        case 4:
            // With a column of 300, white starts at 100 and the other channels at 0 and 200. Two
            // zones of one channel need different sets, because both index their saved rows from
            // 0.
            zones = white ? std::vector<FeatherZone>{{T, kSaveA, false}}
                          : std::vector<FeatherZone>{{0, kSaveA, false}, {2 * T, kSaveB, false}};
            break;
        // White has two zones, which leaves set C free for overlap rows; channel 0 needs C for its
        // third zone.
        case 5:
            if (white)
                zones = {{F5, kSaveA, true}, {3 * F5, kSaveB, false}};
            else if (m_nChannel == 0)
                zones = {{0, kSaveA, false}, {4 * F5, kSaveB, false}, {2 * F5, kSaveC, false}};
            else
                zones = {{0, kSaveA, false}, {4 * F5, kSaveB, false}};
            break;
        default:
            zones = {{0, kSaveA, false}};
            break;
    }

    FeatherMask& mask = m_pJob->m_FeatherMask;
    // A row never reaches past its band row's end.
    const int n = std::min(mask.m_nBytesPerRow, m_nRowBytes - m_nImageStart);
    if (n <= 0) return 0;
    const auto bytes = static_cast<std::size_t>(n);
    // A zero bit in the mask clears the dot data under it and a one bit keeps it. Without a mask
    // the row stays as it is.
    const auto andRow = [&](unsigned char* row, const unsigned char* m) {
        if (row == nullptr || m == nullptr) return;
        for (int b = 0; b < n; ++b) row[b] &= m[b];
    };
    for (const FeatherZone& zone : zones) {
        for (int i = 0; i < count; ++i) {
            unsigned char* row = GetVirtualRow(i, zone.start);
            unsigned char* saved = mask.Extra(zone.save, m_nChannel, i);
            // Skipping when there is no save buffer keeps these rows from being masked with no
            // copy to restore.
            if (row == nullptr || saved == nullptr) continue;
            if (restore) {
                std::memcpy(row, saved, bytes);
            } else {
                // The copy has to come before the mask, or the restore would bring back masked
                // bytes.
                std::memcpy(saved, row, bytes);
                andRow(row, mask.SetA(i));
            }
        }
        for (int i = 0; i < count; ++i) {
            unsigned char* row = GetOverlapRow(i, zone.start);
            if (row == nullptr) continue;
            unsigned char* saved = zone.overlapToC ? mask.Extra(kSaveC, m_nChannel, i) : nullptr;
            // Only a zone with overlapToC has copies of its overlap rows. In the other zones the
            // SetB mask stays in the band after the restore.
            if (restore) {
                if (saved != nullptr) std::memcpy(row, saved, bytes);
                continue;
            }
            if (zone.overlapToC) {
                // Masked only where it can be restored.
                if (saved == nullptr) continue;
                std::memcpy(saved, row, bytes);
            }
            andRow(row, mask.SetB(i));
        }
    }
    return 0;
}
