#pragma once

// One open RIP job file: its header, checked as every reader checks it, and
// reads of its rows that never go past the raster the header describes nor
// past the file's end. Rows the file does not hold read as zero bytes, so a
// short file prints blank rows, never stale or foreign bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/DriverJobReason.h"
#include "engine/load/RipFileHeader.h"

class RipRasterFile {
public:
    RipRasterFile() = default;
    ~RipRasterFile();
    RipRasterFile(const RipRasterFile&) = delete;
    RipRasterFile& operator=(const RipRasterFile&) = delete;
    RipRasterFile(RipRasterFile&& other) noexcept;
    RipRasterFile& operator=(RipRasterFile&& other) noexcept;

    // Opens the file read-only and checks its header. False, with Error()
    // naming the file and the field, when it cannot be read or is refused;
    // a file shorter than its header says opens, with Warning() set.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    const RipFileHeader& Header() const { return m_header; }
    const std::string& Path() const { return m_path; }
    int64_t FileSize() const { return m_fileSize; }
    int64_t LineBytes() const { return m_header.LineBytes(); }
    const std::string& Error() const { return m_error; }
    const std::string& Warning() const { return m_warning; }
    // The header field the last Open refused; None when it opened or could
    // not read the file.
    RipHeaderField RefusedField() const { return m_refusedField; }
    // Why the last Open failed, in words each language can tell (the file's
    // name, then why); empty when it opened.
    const DriverJobReason& Refusal() const { return m_refusal; }

    // Up to n bytes from offset, never past the raster's end or the file's;
    // gives the bytes read.
    size_t ReadAt(int64_t offset, void* dest, size_t n) const;

    // Rows first .. first + count - 1 into dest, one after another. Rows
    // before 0, at or after the header's rows, or missing from the file are
    // zero bytes. Gives the number of those rows the file held.
    int ReadRows(int64_t first, int count, uint8_t* dest) const;
    // The same in reverse order: dest line k holds row last - k.
    int ReadRowsReversed(int64_t last, int count, uint8_t* dest) const;
    // Rows first .. first + count - 1, each cut into pieces of the given
    // sizes (in file order, summing to a row), every piece put where
    // dest(row, piece) says; a null place skips the piece. The rows come in
    // large reads through a buffer that stays in the cache. Pieces of rows
    // the file does not hold become zero bytes. Gives the rows held.
    using PiecePlace = std::function<uint8_t*(int64_t row, int piece)>;
    int ReadRowPieces(int64_t first, int count, const std::vector<int>& pieces,
                      const PiecePlace& dest) const;

private:
    // Rows [first, first + count) clipped to the rows the file holds.
    void ClipRows(int64_t& first, int64_t& count) const;

    int m_fd = -1;
    std::string m_path;
    RipFileHeader m_header;
    int64_t m_fileSize = 0;
    int64_t m_rasterEnd = 0;   // offset after the last raster byte that may be read
    int64_t m_rowsHeld = 0;    // whole rows the file holds
    std::string m_error;
    std::string m_warning;
    RipHeaderField m_refusedField = RipHeaderField::None;
    DriverJobReason m_refusal;
    // The cache-sized buffer of ReadRowPieces, kept from call to call.
    mutable std::vector<uint8_t> m_bounce;
};
