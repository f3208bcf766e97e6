#pragma once

// The line loader of a driver job: its rows come, while the job prints, out
// of the job ring buffer that the driver-job intake fills on the user-
// interface thread. It reads the job's header from the stream, then the
// rows of each printing step into one of its two line buffers while the
// band set-up composes the rows of the step before into the head rows.
//
// The file-based operations of the loader interface never apply (a driver
// job has no file) and read nothing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/DriverJobReason.h"
#include "engine/load/CLoadData.h"
#include "engine/load/RipByteStream.h"
#include "jobs/JobRingBuffer.h"

class CRipLoadFromDefault : public CLoadData {
public:
    static constexpr int kRingCapacity = JobRingBuffer::kDriverJobCapacity;
    // The longest a line buffer may be: a header asking for more is refused.
    static constexpr int64_t kMaxBufferBytes = int64_t{1} << 30;

    // abortFlag: the driver job's own cancel flag (DriverJobState).
    CRipLoadFromDefault(CGlobalParam* store, const std::atomic<int>* abortFlag);
    ~CRipLoadFromDefault() override;

    int LoadLinesScaled(int, int, int) override { return 0; }
    int LoadLines(int) override { return 0; }
    bool ReadBytes(void*, int64_t) override { return false; }
    int LoadLinesFromStream(int count) override;
    bool ReadInterleaved(uint8_t*, int, int, int) override { return false; }
    bool ReadLines(uint8_t*, int) override { return false; }
    int LoadPassLines(int, int) override { return 0; }
    int SkipLines(int) override { return 0; }
    int ComposeHeadRows(uint8_t**, int, int, int, int, int, const int*, int, int, int,
                        bool) override {
        return 0;
    }
    // Each row repeats times along the destination row, gap bytes apart.
    int ComposeHeadRowsAlt(uint8_t** rows, int firstRow, int count, int byteOffset, int channel,
                           int repeats, int gap, int whiteRows, int mirror, int fileIndex = 0,
                           bool forceWhite = false) override;
    int ComposeHeadRowsSimple(uint8_t** rows, int firstRow, int count, int byteOffset,
                              int channel, int whiteRows, int mirror, int fileIndex = 0,
                              bool forceWhite = false) override;
    bool Seek(int64_t, int) override { return false; }
    void Close() override;
    RipStreamState* GetStreamState() override { return &m_stream; }

    // Waits (10-ms polls) for the job's 48-byte header, checks it and sizes
    // the line buffers for rows + 25 rows. False when the job was cancelled
    // first or the header is refused (Reason() says why, Error() in the
    // queue's words).
    bool OpenStream(RipFileHeader* header, const std::string& path, int rows, int ignoreBlank,
                    int unused = 0);

    JobRingBuffer& Ring() { return m_ring; }
    // Tells the reader that no more data will come (the plug-in ended the
    // job): once the ring is empty, the waits for the header and for rows
    // give up (missing rows are blank). Without it only a cancel ends them.
    void SetDataEnded(std::function<bool()> ended) { m_dataEnded = std::move(ended); }
    int64_t RemainingBytes() const { return m_nRemaining; }
    // The job's whole rows that have come so far.
    int RowsArrived() const;

    // The white fill byte of a row: a random choice among the bytes of the
    // ink thickness.
    static uint8_t WhiteFillByte(int thickness);

private:
    bool Aborted() const { return m_pAbort != nullptr && m_pAbort->load() != 0; }
    // No byte is in the ring and none will come.
    bool Drained() const { return m_dataEnded && m_ring.IsEmpty() && m_dataEnded() && m_ring.IsEmpty(); }
    bool IsWhiteChannel(int channel) const;
    bool MirrorsColour(int mirror) const;
    // Copies plane `plane` of count rows, `repeats` times gap bytes apart.
    void CopyPlane(uint8_t** rows, int firstRow, int count, int byteOffset, int plane, int repeats,
                   int gap, bool mirrored);
    void FillWhite(uint8_t** rows, int firstRow, int count, int byteOffset, int repeats, int gap,
                   int whiteRows);
    int Compose(uint8_t** rows, int firstRow, int count, int byteOffset, int channel, int repeats,
                int gap, int whiteRows, int mirror);

    const std::atomic<int>* m_pAbort;
    std::function<bool()> m_dataEnded;
    std::string m_path;
    JobRingBuffer m_ring;
    RipStreamState m_stream;
    int m_nCapacity = kRingCapacity;
    int64_t m_nRemaining = 0;
};

// The row mirrored left to right: byte k of destination is byte
// length - 1 - k of source with its bits reversed.
void MirrorRowBits(const uint8_t* source, uint8_t* destination, int length);
