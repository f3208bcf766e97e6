#pragma once

// One colour channel of a print job on its way to the board's nozzle data.
// The object owns the raster rows of one band for its channel (the rows all
// nozzles of the channel's heads cover in one pass), knows where every head
// of the channel sits in that band (one HeadRowRecord per head group), and
// is the drawing surface of the test patterns.
//
// Every row buffer has this layout, in bytes, with the margin
// M = m_nSpreadBytes + m_nLeftCaliBytes + m_nRightCaliBytes:
//   M margin | left strip (random part, gap) | image (m_nLineBytes, from
//   m_nImageStart) | right strip (gap, random part) | M margin
// The print window is m_nWindowBits wide and begins at m_nWindowFirstBit;
// each head reads it shifted by its own position and errors.
//
// Bits of a row count from the most significant bit of its first byte.
// All geometry is computed once, in Init; the per-pass code only indexes.
// Readers use the fields directly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/transfer/DrawExtent.h"
#include "engine/transfer/HeadRowRecord.h"
#include "engine/transfer/PlacedGlyph.h"
#include "engine/transfer/RowSet.h"

class CGlobalParam;
class CLoadData;
class CPrint;
class StagingPlane;
struct TaskItem;

// The job's feather mask sets as ApplyFeatherMask reads them: rows of mask
// bytes indexed by the nozzle position within a window. A null set is not
// applied.
struct FeatherMaskSets {
    int rowBytes = 0;  // mask row length n
    const unsigned char* const* set1 = nullptr;
    const unsigned char* const* set2 = nullptr;
    // Per-window sets: window 0 takes the first pair, later windows the
    // other; used in place of sets 1 and 2 when present.
    const unsigned char* const* firstWindowSet1 = nullptr;
    const unsigned char* const* firstWindowSet2 = nullptr;
    const unsigned char* const* laterWindowSet1 = nullptr;
    const unsigned char* const* laterWindowSet2 = nullptr;
    // The four-white layout's white sets (windows C and D).
    const unsigned char* const* whiteSet1 = nullptr;
    const unsigned char* const* whiteSet2 = nullptr;
};

class CDataTransfer {
public:
    CDataTransfer() = default;
    virtual ~CDataTransfer() = default;
    CDataTransfer(const CDataTransfer&) = delete;
    CDataTransfer& operator=(const CDataTransfer&) = delete;

    // Binds the object to its job and computes the band geometry and the head
    // records. Called once; the layout must have passed CheckHeadLayout.
    // loader is null for test patterns; arcExtraMm is the cylinder start
    // remainder (0 outside cylinder mode).
    void Init(CPrint* job, TaskItem* task, CLoadData* loader, int channel, bool jobFlag,
              double arcExtraMm);

    int GetLastRow() const { return m_nLastRow; }
    int GetNozzleRows() const { return m_nNozzleRows; }
    int GetWindowBits() const { return m_nWindowBits; }
    // The column window for a line width (bytes) in place of m_nLineBytes; the
    // width is kept within the rows' image. Sets every head's windows.
    void ComputeBandGeometryForWidth(int lineBytes);

    // ---- conversion into nozzle words -------------------------------------
    // One call per channel with the pass index places the channel's rows;
    // one more on object 0 with pass -1 converts the whole band. reserved is
    // the job's removed-nozzle count, which the conversions do not use.
    virtual bool ConvertWords16(uint16_t* band, int pass, StagingPlane* stage, int reserved) = 0;
    virtual bool ConvertWords32(uint32_t* band, int pass, StagingPlane* stage, int reserved) = 0;
    virtual bool ConvertWords24(unsigned char* band, int pass, StagingPlane* stage,
                                int reserved) = 0;
    virtual bool ConvertWords48(unsigned char* band, int pass, StagingPlane* stage,
                                int reserved) = 0;
    virtual bool ConvertWords64(uint64_t* band, int pass, StagingPlane* stage, int reserved) = 0;
    virtual bool ConvertWords32Pair(uint32_t* band1, uint32_t* band2, int pass,
                                    StagingPlane* stage1, StagingPlane* stage2, int reserved) = 0;

    // The task prints interpolated: every pass prints the columns of one
    // parity, with twice the passes.
    bool InterleaveMode() const;

    // ---- the staging plane ----------------------------------------------------
    // Row of the plane for nozzle j (by the head model's slot table) and data
    // bit `bit` of W-bit words; -1 when the slot lies outside the plane.
    int GetStagingRowIndex(int j, const StagingPlane& stage, int W, int bit) const;
    unsigned char* GetStagingRow(int j, StagingPlane& stage, int W, int bit) const;
    // The source start bit of nozzle j of head h after the model's stagger.
    int AdjustSourceColumn(int t, int h, int j) const;

    // ---- band preparation per pass ------------------------------------------
    // Moves the band on by feedRows, has the loader write the entering rows,
    // refreshes the strip and the inked column ranges. loadedLines: lines of
    // the load before the last one; removedNozzles: the job's count (0 for
    // driver jobs). The result of the last loader call.
    int PrepareBand(int feedRows, int loadedLines, int removedNozzles);
    // The strip of one row set (null: the main set); with group not 0 only
    // the strip width per channel, which is also the result.
    int RandomStripFill(int rows, int fill, int group, unsigned char** rowSet);

    // ---- drawing surface of the test patterns ------------------------------
    // Columns x are dots from the image start (2 bits per pixel: the pair at
    // x and x + 1); nozzle n of group g is the band row of that head's nozzle.
    // Every operation is clipped to the band's rows, the head's nozzles and
    // the row buffer, and never writes into the strips; labels may reach the
    // margins, which ClearRows clears with the image.
    void DrawVerticalLine(int g, int x, int nFirst, int nLast);
    void DrawVerticalLineRaw(int x, int rFirst, int rLast);
    void DrawVerticalLineLevel(int g, int x, int nFirst, int nLast, int level);
    void DrawHorizontalLine(int g, int n, int xFirst, int xLast);
    void DrawHorizontalLineRaw(int r, int xFirst, int xLast);
    void DrawDashedLine(int g, int n, int xFirst, int xLast, int period, int phase);
    // Blocks (glyphs) are rows of bytes stored top to bottom and stand
    // upright on the media: a block of `rows` rows placed at nozzle nFirst
    // covers nozzles nFirst .. nFirst + rows - 1 of the head, and its first
    // row takes the one of them nearest the media's top (a band's rows run
    // down the media, as a RIP job's rows do, while a head's nozzles run up
    // it). CopyBlockToAllHeads likewise puts its first row at the top.
    // Replaces whole bytes (a glyph knocked out of a solid block).
    void CopyBlockToRows(int g, int x, int nFirst, const unsigned char* block, int bytesPerRow,
                         int rows);
    // Adds the block's dots to the bytes (glyphs whose boxes overlap keep
    // each other's ink).
    void MergeBlockToRows(int g, int x, int nFirst, const unsigned char* block, int bytesPerRow,
                          int rows);
    // A label: where every dot under its box from column x on is inked (a
    // label in a solid block) its bytes replace the rows' whole bytes, so
    // that it shows knocked out; anywhere else its dots are added, so that
    // the ticks, bars, lines and dashes its box reaches keep every dot.
    void LabelBlockToRows(int g, int x, int nFirst, const unsigned char* block, int bytesPerRow,
                          int rows);
    // Block row i into band rows rFirst + i x GroupNo .. + GroupNo - 1 (one
    // row of every head), the first row on top.
    void CopyBlockToAllHeads(int x, int rFirst, const unsigned char* block, int bytesPerRow,
                             int count);
    void ClearRows();
    // What the drawing calls asked for since the last reset, clipped or not.
    const DrawExtent& GetDrawExtent() const { return m_drawExtent; }
    void ResetDrawExtent() { m_drawExtent = DrawExtent{}; }
    // Every block placed from now on is also noted in the log (null: none).
    void SetGlyphLog(std::vector<PlacedGlyph>* log) { m_pGlyphLog = log; }
    // Columns the pattern's x is moved right by (a multiple of 8): a pattern
    // whose marks start left of its image prints them inside the job.
    void SetDrawShift(int bits) { m_nDrawShiftBits = bits; }
    int DrawShift() const { return m_nDrawShiftBits; }
    // Media rows this channel's heads print ahead of the heads that print
    // latest (the white heads' lead): a nozzle or band row a pattern names
    // is drawn that many rows further up the media, so that it lands where
    // the same nozzle or row of the latest heads lands.
    void SetLeadRows(int rows) { m_nLeadRows = rows; }
    int LeadRows() const { return m_nLeadRows; }
    // The band row nozzle n of head group g is drawn on, the lead counted
    // (-1: off the head or the band).
    int DrawRowOfNozzle(int g, int n) const;
    // The rows of the lead that no whole nozzle of head group g takes up
    // (0 for a lead of whole nozzles): where the head's nozzles lie more
    // than a row apart (head groups taking turns on the rows), its marks
    // land that many rows off those of the heads that print latest.
    int LeadOffRows(int g) const;
    void SetFillRowRange(int first, int last) {
        m_nFillFirstRow = first;
        m_nFillLastRow = last;
    }
    void FindInkedRows(int* first, int* last);
    void PrepareTestBand();
    void RandomStripFillTest(int rows, int fill, int group);

    // ---- pass travel, start column and feed --------------------------------
    int GetBandTravelPulses();
    int GetPassTravelPulses();
    int GetPassStartColumn(int ignored);
    int GetPrintColumns() const { return m_nPrintColumns; }
    // Feed pulses of a step of rows; -1 the default step without carry.
    int GetPassFeed(int rows);
    int GetPassFeedRoller(int rows);
    int GetArcMovePulses(double mm);
    void SetArcShift(double mm) { m_dArcShift = mm; }
    void SetWhiteChannel(int blank) { m_bBlankChannel = blank; }

    // ---- feather masking of band rows (older transfer form) ------------------
    // Saves and masks the overlap rows of the pass; writes them back after
    // the conversion. mode: the job's feather mode; count: rows per zone.
    int CopyAndMaskPassRows(int mode, int count);
    int CopyPassRows(int mode, int count);
    // The image bytes of virtual row k + z (GetOverlapRow: k + z + overlap
    // rows) of the channel's nozzle column; null outside the band.
    unsigned char* GetVirtualRow(int k, int z);
    unsigned char* GetOverlapRow(int k, int z);

    // ---- nozzle positions, white-print zones and feather windows -----------
    // The band row of nozzle j of group g's head h, or -1 when it lies outside
    // the band; *V gets the nozzle index after the head model's order (the
    // white-row flip is not in it: the zone tests mirror it themselves).
    int GetNozzleSourceRow(int g, int j, int h, int* V) const;
    // p: the nozzle's position along the channel's nozzle column; p0: the same
    // without the ink order.
    int NozzlePosition(int V, int g) const;
    int NozzlePositionWithoutOrder(int V, int g) const;
    bool IsNozzleInHalfZone(int V, int g, int want) const;
    bool IsNozzleInStyle4Zone(int V, int g, int white, int always) const;
    bool IsNozzleInStyle5Zone(int V, int g, int white, int always) const;
    bool IsNozzleInStyle6Zone(int V, int g, int kind, int always) const;
    bool IsNozzleInStyle7Zone(int V, int g, int kind, int always) const;
    bool IsOilChannel(int channel) const;
    bool IsWhiteChannel() const;
    // Rows the channel's heads print further on the media than their band
    // rows put them where the band carries no shift for them (a job without
    // a loader, as a test print's): the white heads sit that far from the
    // colours on the carriage (WhiteHeadVerPos; the colours' when it is
    // negative), whatever the job; a file print's band shifts its rows by
    // as much.
    int HeadLagRows() const;
    // The row buffer to read for band row `row`; null outside the band.
    unsigned char* SelectZoneRow(int row, int V, int g, int white, int h);
    void ComputeMaskWindows(int w);
    // ANDs the feather masks into one row copy (from m_nImageStart, n bytes).
    void ApplyFeatherMask(int g, int V, unsigned char* row, int h, const FeatherMaskSets& sets);

    // ---- fields -----------------------------------------------------------
    int m_nLineBytes = 0;
    int m_nLeftStripBytes = 0;
    int m_nRightStripBytes = 0;
    TaskItem* m_pTask = nullptr;
    CGlobalParam* m_pParam = nullptr;
    CLoadData* m_pLoader = nullptr;
    int m_nWhiteShiftRows = 0;
    int m_nUsedWidth = 0;
    int m_nInterlace = 0;
    int m_nHeadNozzles = 0;
    int m_nStepRows = 0;
    int m_bStrip = 0;
    int m_nStripPos = 0;
    int m_nStripTrueBytes = 0;
    int m_nStripBytes = 0;
    int m_nNozzleRows = 0;
    int m_nVerOffsetRows = 0;
    int m_nBandRows = 0;
    int m_nRowBytes = 0;
    unsigned char** m_ppRows = nullptr;
    int m_nLastRow = -1;
    unsigned char** m_ppRowsSecond = nullptr;
    unsigned char** m_ppRowsThird = nullptr;
    int m_nWindowFirstBit = 0;
    int m_nWindowLastBit = 0;
    int m_nSpreadBytes = 0;
    int m_nLeftCaliBytes = 0;
    int m_nRightCaliBytes = 0;
    int m_nImageStart = 0;
    int m_nLeftStripBit = -1;
    int m_nRightStripBit = -1;
    int m_nWindowBits = 0;
    int m_nFeedRows = 0;
    double m_dResX = 0.0;
    double m_dResY = 0.0;
    double m_dCaliResX = 0.0;
    double m_dCaliResY = 0.0;
    double m_dStepMicro = 0.0;
    int m_nStepDots = 0;
    double m_dMmPerPulseX = 0.0;
    double m_dMmPerPulseY = 0.0;
    double m_dMmPerPulseZ = 0.0;
    double m_dMmPerPulseS = 0.0;
    double m_dPulseCarry = 0.0;
    std::vector<int> m_pLastStart;  // per group, -1 = none
    int m_nBandSpan = 0;
    unsigned char m_BitMask[8] = {128, 64, 32, 16, 8, 4, 2, 1};
    double m_dArcExtraMm = 0.0;
    CPrint* m_pJob = nullptr;
    std::vector<HeadRowRecord> m_pHeads;  // per group
    int m_nChannel = 0;
    uint8_t m_bPassBlank = 0;
    int m_nGroups = 0;
    uint8_t m_bBidirectional = 0;
    uint8_t m_nDirection = 1;
    uint8_t m_bJobFlag = 0;
    int m_nPass = 0;
    int m_bIgnoreBlank = 0;
    int m_nLeftBlank = 0;
    int m_nRightBlank = 0;
    uint8_t m_bNextBlank = 0;
    uint8_t m_bExtraSpan = 0;
    std::vector<unsigned char> m_pFirstAfterBlank;  // per group
    int m_nExtraSpan = 0;
    int m_nPrintColumns = 0;
    int m_nMaxLevel = 0;
    int m_nBitsPerPixel = 1;
    int m_bBlankChannel = 0;
    int m_nFillFirstRow = -1;
    int m_nFillLastRow = -1;
    double m_dArcShift = 0.0;
    std::vector<int> m_FeatherStartA, m_FeatherEndA;
    std::vector<int> m_FeatherStartB, m_FeatherEndB;
    std::vector<int> m_FeatherStartC, m_FeatherEndC;
    std::vector<int> m_FeatherStartD, m_FeatherEndD;
    int m_nOverlapRows = 0;
    std::string m_strHeadModel;
    int m_bFourWhiteLayout = 0;
    int m_nThird[3] = {0, 0, 0};
    int m_nFifth[5] = {0, 0, 0, 0, 0};
    int m_nColumnNozzles = 0;
    int m_nLevels = 1;
    int m_nLevelRows = 0;
    int m_nLevelGroups = 0;

private:
    // Steps of Init.
    void InitResolutions();
    void InitLineBytes();
    void InitSpread();
    void InitRowsAndStrips();
    void InitCaliMargins();
    void InitStripPositions();
    void InitWhiteShiftRows();
    void InitVerOffsetRows();
    // The white heads' rows against the colours' (WhiteHeadVerPos at this
    // job's Y resolution).
    int WhiteHeadRows() const;
    void InitColumnQuantities();
    void AllocateRows();
    void BuildHeadRecords();

    // Margin M of the row layout.
    int Margin() const { return m_nSpreadBytes + m_nLeftCaliBytes + m_nRightCaliBytes; }
    // Horizontal calibration table of the task's resolution and speed, or -1.
    int HoriTableIndex(bool clampInterleave) const;
    friend struct HeadRowRecord;
    // Steps of PrepareBand.
    void RotateRows(int feedRows, int removedNozzles, int* firstNewRow);
    void RotateSet(unsigned char** set, int from, int to, int feedRows);
    int ComposeRows(int firstRow, int feedRows, int loadedLines);
    void UpdateBlankWindow();
    void UpdateCurrentRanges();
    // The feed of a step through one pair of correction tables.
    int FeedPulses(int rows, bool roller);
    // The white-style variants of the feather row operations.
    int FeatherRowsForStyle(int mode, int count, bool restore);

    // Zone tests' white-row shift of a boundary set (0 without white rows).
    int RowModeShift(int remainder) const;
    void AddFeatherZone(int z, int w);

    // Drawing helpers: whether an absolute bit of a row may be drawn, and
    // the setting of one.
    // A line on band row r as it stands (the lead already counted).
    void LineOnRow(int r, int xFirst, int xLast);
    bool IsDrawableBit(long bit) const;
    void SetDrawBit(int row, long bit);
    // The absolute bit of pattern column x in a row.
    long DrawBitOf(long x) const { return x + m_nDrawShiftBits + 8L * m_nImageStart; }
    // Notes the image columns of the dots of a block row placed at x.
    void NoteBlockColumns(int x, const unsigned char* src, int bytes);
    // Notes dots asked of nozzle n of group g, which has no band row: with
    // this channel and, when the head has the nozzle, the row it would take.
    void NoteOffNozzle(int g, int n, long dots);
    // Notes a block row asked of nozzle n of group g, which has no band row.
    void NoteOffNozzleRow(int g, int n, int x, const unsigned char* src, int bytes);

    DrawExtent m_drawExtent;
    std::vector<PlacedGlyph>* m_pGlyphLog = nullptr;
    void LogGlyph(long firstByte, const unsigned char* block, int bytesPerRow,
                  std::vector<int> rows);
    int m_nDrawShiftBits = 0;
    int m_nLeadRows = 0;
    // How a block's byte meets the byte under it.
    enum class BlockInk { Replace, Add };
    // The byte of the row that holds column x, where a block placed at x
    // starts (a column left of the row rounds toward zero and is clipped).
    long BlockStartByte(int x) const { return DrawBitOf(x) / 8; }
    // Whether the dot at an absolute bit of a band row holds ink (at two bits
    // a dot, of any level).
    bool IsInkedDot(int row, long bit) const;
    // Whether every dot of a box of that size placed at x (from column x to
    // the end of its last byte, on the head's rows) holds ink, and there is
    // at least one.
    bool BoxOnSolidInk(int g, int x, int nFirst, int bytesPerRow, int rows) const;
    void CopyBlockRow(int row, int x, const unsigned char* src, int bytes,
                      BlockInk ink = BlockInk::Replace);
    // Whether the later nozzles of head group g take earlier band rows, that
    // is print higher up the media (every head of this engine does).
    bool NozzlesRunUp(int g) const;
    // The nozzle that row i of a block of `rows` rows placed at nozzle nFirst
    // lands on: the one rule that makes every glyph stand upright.
    int BlockRowNozzle(int g, int nFirst, int rows, int i) const;
    void BlockToRows(int g, int x, int nFirst, const unsigned char* block, int bytesPerRow, int rows,
                     BlockInk ink);

    RowSet m_rows;
    RowSet m_rowsSecond;
    RowSet m_rowsThird;
};
