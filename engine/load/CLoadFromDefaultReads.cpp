// The rear side's skew correction, vertical resampling, the raw reads and
// the job stream.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/DbPrtShift.h"
#include "engine/load/CLoadFromDefault.h"

namespace {

// Fills bands by routes other than a plain sequential load, and serves raw reads. The rear side
// path ramps the skew, then builds each band from strips of different file rows, holding the last
// rows read so that the next band need not fetch them again. Resampling picks one file row for
// each band line and carries the fraction of a row between bands. Raw reads keep their own place
// in m_filePos, apart from m_nCurrentLine. A stream needs its source set in the state from
// GetStreamState, then OpenStream, before LoadLinesFromStream can deliver lines.
constexpr auto kStreamPoll = std::chrono::milliseconds(10);

}  // namespace

int CLoadFromDefault::LoadLinesRearSide(int count) {
    // The operator may apply a new rotation while the job prints: each band
    // ramps towards the value applied last.
    const int rotation = DbPrtShift::Of(*m_pStore).rotateLUpReal;
    // Converts thousandths of a millimetre to whole file lines, cut towards zero: 1000 at 600 dpi
    // is 23.6, so 23. From 0 with a step of 5, the bands then use 5, 10, 15, 20 and 23; the min
    // and max below stop the ramp from passing its target.
    m_nRotationTarget =
        static_cast<int>(rotation / 1000.0 / 25.4 * static_cast<double>(m_nFileDpiY));
    if (m_nRotationNow < m_nRotationTarget) {
        m_nRotationNow = std::min(m_nRotationTarget, m_nRotationNow + m_nRotationStep);
    } else {
        m_nRotationNow = std::max(m_nRotationTarget, m_nRotationNow - m_nRotationStep);
    }
    return LoadLinesRotated(count, m_nRotationNow);
}

int CLoadFromDefault::LoadLinesRotated(int count, int shift) {
    if (!CanLoad(count)) return 0;
    if (shift == 0) return LoadLinesPlain(count, false);
    const int skew = std::abs(shift);
    const int width = m_nBytesPerRow;
    const int strips = std::min(width, 16);
    const int stripBytes = width / strips;
    // Strip i moves by shift_i lines: 0 for the first, exactly `skew` for
    // the last, evenly between.
    const int even = strips > 1 ? skew / (strips - 1) : 0;
    // Strips from d on share out the remainder, one line more each. For 16 strips and a skew of
    // 20, even is 1 and d is 11: strips 1 to 10 move by 1 to 10 lines, strip 11 by 12 and strip 15
    // by 20.
    const int d = strips + (strips - 1) * even - skew;
    SkewLayout layout;
    layout.strips = strips;
    layout.stripBytes = stripBytes;
    layout.lastStripBytes = width - (strips - 1) * stripBytes;
    for (int i = 1; i < strips; ++i)
        layout.moves[static_cast<size_t>(i)] = i * even + (i >= d ? i - d + 1 : 0);

    const int64_t first = int64_t{StartLine()} + m_nCurrentLine;
    const int lines = static_cast<int>(std::clamp<int64_t>(m_nRows - first, 0, count));
    // Band line k takes strip i of every plane from file row first + k - move
    // (shift above 0) or first + k + move (below 0): the band needs file
    // rows [start, start + lines + skew). The band before read the rows
    // just before or the first of these; the ones it kept are not read again.
    layout.first = first;
    layout.lines = lines;
    layout.sign = shift > 0 ? 1 : -1;
    if (lines > 0) {
        const int64_t start = shift > 0 ? first - skew : first;
        // While the skew ramps, the next band's may be one rotation step
        // larger; rows it needs that are not held come from the file again.
        const int ramp = m_nRotationNow != m_nRotationTarget ? std::abs(m_nRotationStep) : 0;
        // For a band of 100 lines at file row 1000 with a shift of 20, rows 980 to 1099 are read.
        // If the next shift may be 25, the last 25 are kept, from row 1075, which is just where
        // the next band starts.
        const int keep = std::min(lines + skew, skew + ramp);
        ReadSkewRows(layout, start, lines + skew, keep);
    }
    m_nCurrentLine += lines;
    FinishBand(lines);
    return lines;
}

void CLoadFromDefault::PlaceSkewRows(const SkewLayout& layout, int64_t row, int count, const uint8_t* data) {
    uint8_t* band = m_lineBuffers[static_cast<size_t>(m_currentBuffer)];
    const auto line = static_cast<size_t>(LineBytes());
    const auto width = static_cast<size_t>(m_nBytesPerRow);
    for (int n = 0; n < count; ++n, ++row, data += line) {
        for (int i = 0; i < layout.strips; ++i) {
            const int64_t k = row - layout.first + layout.sign * layout.moves[static_cast<size_t>(i)];
            if (k < 0 || k >= layout.lines) continue;
            const size_t begin = static_cast<size_t>(i) * static_cast<size_t>(layout.stripBytes);
            const auto bytes = static_cast<size_t>(i == layout.strips - 1 ? layout.lastStripBytes : layout.stripBytes);
            uint8_t* to = band + static_cast<size_t>(k) * line + begin;
            const uint8_t* from = data + begin;
            for (int p = 0; p < m_nPlanes; ++p, to += width, from += width) std::memcpy(to, from, bytes);
        }
    }
}

void CLoadFromDefault::ReadSkewRows(const SkewLayout& layout, int64_t start, int total, int keep) {
    const auto line = static_cast<size_t>(LineBytes());
    const int64_t end = start + total;
    const int64_t keepFirst = end - keep;
    m_skewNext.resize(static_cast<size_t>(keep) * line);
    const auto keepRow = [&](int64_t row, const uint8_t* data) {
        if (row >= keepFirst && row < end)
            std::memcpy(m_skewNext.data() + static_cast<size_t>(row - keepFirst) * line, data, line);
    };
    // The rows held from the band before that this band needs.
    const int64_t heldEnd = m_skewFirst + m_skewCount;
    const int64_t overlapFirst = std::max(start, m_skewFirst);
    const int64_t overlapEnd = std::min(end, heldEnd);
    const bool overlap = overlapFirst < overlapEnd;

    // At least one row, even when a line is larger than the batch size; a 4000-byte line gives 65.
    // The clamp needs total to be 1 or more, which the caller's check for lines above 0 ensures.
    const int batch = static_cast<int>(std::clamp<int64_t>(kSkewBatchBytes / static_cast<int64_t>(line), 1, total));
    m_skewBatch.resize(static_cast<size_t>(batch) * line);
    const auto readRange = [&](int64_t from, int64_t to) {
        for (int64_t row = from; row < to; row += batch) {
            const int n = static_cast<int>(std::min<int64_t>(batch, to - row));
            m_file.ReadRows(row, n, m_skewBatch.data());
            PlaceSkewRows(layout, row, n, m_skewBatch.data());
            for (int j = 0; j < n; ++j) keepRow(row + j, m_skewBatch.data() + static_cast<size_t>(j) * line);
        }
    };
    if (!overlap) {
        readRange(start, end);
    } else {
        readRange(start, overlapFirst);
        const uint8_t* held = m_skewHeld.data() + static_cast<size_t>(overlapFirst - m_skewFirst) * line;
        PlaceSkewRows(layout, overlapFirst, static_cast<int>(overlapEnd - overlapFirst), held);
        // In a short band, held rows may be needed once more. With 5 lines, a steady skew of 20
        // and rows 1080 to 1099 held, rows 1085 to 1104 must be kept, so 1085 to 1099 are copied
        // over.
        for (int64_t row = std::max(overlapFirst, keepFirst); row < overlapEnd; ++row)
            keepRow(row, m_skewHeld.data() + static_cast<size_t>(row - m_skewFirst) * line);
        readRange(overlapEnd, end);
    }
    // Swapped only now, because the held rows are still being read while m_skewNext fills.
    m_skewHeld.swap(m_skewNext);
    m_skewFirst = keepFirst;
    m_skewCount = keep;
}

// The step is in file rows per band line. At 600 dpi with a divisor of 400 it is 1.5: 5 lines take
// rows 0, 1, 3, 4 and 6, the position moves by 7 and 0.5 is carried, so the next 5 lines move it
// by 8. The carry shifts only the next band's start, not the rows chosen here. The result counts
// the lines whose row lies inside the raster.
int CLoadFromDefault::LoadLinesScaled(int count, int /*ignored*/, int divisor) {
    if (!CanLoad(count) || m_bGroup || divisor <= 0) return 0;
    const double step = static_cast<double>(m_nFileDpiY) / divisor;
    const double end = count * step + m_scaleCarry;
    m_scaleCarry = end - std::floor(end);
    const int64_t base = int64_t{StartLine()} + m_nCurrentLine;
    m_runs.clear();
    int held = 0;
    for (int i = 0; i < count; ++i) {
        const int64_t row = base + static_cast<int64_t>(std::floor(i * step));
        m_runs.push_back({i, row, 1, LineRun::Rows});
        if (row >= 0 && row < m_nRows) ++held;
    }
    m_nCurrentLine += static_cast<int>(end);
    RunPlan(count);
    return held;
}

// A short read returns false, yet the bytes it got are in the buffer and the position has moved
// past them.
bool CLoadFromDefault::ReadBytes(void* buffer, int64_t n) {
    if (!m_bFileOpen || n < 0) return false;
    const size_t got = m_file.ReadAt(m_filePos, buffer, static_cast<size_t>(n));
    m_filePos += static_cast<int64_t>(got);
    return static_cast<int64_t>(got) == n;
}

bool CLoadFromDefault::ReadLines(uint8_t* buffer, int count) {
    return count >= 0 && ReadBytes(buffer, int64_t{count} * LineBytes());
}

bool CLoadFromDefault::ReadInterleaved(uint8_t* buffer, int totalLines, int chunkLines,
                                       int periodLines) {
    if (!m_bFileOpen || chunkLines < 0 || periodLines <= 0) return false;
    const int64_t line = LineBytes();
    for (int covered = 0; covered < totalLines; covered += periodLines) {
        const int n = std::min(chunkLines, totalLines - covered);
        ReadBytes(buffer, int64_t{n} * line);
        buffer += static_cast<size_t>(int64_t{n} * line);
        m_filePos += int64_t{std::max(periodLines - chunkLines, 0)} * line;
    }
    return true;
}

bool CLoadFromDefault::Seek(int64_t offset, int origin) {
    switch (origin) {
    case kSeekCurrent:
        m_filePos += offset;
        break;
    case kSeekEnd:
        m_filePos = m_file.FileSize() + offset;
        break;
    default:
        m_filePos = offset;
        break;
    }
    return true;
}

void CLoadFromDefault::Close() {
    m_file.Close();
    m_bFileOpen = false;
}

// ---- job stream ---------------------------------------------------------------

RipStreamState* CLoadFromDefault::GetStreamState() { return &m_stream; }

bool CLoadFromDefault::OpenStream(RipFileHeader* header, const std::string& name,
                                  int linesPerPass, int ignoreBlank) {
    m_nSideFileCount = 0;
    m_nIgnoreBlank = ignoreBlank;
    RipByteStream* source = m_stream.source;
    if (source == nullptr) return false;
    uint8_t bytes[RipFileHeader::kSize];
    int64_t got = 0;
    // The header may arrive in pieces. The abort is looked at only after a read, so a header that
    // is already complete is still used.
    while (got < RipFileHeader::kSize) {
        got += source->Read(bytes + got, RipFileHeader::kSize - got);
        if (got >= RipFileHeader::kSize) break;
        if (source->Aborted()) return false;
        std::this_thread::sleep_for(kStreamPoll);
    }
    const RipFileHeader h = RipFileHeader::FromBytes(bytes);
    // Handed out before the check, so the caller also gets the fields of a refused header.
    if (header != nullptr) *header = h;
    const RipHeaderCheck check = CheckRipHeader(h, RipFileHeader::kSize, name);
    if (!check.Ok()) {
        ReportError(DriverJobReason::OfHeader(check, h), check.message);
        return false;
    }
    TakeGeometry(h);
    m_stream.bytesLeft = h.DataBytes();
    m_bFileOpen = true;
    AllocateBuffers(linesPerPass);
    return true;
}

int CLoadFromDefault::LoadLinesFromStream(int count) {
    RipByteStream* source = m_stream.source;
    if (source == nullptr || !m_bFileOpen || count < 0 || count > m_nCapacityLines) return 0;
    const int64_t line = LineBytes();
    uint8_t* band = m_lineBuffers[static_cast<size_t>(m_currentBuffer)];
    // Only the raster's own bytes: what follows in the stream is not this job's.
    const int64_t want = std::min<int64_t>(int64_t{count} * line, std::max<int64_t>(m_stream.bytesLeft, 0));
    int64_t got = 0;
    while (got < want) {
        got += source->Read(band + got, want - got);
        if (got >= want || source->Aborted()) break;
        std::this_thread::sleep_for(kStreamPoll);
    }
    m_stream.bytesLeft -= got;
    // Only whole lines count: 10500 bytes at 4000 a line give 2, and the other 2500 bytes are
    // blanked below, though bytesLeft has dropped by all 10500.
    const int lines = static_cast<int>(got / line);
    // A partly arrived last line stays blank like the rest of the band.
    ClearTail(0, m_currentBuffer, static_cast<size_t>(got));
    std::memset(band + lines * line, 0, static_cast<size_t>(got - lines * line));
    SwitchBuffer();
    return lines;
}
