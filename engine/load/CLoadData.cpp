/*
 * Holds what the concrete loaders share: a pair of zeroed line buffers per file, the sliding
 * window of blank margins, and the hand-over of a band to HeadRowComposer. A load fills the buffer
 * that m_currentBuffer names, clears what an earlier load left behind the new lines, pushes one
 * pair of margins and switches buffers; composition then reads through CurrentBuffer. The row
 * geometry must be set before AllocateBuffers and InitMarginQueue, which work from it, and the
 * side file count before AllocateBuffers.
 */
#include "engine/load/CLoadData.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "config/CGlobalParam.h"
#include "config/TestLog.h"
#include "engine/transfer/LargePageBlock.h"

namespace {

// Zero bytes from the start of a row, counting at most `limit`.
int LeadZeros(const uint8_t* row, int length, int limit) {
    // With length 100 and limit 40, one block of 32 bytes is tested at once and bytes 32 to 39
    // singly, so the result is at most 40. The limit saves work where a longer run could not
    // change the caller's minimum.
    const int end = std::min(length, limit);
    int i = 0;
    for (; i + 32 <= end; i += 32) {
        uint64_t w[4];
        // The copy into words keeps the read valid at an unaligned address. A block with a nonzero
        // byte ends this loop, and the byte loop finds the exact place in it.
        std::memcpy(w, row + i, 32);
        if ((w[0] | w[1] | w[2] | w[3]) != 0) break;
    }
    while (i < end && row[i] == 0) ++i;
    return i;
}

// Zero bytes from the end of a row, counting at most `limit`.
int TrailZeros(const uint8_t* row, int length, int limit) {
    const int end = std::min(length, limit);
    int i = 0;
    for (; i + 32 <= end; i += 32) {
        uint64_t w[4];
        // Blocks are taken backwards from the end of the row: with length 100 the first covers
        // bytes 68 to 99, the next 36 to 67.
        std::memcpy(w, row + length - i - 32, 32);
        if ((w[0] | w[1] | w[2] | w[3]) != 0) break;
    }
    while (i < end && row[length - 1 - i] == 0) ++i;
    return i;
}

// The scan reads a few lines at both ends of each plane row, too short a
// run for the hardware prefetcher: ask for the ends of a row further on
// (at most kPrefetchBytes of each) while this one is scanned.
constexpr int kPrefetchRows = 4;
constexpr int kPrefetchBytes = 1024;

void PrefetchRowEnds(const uint8_t* row, int width, int left, int right) {
    const int lead = std::min(left, kPrefetchBytes);
    // One hint per 64 bytes, the usual cache line; a prefetch changes no data, so a wrong guess
    // costs only time.
    for (int i = 0; i < lead; i += 64) __builtin_prefetch(row + i);
    const int trail = std::min(right, kPrefetchBytes);
    for (int i = 0; i < trail; i += 64) __builtin_prefetch(row + width - 1 - i);
}

}  // namespace

// The strip settings are copied here and stay fixed for this loader, while EndMarginScan reads the
// head maker and the jump mode from the store at each band.
CLoadData::CLoadData(CGlobalParam* store)
    : m_channelOrder(kChannelPlaneOrder), m_pStore(store) {
    m_nStrip = store->Strip;
    m_nStripPos = store->StripPos;
}

CLoadData::~CLoadData() = default;

// The block comes from AllocateLargePageBlock and must go back through its counterpart; the
// default delete[] of unique_ptr would not match it.
void CLoadData::FreeBlock::operator()(uint8_t* block) const { FreeLargePageBlock(block); }

void CLoadData::AllocateBuffers(int linesPerPass) {
    m_nCapacityLines = std::max(linesPerPass, 0) + kSpareLines;
    m_lineBufferBytes = static_cast<size_t>(m_nCapacityLines) * static_cast<size_t>(LineBytes());
    m_clearBytes = m_lineBufferBytes;
    // Without side files there is still one pair, kept in m_storage[0]; m_sideBuffers is filled
    // only when side files exist.
    const int files = std::max(m_nSideFileCount, 1);
    for (int f = 0; f < files; ++f) {
        for (int b = 0; b < 2; ++b) {
            auto& storage = m_storage[static_cast<size_t>(f)][static_cast<size_t>(b)];
            storage.reset(AllocateLargePageBlock(m_lineBufferBytes, true));
            if (!storage) throw std::bad_alloc();
            m_filled[static_cast<size_t>(f)][static_cast<size_t>(b)] = 0;
            if (m_nSideFileCount > 0) m_sideBuffers[static_cast<size_t>(f)][static_cast<size_t>(b)] = storage.get();
        }
    }
    m_lineBuffers = {m_storage[0][0].get(), m_storage[0][1].get()};
    m_currentBuffer = 0;
}

// Relies on every byte past the recorded length being zero already, which holds from the zeroed
// allocation on. If the last load here filled 1000 bytes and this one 600, only bytes 600 to 999
// are cleared.
void CLoadData::ClearTail(int fileIndex, int buffer, size_t bytes) {
    size_t& filled = m_filled[static_cast<size_t>(fileIndex)][static_cast<size_t>(buffer)];
    uint8_t* data = m_storage[static_cast<size_t>(fileIndex)][static_cast<size_t>(buffer)].get();
    if (filled > bytes) std::memset(data + bytes, 0, filled - bytes);
    filled = bytes;
}

uint8_t* CLoadData::CurrentBuffer(int fileIndex) {
    if (m_nSideFileCount > 0) {
        // A side file index out of range gives null; without side files the index is ignored.
        if (fileIndex < 0 || fileIndex >= m_nSideFileCount) return nullptr;
        return m_sideBuffers[static_cast<size_t>(fileIndex)][static_cast<size_t>(m_currentBuffer)];
    }
    return m_lineBuffers[static_cast<size_t>(m_currentBuffer)];
}

void CLoadData::ReportError(DriverJobReason reason, const std::string& logText) {
    // The text has to be taken from the reason before the next line moves it away.
    m_strError = logText.empty() ? reason.QueueText() : logText;
    m_reason = std::move(reason);
    WriteTestLog("load.log", m_strError, true);
}

void CLoadData::ReportWarning(const std::string& text) {
    m_strWarning = text;
    WriteTestLog("load.log", text, true);
}

// ---- blank-margin window ------------------------------------------------------

void CLoadData::InitMarginQueue(int lead, int tail) {
    m_nWindowSize = m_nIgnoreBlank != 0 ? lead + tail : 0;
    m_nLeadCount = lead;
    m_marginWindow.clear();
    // Starting full of blank entries keeps the minimum from being lowered before real bands
    // arrive. A lead of 2 and a tail of 3 give five entries, the oldest in front.
    for (int i = 0; i < m_nWindowSize; ++i) m_marginWindow.push_back({m_nBytesPerRow, m_nBytesPerRow});
}

void CLoadData::ScanBlankMargins(const uint8_t* band, int64_t bytes) {
    BeginMarginScan();
    ScanMarginRows(band, bytes);
    EndMarginScan();
}

void CLoadData::BeginMarginScan() {
    // Both margins start at the full row width and can only shrink, so a band without any rows
    // ends up as wholly blank.
    m_scanLeft = m_nBytesPerRow;
    m_scanRight = m_nBytesPerRow;
}

void CLoadData::ScanMarginRows(const uint8_t* rows, int64_t bytes) {
    if (m_nIgnoreBlank == 0 || m_nBytesPerRow <= 0) return;
    const int width = m_nBytesPerRow;
    const int64_t planeRows = bytes / width;
    int left = m_scanLeft;
    int right = m_scanRight;
    const bool strip = m_nStrip != 0;
    // A strip position other than 0 or 1 allows no skipping at either end, so the rows need not be
    // read.
    if (strip && m_nStripPos != 0 && m_nStripPos != 1) {
        left = right = 0;
    } else {
        for (int64_t r = 0; r < planeRows && (left > 0 || right > 0); ++r) {
            const uint8_t* row = rows + r * width;
            // Keeps the row asked for inside the rows of this call.
            if (r + kPrefetchRows < planeRows)
                PrefetchRowEnds(row + kPrefetchRows * width, width, left, right);
            if (!strip) {
                const int lead = LeadZeros(row, width, left);
                left = std::min(left, lead);
                // For a row of 100 bytes with data in bytes 10 to 79, left falls to 10 and right
                // to 20. A wholly blank row cannot lower right, so its trailing scan is left out.
                if (lead < width) right = std::min(right, TrailZeros(row, width, right));
            } else if (m_nStripPos == 1) {
                // Scanned over the full width, not just up to left, because only a count equal to
                // the width tells a blank row from one with data. Any row with data gives up the
                // right margin.
                const int lead = LeadZeros(row, width, width);
                left = std::min(left, lead);
                if (lead < width) right = 0;
            } else {
                // The mirror case: the right margin is measured, and any row with data gives up
                // the left one.
                const int trail = TrailZeros(row, width, width);
                right = std::min(right, trail);
                if (trail < width) left = 0;
            }
        }
    }
    m_scanLeft = left;
    m_scanRight = right;
}

void CLoadData::EndMarginScan() {
    if (m_nIgnoreBlank == 0 || m_nBytesPerRow <= 0) return;
    const int width = m_nBytesPerRow;
    int left = m_scanLeft;
    int right = m_scanRight;
    if (m_pStore->HeadManufacturer == "Kyocera-KJ4A") {
        // Rounds down to an even number of bytes, 7 to 6; rounding up would skip a byte that holds
        // data.
        left = std::max(left & ~1, 0);
        right = std::max(right & ~1, 0);
    }
    if (m_pStore->BlankJumpMode == 1) {
        // In this mode only a wholly blank band keeps its margins; a partial one is pushed as 0.
        if (left != width) left = 0;
        if (right != width) right = 0;
    }
    PushMargins(left, right);
}

void CLoadData::PushMargins(int left, int right) {
    // The oldest entry leaves in front. With a window size of 0 the new entry is dropped at once
    // and the window stays empty.
    m_marginWindow.push_back({left, right});
    while (static_cast<int>(m_marginWindow.size()) > m_nWindowSize) m_marginWindow.pop_front();
}

void CLoadData::GetMinMargins(int* left, int* right) const {
    *left = m_nBytesPerRow;
    *right = m_nBytesPerRow;
    // The two ends are taken separately: entries {10, 20} and {30, 5} give 10 and 5. An empty
    // window leaves both at the full row width.
    for (const LineMargin& m : m_marginWindow) {
        *left = std::min(*left, m.left);
        *right = std::min(*right, m.right);
    }
}

// Tests the oldest m_nLeadCount entries. Looking at left is enough, since a band with any data
// never keeps a left margin of the full width.
bool CLoadData::IsLeadBlank() const {
    if (static_cast<int>(m_marginWindow.size()) < m_nLeadCount) return false;
    for (int i = 0; i < m_nLeadCount; ++i) {
        if (m_marginWindow[static_cast<size_t>(i)].left != m_nBytesPerRow) return false;
    }
    return true;
}

// The same test one entry later, on the entries that will lead the window after the next push; it
// therefore needs one entry more.
bool CLoadData::IsNextLeadBlank() const {
    if (static_cast<int>(m_marginWindow.size()) < m_nLeadCount + 1) return false;
    for (int i = 1; i <= m_nLeadCount; ++i) {
        if (m_marginWindow[static_cast<size_t>(i)].left != m_nBytesPerRow) return false;
    }
    return true;
}

// ---- rows -------------------------------------------------------------------

bool CLoadData::IsMirrored(int mirrorFlag) const {
    return HeadRowComposer(m_pStore).IsMirrored(mirrorFlag);
}

void CLoadData::CopyRow(const uint8_t* source, uint8_t* destination, int length,
                        int mirrorFlag) const {
    if (IsMirrored(mirrorFlag)) {
        HeadRowComposer::MirrorBytes(source, destination, length);
    } else {
        // A negative length is raised to 0, as it would turn into a huge size in the cast.
        std::memcpy(destination, source, static_cast<size_t>(std::max(length, 0)));
    }
}

// Bits already set in the destination stay set, so several rows can be laid over one another.
void CLoadData::OrRow(uint8_t* destination, const uint8_t* source, int length) {
    for (int i = 0; i < length; ++i) destination[i] |= source[i];
}

// ---- composition ----------------------------------------------------------------

ComposeSource CLoadData::SourceFor(int fileIndex) {
    // The source only points at the band and the channel order of this loader, so it has to be
    // used up before the buffers switch again.
    ComposeSource source;
    source.band = CurrentBuffer(fileIndex);
    source.planes = m_nPlanes;
    source.bytesPerRow = m_nBytesPerRow;
    source.usedWidth = m_nUsedWidth;
    source.bitsPerDot = m_nBitsPerDot;
    source.capacityLines = m_nCapacityLines;
    source.channelOrder = m_channelOrder.data();
    source.cutOn = m_nCutOn;
    source.cutStartByte = m_nCutStartByte;
    source.cutEndByte = m_nCutEndByte;
    source.sideBySide = m_nSideFileCount > 0;
    return source;
}

int CLoadData::ComposeHeadRows(uint8_t** rows, int firstRow, int lineCount, int xOffset,
                               int channel, int copyCount, const int* copyOffsets, int fillRows,
                               int mirrorFlag, int fileIndex, bool forceWhite) {
    ComposeSource source = SourceFor(fileIndex);
    CopyLayout layout{CopyLayout::Offsets, copyCount, copyOffsets, 0};
    HeadRowComposer(m_pStore).Compose(source, {rows, firstRow, lineCount, xOffset, fillRows},
                                      channel, layout, mirrorFlag, forceWhite);
    return 0;
}

int CLoadData::ComposeHeadRowsAlt(uint8_t** rows, int firstRow, int lineCount, int xOffset,
                                  int channel, int copyCount, int copyGap, int fillRows,
                                  int mirrorFlag, int fileIndex, bool forceWhite) {
    ComposeSource source = SourceFor(fileIndex);
    CopyLayout layout{CopyLayout::Gap, copyCount, nullptr, copyGap};
    HeadRowComposer(m_pStore).Compose(source, {rows, firstRow, lineCount, xOffset, fillRows},
                                      channel, layout, mirrorFlag, forceWhite);
    return 0;
}

int CLoadData::ComposeHeadRowsSimple(uint8_t** rows, int firstRow, int lineCount, int xOffset,
                                     int channel, int fillRows, int mirrorFlag, int fileIndex,
                                     bool forceWhite) {
    ComposeSource source = SourceFor(fileIndex);
    HeadRowComposer(m_pStore).Compose(source, {rows, firstRow, lineCount, xOffset, fillRows},
                                      channel, CopyLayout{}, mirrorFlag, forceWhite);
    return 0;
}
