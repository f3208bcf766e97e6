/*
 * Takes a print job from a ring buffer that is filled while the job is being read, and lays its
 * rows out for printing. OpenStream must succeed first: it takes the header off the ring, checks
 * it and sizes the line buffers. Each LoadLinesFromStream call then fills one band and switches
 * buffers, and the compose methods copy a colour plane or a white fill from the loaded band into
 * the caller's rows. m_nRemaining, the job bytes not yet taken from the ring, ties the loading
 * steps together, and the cancel flag ends the waits.
 */
#include "jobs/CRipLoadFromDefault.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <new>
#include <thread>
#include <vector>

#include "config/CGlobalParam.h"
#include "platform/Random.h"

namespace {

constexpr auto kStreamPoll = std::chrono::milliseconds(10);

// The fill bytes of each white ink thickness, in the order of the thickness
// (1 to 7); 8 and every other value fill solid.
struct WhiteDensity {
    int thickness;
    std::array<uint8_t, 8> bytes;
    // Entries from count on are zero, so a count larger than the bytes listed would make
    // WhiteFillByte pick blank bytes.
    int count;
};
constexpr WhiteDensity kWhiteDensities[] = {
    {1, {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, 8},
    {2, {0x88, 0x44, 0x22, 0x11}, 4},
    {3, {0x98, 0x91, 0x49, 0x54}, 4},
    {4, {0xAA, 0x55, 0xCC, 0x99}, 4},
    {5, {0xAB, 0xD6, 0x6B, 0x73}, 4},
    {6, {0xDD, 0xB7, 0x6F, 0x7B}, 4},
    {7, {0xBF, 0xEF, 0xFB, 0xF7}, 4},
};

// Swaps the nibbles, then the bit pairs, then single bits: 0x01 becomes 0x10, 0x40 and at last
// 0x80.
uint8_t ReverseBits(uint8_t b) {
    b = static_cast<uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace

// Reverses the byte order and the bits within each byte, so {0x01, 0x02} becomes {0x40, 0x80}. The
// two ranges must not overlap, since a late step would read bytes already overwritten.
void MirrorRowBits(const uint8_t* source, uint8_t* destination, int length) {
    for (int k = 0; k < length; ++k) destination[k] = ReverseBits(source[length - 1 - k]);
}

CRipLoadFromDefault::CRipLoadFromDefault(CGlobalParam* store, const std::atomic<int>* abortFlag)
    : CLoadData(store), m_pAbort(abortFlag), m_ring(kRingCapacity, abortFlag) {
    // m_stream points into this same object, so the pointer is good only as long as the loader
    // lives.
    m_stream.source = &m_ring;
    m_bFileOpen = false;
}

CRipLoadFromDefault::~CRipLoadFromDefault() = default;

// Only the flag falls: LoadLinesFromStream then gives 0, while Compose, which looks at the buffers
// and not at the flag, can still use the rows already loaded.
void CRipLoadFromDefault::Close() { m_bFileOpen = false; }

uint8_t CRipLoadFromDefault::WhiteFillByte(int thickness) {
    for (const auto& d : kWhiteDensities)
        if (d.thickness == thickness) return d.bytes[static_cast<size_t>(platform::Rand() % d.count)];
    return 0xFF;
}

// Waits for the header by polling the ring. A cancel gives false without reporting an error; the
// other failures report their reason first.
bool CRipLoadFromDefault::OpenStream(RipFileHeader* header, const std::string& path, int rows,
                                     int ignoreBlank, int /*unused*/) {
    m_path = path;
    // Exactly the 48 header bytes, however the blocks cut them.
    uint8_t bytes[RipFileHeader::kSize];
    int got = 0;
    while (got < RipFileHeader::kSize) {
        if (Aborted()) return false;
        if (Drained()) {
            ReportError(DriverJobReason(DriverJobWhy::DataEndedBeforeHeader));
            return false;
        }
        std::this_thread::sleep_for(kStreamPoll);
        // Asks only for what the header still lacks (after 20 bytes, 28 more), so the picture data
        // stays in the ring for LoadLinesFromStream.
        got += m_ring.Read(bytes + got, RipFileHeader::kSize - got);
    }
    const RipFileHeader h = RipFileHeader::FromBytes(bytes);
    // Handed out before the check, so the caller sees the values of a refused header too.
    if (header) *header = h;
    const RipHeaderCheck check = CheckRipHeader(h, RipFileHeader::kSize, "driver job");
    if (!check.Ok()) {
        ReportError(DriverJobReason::OfHeader(check, h));
        return false;
    }
    // A negative row count is taken as 0, and the 64-bit capacity keeps the product below from
    // overflowing an int.
    const int64_t capacity = int64_t{std::max(rows, 0)} + kSpareLines;
    if (capacity * h.LineBytes() > kMaxBufferBytes) {
        ReportError(DriverJobReason(DriverJobWhy::RowsTooLong, {DriverJobReason::Value(h.LineBytes())}));
        return false;
    }
    m_nPlanes = h.planes;
    m_nRows = h.rows;
    m_nBytesPerRow = h.bytesPerRow;
    m_nUsedWidth = h.usedWidth;
    m_nFileDpiX = h.xDpi;
    m_nFileDpiY = h.yDpi;
    m_nBitsPerDot = h.BitsPerDot();
    m_nRemaining = h.DataBytes();
    m_stream.bytesLeft = m_nRemaining;
    try {
        AllocateBuffers(rows);
    } catch (const std::bad_alloc&) {
        ReportError(DriverJobReason(DriverJobWhy::NoLineMemory));
        return false;
    }
    m_nIgnoreBlank = ignoreBlank;
    m_channelOrder = kChannelPlaneOrder;
    // Set last, because LoadLinesFromStream relies on the buffers and the remaining count once
    // this is true.
    m_bFileOpen = true;
    return true;
}

// Returns the number of whole rows loaded, which is less than asked when the data ends or the job
// is cancelled. It blocks until the band is full or one of these happens.
int CRipLoadFromDefault::LoadLinesFromStream(int count) {
    if (!m_bFileOpen || m_lineBuffers[0] == nullptr) return 0;
    count = std::clamp(count, 0, m_nCapacityLines);
    const int64_t line = LineBytes();
    uint8_t* band = m_lineBuffers[static_cast<size_t>(m_currentBuffer)];
    const int64_t want = int64_t{count} * line;
    int64_t got = 0;
    if (m_nRemaining > 0) {
        while (want > got && !Aborted()) {
            // Never more than the job's own bytes.
            const int64_t ask = std::min(want - got, m_nRemaining);
            const int64_t k = m_ring.Read(band + got, static_cast<int>(ask));
            m_nRemaining -= k;
            got += k;
            // Tested before the pause, so a full band or a finished job returns without another
            // sleep.
            if (got >= want || m_nRemaining <= 0) break;
            if (Drained()) break;
            std::this_thread::sleep_for(kStreamPoll);
        }
        // The division drops a part row: with 100-byte lines and 750 bytes received, count becomes
        // 7 and the last 50 bytes are blanked below.
        if (got < want) count = static_cast<int>(got / line);
    } else {
        count = 0;
    }
    m_stream.bytesLeft = m_nRemaining;
    // Rows that did not come (and a part row) are blank.
    const int64_t whole = int64_t{count} * line;
    ClearTail(0, m_currentBuffer, static_cast<size_t>(whole));
    std::memset(band + whole, 0, static_cast<size_t>(std::max<int64_t>(got - whole, 0)));
    // Skipping blanks reads the margins of every band, as from a file.
    ScanBlankMargins(band, whole);
    SwitchBuffer();
    return count;
}

// Counts whole rows taken out of the ring, not those still waiting in it. With 400-byte lines and
// 1000 bytes taken, it gives 2.
int CRipLoadFromDefault::RowsArrived() const {
    const int64_t line = LineBytes();
    if (m_nRows <= 0 || line <= 0) return 0;
    const int64_t total = int64_t{m_nRows} * line;
    return static_cast<int>((total - m_nRemaining) / line);
}

// White channels are the last ones: with ColorNo 6 and WhiteColorNo 2, channels 4 and up are
// white.
bool CRipLoadFromDefault::IsWhiteChannel(int channel) const {
    const CGlobalParam& p = *m_pStore;
    return p.IfPrintWhite == 1 && channel >= p.ColorNo - p.WhiteColorNo;
}

// The white row setting inverts the request: with it on, mirror 1 copies straight and any other
// value mirrors.
bool CRipLoadFromDefault::MirrorsColour(int mirror) const {
    const CGlobalParam& p = *m_pStore;
    const bool whiteRowFlag =
        p.PrintHeadRowWCVMode == 1 && p.IfPrintWhite == 1 && p.WhiteHeadPrintStyle == 1;
    return (mirror == 1) != whiteRowFlag;
}

// A line holds its planes one after another, so the source starts at the plane's offset and steps
// by whole lines. With width 100 and gap 20, copies land at 0, 120 and 240; the gap bytes are not
// written.
void CRipLoadFromDefault::CopyPlane(uint8_t** rows, int firstRow, int count, int byteOffset,
                                    int plane, int repeats, int gap, bool mirrored) {
    const uint8_t* source = CurrentBuffer() + int64_t{plane} * m_nBytesPerRow;
    const int width = m_nBytesPerRow;
    for (int k = 0; k < count; ++k, source += LineBytes()) {
        uint8_t* row = rows[firstRow + k];
        for (int j = 0; j < repeats; ++j) {
            uint8_t* at = row + byteOffset + j * (gap + width);
            if (mirrored)
                MirrorRowBits(source, at, width);
            else
                std::memcpy(at, source, static_cast<size_t>(width));
        }
    }
}

void CRipLoadFromDefault::FillWhite(uint8_t** rows, int firstRow, int count, int byteOffset,
                                    int repeats, int gap, int whiteRows) {
    const int width = m_nBytesPerRow;
    const int span = repeats * width + (repeats - 1) * gap;
    // With count 10 and whiteRows 4, rows 0 to 3 are filled and 4 to 9 cleared; whiteRows 0 clears
    // them all.
    const int filled = std::clamp(whiteRows, 0, count);
    for (int k = 0; k < count; ++k) {
        uint8_t* row = rows[firstRow + k] + byteOffset;
        if (k >= filled) {
            std::memset(row, 0, static_cast<size_t>(span));
            continue;
        }
        if (repeats == 1) {
            std::memset(row, WhiteFillByte(m_pStore->WhiteInkThickness), static_cast<size_t>(span));
            continue;
        }
        // Clears the gaps between the copies as well, before each copy gets its own fill byte.
        std::memset(row, 0, static_cast<size_t>(span));
        for (int j = 0; j < repeats; ++j)
            std::memset(row + j * (gap + width), WhiteFillByte(m_pStore->WhiteInkThickness),
                        static_cast<size_t>(width));
    }
}

int CRipLoadFromDefault::Compose(uint8_t** rows, int firstRow, int count, int byteOffset,
                                 int channel, int repeats, int gap, int whiteRows, int mirror) {
    if (rows == nullptr || m_lineBuffers[0] == nullptr) return 0;
    if (channel < 0 || channel > m_nPlanes + 4 || count < 0 || count > m_nCapacityLines) return 0;
    // At 0 repeats the span in FillWhite could turn negative and become a huge size in memset.
    repeats = std::max(repeats, 1);
    platform::SRand(static_cast<unsigned>(std::time(nullptr)));
    const CGlobalParam& p = *m_pStore;
    if (!IsWhiteChannel(channel)) {
        // A channel beyond the order table gets -1 and so takes the blank path below.
        const int plane = channel < static_cast<int>(m_channelOrder.size())
                              ? m_channelOrder[static_cast<size_t>(channel)]
                              : -1;
        // A channel without a plane in this job prints nothing.
        if (plane < 0 || plane >= m_nPlanes) {
            FillWhite(rows, firstRow, count, byteOffset, repeats, gap, 0);
            return 0;
        }
        CopyPlane(rows, firstRow, count, byteOffset, plane, repeats, gap, MirrorsColour(mirror));
        return 0;
    }
    if (p.WhiteHeadDataSource == 0) {
        FillWhite(rows, firstRow, count, byteOffset, repeats, gap, whiteRows);
        return 0;
    }
    // White from the file: its white plane, in files of 5 or 7 planes only.
    const int plane = p.ColorNo - p.WhiteColorNo;
    // All white channels share this one plane, found without m_channelOrder: ColorNo 6 less
    // WhiteColorNo 2 gives plane 4.
    if ((m_nPlanes == 5 || m_nPlanes == 7) && plane >= 0 && plane < m_nPlanes)
        CopyPlane(rows, firstRow, count, byteOffset, plane, repeats, gap, MirrorsColour(mirror));
    return 0;
}

// One copy per row without a gap; the last two parameters are ignored.
int CRipLoadFromDefault::ComposeHeadRowsSimple(uint8_t** rows, int firstRow, int count,
                                               int byteOffset, int channel, int whiteRows,
                                               int mirror, int, bool) {
    return Compose(rows, firstRow, count, byteOffset, channel, 1, 0, whiteRows, mirror);
}

int CRipLoadFromDefault::ComposeHeadRowsAlt(uint8_t** rows, int firstRow, int count,
                                            int byteOffset, int channel, int repeats, int gap,
                                            int whiteRows, int mirror, int, bool) {
    return Compose(rows, firstRow, count, byteOffset, channel, repeats, gap, whiteRows, mirror);
}
