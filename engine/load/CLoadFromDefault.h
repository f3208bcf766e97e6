#pragma once

// The line loader of RIP print files: one file, the member files of a group
// task read one after another, or up to eight files read side by side (the
// white print styles where a second file carries the white layer). It serves
// vertical copies with a blank gap between them, a cut region of the file,
// reverse line order for the separate white-row head arrangement, the skew
// correction of the rear side of double-sided jobs, vertical resampling and
// reading from a job stream.
//
// Every file's header is checked as every reader checks it; rows are read
// in large reads and never past the raster the header describes or the
// file's end: rows a short file lacks are blank (Warning() says so).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/load/CLoadData.h"
#include "engine/load/RipByteStream.h"
#include "engine/load/RipRasterFile.h"

struct TaskItem;

class CLoadFromDefault : public CLoadData {
public:
    // One file.
    CLoadFromDefault(CGlobalParam* store, const std::string& path, int linesPerPass,
                     int ignoreBlank, int startLine, const TaskItem& task);
    // Files read side by side (1 to 8, with the same planes and row width).
    CLoadFromDefault(CGlobalParam* store, const std::vector<std::string>& paths,
                     int linesPerPass, int ignoreBlank, int startLine, const TaskItem& task);
    // The members of a group task, one after another (the group task gives
    // the geometry; each member gives its file and its repeat count).
    CLoadFromDefault(CGlobalParam* store, std::vector<std::unique_ptr<TaskItem>> members,
                     int linesPerPass, int ignoreBlank, int startLine, const TaskItem& group);
    // A loader fed by a job stream (OpenStream reads its header).
    CLoadFromDefault(CGlobalParam* store, RipByteStream* stream);
    ~CLoadFromDefault() override;

    int LoadLinesScaled(int count, int ignored, int divisor) override;
    int LoadLines(int count) override;
    bool ReadBytes(void* buffer, int64_t n) override;
    int LoadLinesFromStream(int count) override;
    bool ReadInterleaved(uint8_t* buffer, int totalLines, int chunkLines,
                         int periodLines) override;
    bool ReadLines(uint8_t* buffer, int count) override;
    int LoadPassLines(int count, int rearSide) override;
    int SkipLines(int count) override;
    bool Seek(int64_t offset, int origin) override;
    void Close() override;
    RipStreamState* GetStreamState() override;
    // Waits (10-ms steps) for the stream's header and sizes the buffers;
    // false when the header is refused or the stream was aborted first.
    bool OpenStream(RipFileHeader* header, const std::string& name, int linesPerPass,
                    int ignoreBlank);

    bool IsOpen() const;
    int CopyNumber() const { return m_nCopyNumber; }
    int GapDone() const { return m_nGapDone; }
    int GapLines() const { return m_nGapLines; }
    // The widest member row the current and the next band touch (groups).
    int GroupRowWidth() const { return m_nGroupRowWidth; }

    // The paths of a band, chosen by LoadLines and LoadPassLines.
    int LoadLinesPlain(int count, bool limitToCut);
    int LoadLinesCopies(int count);
    int LoadLinesReverse(int count);
    int LoadLinesGroup(int count);
    int LoadLinesRotated(int count, int shift);
    // Moves the rear side's skew towards the store's correction and loads.
    int LoadLinesRearSide(int count);
    void ClearCutFields();

    // ---- members (the base holds the geometry and the cut region) ----------
    double m_scaleCarry = 0.0;
    RipFileHeader m_headerCopy;
    bool m_bHasCopies = false;
    int m_nCopies = 1;
    int m_nCopyNumber = 1;
    int m_nGapLines = 0;
    int m_nGapDone = 0;
    int m_nTaskRows = 0;

private:
    // One stretch of a band: rows of the file in order or reversed, or blank.
    struct LineRun {
        int dest = 0;        // first band line
        int64_t row = 0;     // first file row (reversed: the row of dest)
        int count = 0;
        enum Kind { Rows, Reversed, Blank } kind = Rows;
    };
    // One group entry: a member file, once per repetition.
    struct GroupEntry {
        std::string path;
        int bytesPerRow = 0;
        int planes = 0;
        int rows = 0;
        int rowsLeft = 0;
        RipRasterFile* file = nullptr;
    };

    void InitCommon(int linesPerPass, int ignoreBlank, const TaskItem& task);
    void PlaceStart(int startLine, const TaskItem& task);
    bool TakeGeometry(const RipFileHeader& header);
    bool CanLoad(int count) const;
    bool ReversedRows() const;
    int StartLine() const;
    int64_t RegionFirst() const;
    int64_t RegionLast() const;

    // Plans a band of copies with gaps, forwards or reversed.
    int PlanSequence(int count, bool reverse);
    // Fills every file's current buffer from the planned runs, zeroes what
    // the buffer held beyond them, scans file 0's band and switches buffers.
    void RunPlan(int bandLines);
    void FinishBand(int bandLines);
    // Ends a band whose margins RunPlan scanned while reading.
    void CloseBand(int bandLines);
    static constexpr size_t kScanPieceBytes = 256 * 1024;
    RipRasterFile& FileAt(int index);
    int FileCount() const { return m_nSideFileCount > 0 ? m_nSideFileCount : 1; }

    void OpenGroup(std::vector<std::unique_ptr<TaskItem>>& members);
    void PlaceGroupStart(int startLine);
    void ReadGroupRows(const GroupEntry& entry, int64_t first, int count, uint8_t* dest);
    void RecordGroupWidth(int bandLines);

    // The rear side's skewed band: strips of a row go to band lines moved
    // by their strip's move.
    struct SkewLayout {
        int64_t first = 0;  // the band's first file row
        int lines = 0;      // band lines
        int sign = 1;       // 1: strips take earlier rows, -1: later ones
        int strips = 1;
        int stripBytes = 0;
        int lastStripBytes = 0;
        std::array<int, 16> moves{};
    };
    // Reads file rows [start, start + total) for a skewed band, taking the
    // ones held from the band before, and holds the last `keep` of them.
    void ReadSkewRows(const SkewLayout& layout, int64_t start, int total, int keep);
    // Puts count whole file rows from row on into the band.
    void PlaceSkewRows(const SkewLayout& layout, int64_t row, int count, const uint8_t* data);
    static constexpr int64_t kSkewBatchBytes = 256 * 1024;

    RipRasterFile m_file;
    std::array<RipRasterFile, kMaxSideFiles> m_sideFiles;
    // The whole file rows the last skewed band read last (they start the
    // next band's rows): rows [m_skewFirst, m_skewFirst + m_skewCount).
    std::vector<uint8_t> m_skewHeld;
    std::vector<uint8_t> m_skewNext;
    std::vector<uint8_t> m_skewBatch;
    int64_t m_skewFirst = 0;
    int m_skewCount = 0;
    std::vector<LineRun> m_runs;
    std::vector<uint8_t> m_temp;
    int64_t m_filePos = 0;          // position of the raw reads
    bool m_bCopiesAbsolute = false; // the copies path made currentLine a file row
    bool m_bSequenceDone = false;   // the last copy has been delivered

    // Group members.
    std::vector<std::unique_ptr<TaskItem>> m_members;
    std::vector<std::unique_ptr<RipRasterFile>> m_memberFiles;
    std::vector<GroupEntry> m_groupEntries;
    int m_nCurrentEntry = 0;
    int m_nEntryLine = 0;           // rows of the current entry delivered
    bool m_bGroup = false;
    bool m_bGroupOpen = false;
    int m_nGroupRowWidth = 0;
    bool m_bGroupLookAhead = false;

    // Stream.
    RipStreamState m_stream;
};
