// Group tasks: the member files read one after another, each repetition of
// a member as its own entry, gapLines + 1 blank lines between two entries.

#include <algorithm>
#include <cstring>

#include "engine/TaskItem.h"
#include "engine/load/CLoadFromDefault.h"

// Joins the member files of a group into one run of rows and blank lines, delivered band by band.
// The constructor checks the group's own figures as a file header, opens the members into
// m_groupEntries and then finds the start by walking those entries, so this order must stay.
// LoadLinesGroup moves a cursor of m_nCurrentEntry, m_nEntryLine and m_nGapDone through the list
// and fetches rows through ReadGroupRows. rowsLeft follows the cursor, which lets RecordGroupWidth
// see how soon later members come up.
CLoadFromDefault::CLoadFromDefault(CGlobalParam* store,
                                   std::vector<std::unique_ptr<TaskItem>> members,
                                   int linesPerPass, int ignoreBlank, int startLine,
                                   const TaskItem& group)
    : CLoadData(store), m_members(std::move(members)), m_bGroup(true) {
    InitCommon(linesPerPass, ignoreBlank, group);
    // Repetition is held in the entry list, one entry for each repeat of a member, so the copy
    // count stays at one.
    m_nCopies = 1;
    m_bHasCopies = false;
    m_bGroupLookAhead = group.m_nDirectionIndex != 1;
    RipFileHeader geometry;
    geometry.planes = group.m_nPlanes;
    geometry.rows = group.m_nRows;
    geometry.bytesPerRow = group.m_nBytesPerRow;
    geometry.usedWidth = group.m_nWidthDots;
    geometry.bitsPerDot = group.m_nBitsPerDot;
    const RipHeaderCheck check = CheckRipHeader(geometry, RipFileHeader::kSize,
                                                group.m_strGroupPath);
    const auto ofGroup = [&group](DriverJobReason why) {
        return DriverJobReason(DriverJobWhy::GroupReason,
                               {DriverJobReason::Value(group.m_strGroupPath), std::move(why)});
    };
    if (!check.Ok()) {
        ReportError(ofGroup(DriverJobReason::OfHeader(check, geometry)), check.message);
        return;
    }
    OpenGroup(m_members);
    if (!m_bGroupOpen) {
        if (Reason().Empty()) ReportError(ofGroup(DriverJobReason(DriverJobWhy::GroupNoMembers)));
        return;
    }
    // The geometry built above has no resolution yet; it is taken from the first entry's file,
    // which exists only once OpenGroup has succeeded.
    geometry.xDpi = m_groupEntries.front().file->Header().xDpi;
    geometry.yDpi = m_groupEntries.front().file->Header().yDpi;
    TakeGeometry(geometry);
    AllocateBuffers(linesPerPass);
    PlaceGroupStart(startLine);
}

void CLoadFromDefault::OpenGroup(std::vector<std::unique_ptr<TaskItem>>& members) {
    int narrowest = 0;
    for (const auto& member : members) {
        auto file = std::make_unique<RipRasterFile>();
        if (!file->Open(member->m_strRipPath)) {
            ReportError(file->Refusal(), file->Error());
            return;
        }
        if (!file->Warning().empty()) ReportWarning(file->Warning());
        const RipFileHeader& h = file->Header();
        // A repeat count of 0 or less still gives one entry. The repeats share one open file,
        // owned by m_memberFiles: a count of 3 opens it once and reads it three times.
        for (int r = 0; r < std::max(member->m_nMemberCopies, 1); ++r) {
            m_groupEntries.push_back(
                {member->m_strRipPath, h.bytesPerRow, h.planes, h.rows, h.rows, file.get()});
        }
        narrowest = narrowest == 0 ? h.bytesPerRow : std::min(narrowest, h.bytesPerRow);
        m_memberFiles.push_back(std::move(file));
    }
    m_nGroupRowWidth = narrowest;
    m_bGroupOpen = !m_groupEntries.empty();
}

void CLoadFromDefault::PlaceGroupStart(int startLine) {
    // Walk the entries: each is its rows, then the blank lines before the next.
    int64_t start = std::max(startLine, 0);
    m_nCurrentEntry = 0;
    m_nEntryLine = 0;
    m_nGapDone = 0;
    const int64_t separation = int64_t{m_nGapLines} + 1;
    for (; m_nCurrentEntry < static_cast<int>(m_groupEntries.size()); ++m_nCurrentEntry) {
        GroupEntry& entry = m_groupEntries[static_cast<size_t>(m_nCurrentEntry)];
        if (start < entry.rows) {
            m_nEntryLine = static_cast<int>(start);
            entry.rowsLeft = entry.rows - m_nEntryLine;
            return;
        }
        start -= entry.rows;
        entry.rowsLeft = 0;
        if (start < separation) {
            m_nEntryLine = entry.rows;
            m_nGapDone = static_cast<int>(start);
            return;
        }
        start -= separation;
    }
}

void CLoadFromDefault::ReadGroupRows(const GroupEntry& entry, int64_t first, int count,
                                     uint8_t* dest) {
    const auto stride = static_cast<size_t>(m_nBytesPerRow);
    const auto line = static_cast<size_t>(LineBytes());
    if (entry.bytesPerRow == m_nBytesPerRow && entry.planes == m_nPlanes) {
        entry.file->ReadRows(first, count, dest);
        return;
    }
    // Another row width: each plane row goes to the group's stride,
    // left-aligned, cut to the group's width.
    const auto memberLine = static_cast<size_t>(entry.file->LineBytes());
    m_temp.resize(memberLine * static_cast<size_t>(count));
    entry.file->ReadRows(first, count, m_temp.data());
    // Zeroed first because the copies below leave gaps: the bytes right of a narrower member and
    // the planes it lacks. With 100-byte member rows and a stride of 120, plane 1 moves from byte
    // 100 to byte 120, and bytes 100 to 119 stay blank.
    std::memset(dest, 0, line * static_cast<size_t>(count));
    const size_t width = std::min(static_cast<size_t>(entry.bytesPerRow), stride);
    const int planes = std::min(entry.planes, m_nPlanes);
    for (int k = 0; k < count; ++k) {
        for (int j = 0; j < planes; ++j) {
            std::memcpy(dest + static_cast<size_t>(k) * line + static_cast<size_t>(j) * stride,
                        m_temp.data() + static_cast<size_t>(k) * memberLine +
                            static_cast<size_t>(j) * static_cast<size_t>(entry.bytesPerRow),
                        width);
        }
    }
}

int CLoadFromDefault::LoadLinesGroup(int count) {
    if (!CanLoad(count)) return 0;
    const auto line = static_cast<size_t>(LineBytes());
    uint8_t* band = m_lineBuffers[static_cast<size_t>(m_currentBuffer)];
    const int entries = static_cast<int>(m_groupEntries.size());
    int k = 0;
    while (k < count && m_nCurrentEntry < entries) {
        GroupEntry& entry = m_groupEntries[static_cast<size_t>(m_nCurrentEntry)];
        if (m_nEntryLine < entry.rows) {
            const int n = std::min(entry.rows - m_nEntryLine, count - k);
            ReadGroupRows(entry, m_nEntryLine, n, band + static_cast<size_t>(k) * line);
            m_nEntryLine += n;
            entry.rowsLeft -= n;
            k += n;
            continue;
        }
        if (m_nCurrentEntry + 1 >= entries) {
            m_nCurrentEntry = entries;  // the last entry has ended
            break;
        }
        // gapLines blank lines, then the blank line in which the next entry
        // opens.
        const int n = std::min(m_nGapLines + 1 - m_nGapDone, count - k);
        // The blank lines may be split between bands: with 9 gap lines and room for 4, this band
        // takes 4 and the next call the other 6.
        std::memset(band + static_cast<size_t>(k) * line, 0, static_cast<size_t>(n) * line);
        m_nGapDone += n;
        k += n;
        if (m_nGapDone > m_nGapLines) {
            ++m_nCurrentEntry;
            m_nEntryLine = 0;
            m_nGapDone = 0;
        }
    }
    m_nCurrentLine += k;
    FinishBand(k);
    if (m_bGroupLookAhead) RecordGroupWidth(count);
    return k;
}

// Runs after the band is read, so it looks at what comes next. For a band of 100 lines, 60 rows
// left and 9 gap lines give a reach of 69, below the limit of 110, so the next entry's width
// counts too; if that entry has 30 rows, reach becomes 109 and the one after it also counts. The
// recorded width only grows.
void CLoadFromDefault::RecordGroupWidth(int bandLines) {
    const int entries = static_cast<int>(m_groupEntries.size());
    if (m_nCurrentEntry >= entries) return;
    const GroupEntry& current = m_groupEntries[static_cast<size_t>(m_nCurrentEntry)];
    int64_t reach = int64_t{current.rowsLeft} + m_nGapLines;
    if (reach >= bandLines + 10) return;
    int widest = std::max(m_nGroupRowWidth, current.bytesPerRow);
    for (int e = m_nCurrentEntry + 1; e < entries && reach < bandLines + 10; ++e) {
        const GroupEntry& next = m_groupEntries[static_cast<size_t>(e)];
        widest = std::max(widest, next.bytesPerRow);
        reach += int64_t{next.rows} + m_nGapLines + 1;
    }
    m_nGroupRowWidth = widest;
}
