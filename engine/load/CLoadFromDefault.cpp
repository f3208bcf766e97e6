/*
 * Reads raster lines from one RIP file, or from up to eight side files of one row layout, into the
 * line buffers of the base class. Each load picks a path, writes down as runs which file rows,
 * reversed rows or blank lines go where in the band, and lets RunPlan carry that out for every
 * file. m_nCurrentLine, m_nCopyNumber and m_nGapDone carry the position from one load to the next.
 * The file constructors must take the geometry before allocating and place the start last; after a
 * refusal the loader is not open and loads give 0.
 */
#include "engine/load/CLoadFromDefault.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "config/CGlobalParam.h"
#include "engine/TaskItem.h"

CLoadFromDefault::CLoadFromDefault(CGlobalParam* store, const std::string& path,
                                   int linesPerPass, int ignoreBlank, int startLine,
                                   const TaskItem& task)
    : CLoadData(store) {
    InitCommon(linesPerPass, ignoreBlank, task);
    if (!m_file.Open(path)) {
        ReportError(m_file.Refusal(), m_file.Error());
        return;
    }
    if (!m_file.Warning().empty()) ReportWarning(m_file.Warning());
    TakeGeometry(m_file.Header());
    m_bFileOpen = true;
    m_filePos = RipFileHeader::kSize;
    // Needs the planes and row bytes just taken from the header; PlaceStart in turn needs the row
    // count and fills the cut fields that InitCommon cleared.
    AllocateBuffers(linesPerPass);
    PlaceStart(startLine, task);
}

CLoadFromDefault::CLoadFromDefault(CGlobalParam* store, const std::vector<std::string>& paths,
                                   int linesPerPass, int ignoreBlank, int startLine,
                                   const TaskItem& task)
    : CLoadData(store) {
    InitCommon(linesPerPass, ignoreBlank, task);
    const int count = static_cast<int>(paths.size());
    if (count < 1 || count > kMaxSideFiles) {
        ReportError(DriverJobReason(DriverJobWhy::SideFileCount, {DriverJobReason::Value(count)}));
        return;
    }
    for (int i = 0; i < count; ++i) {
        RipRasterFile& file = m_sideFiles[static_cast<size_t>(i)];
        if (!file.Open(paths[static_cast<size_t>(i)])) {
            ReportError(file.Refusal(), file.Error());
            return;
        }
        // The first file is compared with itself and passes; each later one must match its planes
        // and bytes per row. Row count, used width and resolution are taken from the first file.
        const RipFileHeader& first = m_sideFiles[0].Header();
        // The files share one geometry: another row layout would be read as
        // garbage, or past the buffers.
        const auto differs = [&file](DriverJobWhy why, int value, int firsts) {
            return DriverJobReason(DriverJobWhy::FileReason,
                                   {DriverJobReason::Value(file.Path()),
                                    DriverJobReason(why, {DriverJobReason::Value(value),
                                                          DriverJobReason::Value(firsts)})});
        };
        if (file.Header().planes != first.planes) {
            ReportError(differs(DriverJobWhy::SidePlanesDiffer, file.Header().planes, first.planes));
            return;
        }
        if (file.Header().bytesPerRow != first.bytesPerRow) {
            ReportError(differs(DriverJobWhy::SideRowBytesDiffer, file.Header().bytesPerRow,
                                first.bytesPerRow));
            return;
        }
        if (!file.Warning().empty()) ReportWarning(file.Warning());
    }
    // Set only once all files have passed, so a refusal leaves the count at 0. AllocateBuffers
    // needs it to make a buffer pair for each file.
    m_nSideFileCount = count;
    TakeGeometry(m_sideFiles[0].Header());
    m_bSideFilesOpen = true;
    AllocateBuffers(linesPerPass);
    PlaceStart(startLine, task);
}

// Keeps only the stream: no file is opened and no line buffer allocated here.
CLoadFromDefault::CLoadFromDefault(CGlobalParam* store, RipByteStream* stream)
    : CLoadData(store) {
    m_stream.source = stream;
}

CLoadFromDefault::~CLoadFromDefault() = default;

void CLoadFromDefault::InitCommon(int linesPerPass, int ignoreBlank, const TaskItem& task) {
    m_nIgnoreBlank = ignoreBlank;
    m_nCapacityLines = std::max(linesPerPass, 0) + kSpareLines;
    m_nCopies = task.m_nVertCopies;
    m_bHasCopies = m_nCopies > 1;
    // Converts the gap from millimetres to lines: 10 mm at 600 dpi is 236.2, rounded to 236. A
    // negative gap counts as none.
    m_nGapLines = static_cast<int>(
        std::lround(m_pStore->TaskGap / 25.4 * static_cast<double>(task.m_nPrintYDpi)));
    m_nGapLines = std::max(m_nGapLines, 0);
    ClearCutFields();
}

// Until this has run LineBytes is 0, so nothing sized from it may be made earlier.
bool CLoadFromDefault::TakeGeometry(const RipFileHeader& header) {
    m_headerCopy = header;
    m_nPlanes = header.planes;
    m_nRows = header.rows;
    m_nBytesPerRow = header.bytesPerRow;
    m_nUsedWidth = header.usedWidth;
    m_nFileDpiX = header.xDpi;
    m_nFileDpiY = header.yDpi;
    m_nBitsPerDot = header.BitsPerDot();
    return true;
}

void CLoadFromDefault::PlaceStart(int startLine, const TaskItem& task) {
    startLine = std::max(startLine, 0);
    const int64_t period = int64_t{m_nRows} + m_nGapLines;
    m_nCopyNumber = static_cast<int>(startLine / period) + 1;
    const int64_t rest = startLine % period;
    m_nStartOffset = rest * LineBytes();
    if (rest >= m_nRows) m_nGapDone = static_cast<int>(rest - m_nRows);
    m_nCutOn = task.m_bCut;
    m_nCutStartByte = task.m_nCutFirstByte;
    m_nCutEndByte = task.m_nCutLastByte;
    m_nCutStartRow = task.m_nCutFirstRow;
    m_nCutEndRow = task.m_nCutLastRow;
    m_nTaskRows = task.m_nRows;
}

void CLoadFromDefault::ClearCutFields() {
    m_nCutOn = 0;
    m_nCutStartByte = m_nCutEndByte = 0;
    m_nCutStartRow = m_nCutEndRow = 0;
    m_nTaskRows = 0;
}

bool CLoadFromDefault::IsOpen() const {
    if (m_bGroup) return m_bGroupOpen;
    if (m_nSideFileCount > 0) return m_bSideFilesOpen;
    return m_bFileOpen;
}

bool CLoadFromDefault::CanLoad(int count) const {
    // The upper bound keeps a band inside its line buffer. A count of 0 is allowed and still
    // closes an empty band.
    return IsOpen() && count >= 0 && count <= m_nCapacityLines;
}

// Multi-origin cancels the reversal only when it is both supported and in use.
bool CLoadFromDefault::ReversedRows() const {
    const CGlobalParam& p = *m_pStore;
    return p.WhiteRowMode == 1 && !(p.MultiOriginIfSupport == 1 && p.MultioriginIfInUse == 1);
}

int CLoadFromDefault::StartLine() const {
    // Brings the byte offset back to lines; the floor of 1 avoids a division by zero before the
    // geometry is known.
    return static_cast<int>(m_nStartOffset / std::max<int64_t>(LineBytes(), 1));
}

// Both bounds are inclusive: an uncut file of 1000 rows runs from 0 to 999.
int64_t CLoadFromDefault::RegionFirst() const { return m_nCutOn ? m_nCutStartRow : 0; }
int64_t CLoadFromDefault::RegionLast() const { return m_nCutOn ? m_nCutEndRow : m_nRows - 1; }

RipRasterFile& CLoadFromDefault::FileAt(int index) {
    return m_nSideFileCount > 0 ? m_sideFiles[static_cast<size_t>(index)] : m_file;
}

// ---- choosing the path --------------------------------------------------------

int CLoadFromDefault::LoadLines(int count) {
    // Unlike LoadPassLines, this neither reverses rows nor stops a plain load at the end of the
    // cut region.
    if (!CanLoad(count) || m_bGroup) return 0;
    if (m_bHasCopies) return LoadLinesCopies(count);
    return LoadLinesPlain(count, false);
}

int CLoadFromDefault::LoadPassLines(int count, int rearSide) {
    if (!CanLoad(count)) return 0;
    if (m_bGroup) return LoadLinesGroup(count);
    // The order of these tests matters. Reversal comes before copies because its plan handles
    // copies too, and copies come before side files because RunPlan reads every file for any plan.
    // The rear side is reached only with a single file and a single copy.
    if (ReversedRows()) return LoadLinesReverse(count);
    if (m_bHasCopies) return LoadLinesCopies(count);
    if (m_nSideFileCount > 0) return LoadLinesPlain(count, false);
    if (rearSide != 0) return LoadLinesRearSide(count);
    return LoadLinesPlain(count, true);
}

int CLoadFromDefault::SkipLines(int count) {
    if (!(m_bSideFilesOpen || m_bFileOpen) || count < 0 || count > m_nCapacityLines) return 0;
    // Only the line position moves; no band is loaded, no margins are pushed and the buffers do
    // not switch.
    m_nCurrentLine += count;
    return count;
}

// ---- the paths ------------------------------------------------------------------

int CLoadFromDefault::LoadLinesPlain(int count, bool limitToCut) {
    if (!CanLoad(count)) return 0;
    const int64_t first = int64_t{StartLine()} + m_nCurrentLine;
    const int64_t left = limitToCut && m_nCutOn
                             ? int64_t{m_nCutEndRow} - m_nCutStartRow + 1 - m_nCurrentLine
                             : m_nRows - first;
    // With 1000 rows, first 900 and a count of 200, only 100 lines are left to load; a position
    // past the end gives 0, not a negative number.
    const int n = static_cast<int>(std::clamp<int64_t>(left, 0, count));
    m_runs.clear();
    if (n > 0) m_runs.push_back({0, first, n, LineRun::Rows});
    m_nCurrentLine += n;
    // Runs even when n is 0: the empty band pushes blank margins and switches buffers, so the band
    // loaded last can still come up for composition.
    RunPlan(n);
    return n;
}

int CLoadFromDefault::LoadLinesCopies(int count) {
    if (!CanLoad(count)) return 0;
    const int n = PlanSequence(count, false);
    int band = 0;
    // The filled length comes from the runs, not from n: at the end of a cut job PlanSequence may
    // count lines for which it planned no run, and those must be cleared as tail.
    for (const LineRun& run : m_runs) band = std::max(band, run.dest + run.count);
    RunPlan(band);
    return n;
}

int CLoadFromDefault::LoadLinesReverse(int count) {
    if (!CanLoad(count)) return 0;
    const int n = PlanSequence(count, true);
    int band = 0;
    for (const LineRun& run : m_runs) band = std::max(band, run.dest + run.count);
    RunPlan(band);
    return n;
}

int CLoadFromDefault::PlanSequence(int count, bool reverse) {
    m_runs.clear();
    // Going forward, m_nCurrentLine is an absolute file row, so the start line is added once, at
    // the first load; the flag keeps later loads from adding it again.
    if (!reverse && !m_bCopiesAbsolute) {
        m_nCurrentLine += StartLine();
        m_bCopiesAbsolute = true;
    }
    const int64_t first = RegionFirst();
    const int64_t last = RegionLast();
    int k = 0;
    int counted = 0;
    while (k < count && !m_bSequenceDone) {
        // In reverse m_nCurrentLine counts rows already taken from the end of the region, so 0
        // stands for its last row.
        const int64_t left = reverse ? last - first + 1 - m_nCurrentLine : last + 1 - m_nCurrentLine;
        if (left > 0) {
            const int n = static_cast<int>(std::min<int64_t>(left, count - k));
            if (reverse) {
                // The run names its highest row: with last 999 and 200 rows taken, it starts at
                // row 799 and goes down.
                m_runs.push_back({k, last - m_nCurrentLine, n, LineRun::Reversed});
            } else {
                m_runs.push_back({k, m_nCurrentLine, n, LineRun::Rows});
            }
            m_nCurrentLine += n;
            k += n;
            counted += n;
            continue;
        }
        if (m_bHasCopies && m_nCopyNumber < m_nCopies) {
            // The gap can span several loads; m_nGapDone remembers how much of it has been
            // delivered.
            if (m_nGapDone < m_nGapLines) {
                const int n = std::min(m_nGapLines - m_nGapDone, count - k);
                m_runs.push_back({k, 0, n, LineRun::Blank});
                m_nGapDone += n;
                k += n;
                counted += n;
                continue;
            }
            ++m_nCopyNumber;
            m_nGapDone = 0;
            // Back to the start of the region in each way of counting: 0 rows taken in reverse,
            // the first row going forward.
            m_nCurrentLine = static_cast<int>(reverse ? 0 : first);
            continue;
        }
        // The last copy has ended. With a cut region the rest of the band in
        // which it ended counts as delivered (blank); later loads give 0.
        if (!reverse && m_bHasCopies && m_nCutOn && k > 0) counted = count;
        // Without copies the flag stays clear, but the next load finds no rows left and gives 0
        // all the same.
        m_bSequenceDone = m_bHasCopies;
        break;
    }
    return counted;
}

void CLoadFromDefault::RunPlan(int bandLines) {
    // A piece is at least one line, so the loop over a run advances even when a line is larger
    // than kScanPieceBytes.
    const auto line = static_cast<size_t>(LineBytes());
    // File 0's rows are read in pieces that stay in the cache while their
    // margins are scanned.
    const int piece = static_cast<int>(std::max<size_t>(kScanPieceBytes / line, 1));
    BeginMarginScan();
    for (int f = 0; f < FileCount(); ++f) {
        RipRasterFile& file = FileAt(f);
        uint8_t* buffer = m_nSideFileCount > 0
                              ? m_sideBuffers[static_cast<size_t>(f)][static_cast<size_t>(m_currentBuffer)]
                              : m_lineBuffers[static_cast<size_t>(m_currentBuffer)];
        for (const LineRun& run : m_runs) {
            for (int done = 0; done < run.count; done += piece) {
                const int n = std::min(piece, run.count - done);
                uint8_t* dest = buffer + static_cast<size_t>(run.dest + done) * line;
                switch (run.kind) {
                case LineRun::Rows:
                    file.ReadRows(run.row + done, n, dest);
                    break;
                case LineRun::Reversed:
                    // Later pieces start at lower rows: a run from row 999 in pieces of 8 lines
                    // goes on at 991, while the destination moves forward.
                    file.ReadRowsReversed(run.row - done, n, dest);
                    break;
                case LineRun::Blank:
                    // Needed because an older band may still lie here; ClearTail zeroes only what
                    // follows the band, not a gap inside it.
                    std::memset(dest, 0, static_cast<size_t>(n) * line);
                    break;
                }
                if (f == 0) ScanMarginRows(dest, static_cast<int64_t>(n * line));
            }
        }
    }
    CloseBand(bandLines);
}

// Clearing and pushing the margins belong to the buffer just filled, so the switch comes last.
// Each band pushes one entry, even an empty one, which keeps the margin window in step with the
// bands.
void CLoadFromDefault::CloseBand(int bandLines) {
    const size_t bytes = static_cast<size_t>(bandLines) * static_cast<size_t>(LineBytes());
    for (int f = 0; f < FileCount(); ++f) ClearTail(f, m_currentBuffer, bytes);
    EndMarginScan();
    SwitchBuffer();
}

// Closes a band whose rows are in the buffer but whose margins have not been scanned piece by
// piece: it scans the whole band at once, where CloseBand only ends a scan already under way.
// Using both on one band would push two entries and switch twice.
void CLoadFromDefault::FinishBand(int bandLines) {
    const size_t bytes = static_cast<size_t>(bandLines) * static_cast<size_t>(LineBytes());
    for (int f = 0; f < FileCount(); ++f) ClearTail(f, m_currentBuffer, bytes);
    ScanBlankMargins(m_lineBuffers[static_cast<size_t>(m_currentBuffer)], static_cast<int64_t>(bytes));
    SwitchBuffer();
}
