#pragma once

// The source of raster lines of one print job. The job owns one loader; its
// pass loop loads the lines of every pass (LoadPassLines) or steps over lines
// not printed (SkipLines), and the band preparation of each channel places
// the loaded lines into the head row buffers (ComposeHeadRows*) and reads
// the blank-margin window to skip blank bytes at both ends of a pass.
//
// A line is one raster line with all its planes (planes x bytesPerRow bytes,
// plane 0 first), as the RIP file stores it. Loads fill two line buffers in
// turn: after a load the buffer just filled holds the band, every byte after
// its lines is zero, and m_currentBuffer names the other buffer. Composition
// reads m_lineBuffers[m_currentBuffer]: the band of the load before the most
// recent one, so a caller that loads and then composes works one band behind.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/DriverJobReason.h"
#include "engine/load/HeadRowComposer.h"
#include "engine/load/LineMargin.h"
#include "engine/load/RipFileHeader.h"

class CGlobalParam;
struct RipStreamState;

class CLoadData {
public:
    // Lines beyond the lines of a pass that each line buffer holds.
    static constexpr int kSpareLines = 25;
    static constexpr int kMaxSideFiles = 8;

    explicit CLoadData(CGlobalParam* store);
    virtual ~CLoadData();
    CLoadData(const CLoadData&) = delete;
    CLoadData& operator=(const CLoadData&) = delete;

    enum SeekOrigin { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };

    // ---- virtual operations (bodies in the concrete loaders) ---------------
    virtual int LoadLinesScaled(int count, int ignored, int divisor) = 0;
    virtual int AdjustLineCount(int count) { return count; }
    virtual int LoadLines(int count) = 0;
    virtual bool ReadBytes(void* buffer, int64_t n) = 0;
    virtual int LoadLinesFromStream(int count) = 0;
    virtual bool ReadInterleaved(uint8_t* buffer, int totalLines, int chunkLines,
                                 int periodLines) = 0;
    virtual bool ReadLines(uint8_t* buffer, int count) = 0;
    virtual int LoadPassLines(int count, int rearSide) = 0;
    virtual int SkipLines(int count) = 0;

    // Place the band into one head channel's rows (see HeadRowComposer):
    // copies with per-copy offsets, copies with one gap, one copy. Always 0.
    virtual int ComposeHeadRows(uint8_t** rows, int firstRow, int lineCount, int xOffset,
                                int channel, int copyCount, const int* copyOffsets, int fillRows,
                                int mirrorFlag, int fileIndex, bool forceWhite);
    virtual int ComposeHeadRowsAlt(uint8_t** rows, int firstRow, int lineCount, int xOffset,
                                   int channel, int copyCount, int copyGap, int fillRows,
                                   int mirrorFlag, int fileIndex, bool forceWhite);
    virtual int ComposeHeadRowsSimple(uint8_t** rows, int firstRow, int lineCount, int xOffset,
                                      int channel, int fillRows, int mirrorFlag, int fileIndex,
                                      bool forceWhite);

    virtual bool Seek(int64_t offset, int origin) = 0;
    virtual void Close() = 0;
    virtual RipStreamState* GetStreamState() { return nullptr; }

    // ---- blank-margin window ------------------------------------------------
    // Sizes the window (lead + tail entries, none when IgnoreBlank is 0) and
    // fills it with fully blank entries.
    void InitMarginQueue(int lead, int tail);
    void ScanBlankMargins(const uint8_t* band, int64_t bytes);
    // The same scan in pieces, each while its bytes are fresh in the cache:
    // whole plane rows per call, the margins pushed at the end.
    void BeginMarginScan();
    void ScanMarginRows(const uint8_t* rows, int64_t bytes);
    void EndMarginScan();
    void PushMargins(int left, int right);
    void GetMinMargins(int* left, int* right) const;
    bool IsLeadBlank() const;
    bool IsNextLeadBlank() const;

    // ---- rows -------------------------------------------------------------
    bool IsMirrored(int mirrorFlag) const;
    void CopyRow(const uint8_t* source, uint8_t* destination, int length, int mirrorFlag) const;
    static void OrRow(uint8_t* destination, const uint8_t* source, int length);

    // ---- what the job and the band preparation read --------------------------
    uint8_t* CurrentBuffer(int fileIndex = 0);
    int Planes() const { return m_nPlanes; }
    int Rows() const { return m_nRows; }
    int BytesPerRow() const { return m_nBytesPerRow; }
    int UsedWidth() const { return m_nUsedWidth; }
    int BitsPerDot() const { return m_nBitsPerDot; }
    int CurrentLine() const { return m_nCurrentLine; }
    int CapacityLines() const { return m_nCapacityLines; }
    int64_t LineBytes() const { return int64_t{m_nPlanes} * m_nBytesPerRow; }
    int RotationNow() const { return m_nRotationNow; }
    // Why the loader did not open (names the file and the field), and what it
    // found wrong but could print around (a short file). Empty when none.
    const std::string& Error() const { return m_strError; }
    const std::string& Warning() const { return m_strWarning; }
    // Why the loader did not open, in words each language can tell; empty
    // when it opened (or its job was cancelled first).
    const DriverJobReason& Reason() const { return m_reason; }

protected:
    // Sizes and zeroes the two line buffers (and each side file's pair).
    void AllocateBuffers(int linesPerPass);
    // Zeroes the bytes of the buffer that the last load there left beyond
    // `bytes`, and records `bytes` as its filled length.
    void ClearTail(int fileIndex, int buffer, size_t bytes);
    void SwitchBuffer() { m_currentBuffer = (m_currentBuffer + 1) % 2; }
    // Keep the reason the loader refused its job, or what it prints around,
    // and write it to the load log: the reason's English, or `logText` where
    // the log has more to say (the system's own error text).
    void ReportError(DriverJobReason reason, const std::string& logText = {});
    void ReportWarning(const std::string& text);
    ComposeSource SourceFor(int fileIndex);

public:
    // ---- members ------------------------------------------------------------
    size_t m_lineBufferBytes = 0;
    std::array<uint8_t*, 2> m_lineBuffers{};
    int m_currentBuffer = 0;
    int m_nCapacityLines = 0;
    size_t m_clearBytes = 0;
    int m_nIgnoreBlank = 0;
    int64_t m_nStartOffset = 0;
    std::deque<LineMargin> m_marginWindow;
    int m_nWindowSize = 0;
    int m_nLeadCount = 0;
    std::array<int32_t, 8> m_channelOrder{};
    int m_nSideFileCount = 0;
    std::array<std::array<uint8_t*, 2>, kMaxSideFiles> m_sideBuffers{};
    bool m_bFileOpen = false;
    bool m_bSideFilesOpen = false;
    int m_nPlanes = 0;
    int m_nRows = 0;
    int m_nBytesPerRow = 0;
    int m_nUsedWidth = 0;
    int m_nFileDpiX = 0;
    int m_nFileDpiY = 0;
    int m_nCurrentLine = 0;
    int m_nBitsPerDot = 1;
    CGlobalParam* m_pStore = nullptr;
    int m_nRotationTarget = 0;
    int m_nRotationNow = 0;
    int m_nRotationStep = 30;
    int m_nStrip = 0;
    int m_nStripPos = 0;

    // Cut region of the task (set by the file loader).
    int m_nCutOn = 0;
    int m_nCutStartByte = 0;
    int m_nCutEndByte = 0;
    int m_nCutStartRow = 0;
    int m_nCutEndRow = 0;

private:
    // Storage of every line buffer: [file][buffer], zeroed when allocated
    // (large ones on large pages where the system has them), and
    // the bytes each load left filled (so a load zeroes only what the one
    // before left behind).
    struct FreeBlock {
        void operator()(uint8_t* block) const;
    };
    using Block = std::unique_ptr<uint8_t[], FreeBlock>;
    std::array<std::array<Block, 2>, kMaxSideFiles> m_storage;
    std::array<std::array<size_t, 2>, kMaxSideFiles> m_filled{};
    std::string m_strError;
    DriverJobReason m_reason;
    std::string m_strWarning;
    int m_scanLeft = 0;
    int m_scanRight = 0;
};
