#pragma once

// The 48-byte header that begins every RIP job file (".prt", ".prn") and
// every driver job stream, and the one check every reader applies to it.
//
// Twelve little-endian 32-bit signed integers; the raster follows at offset
// 48, row after row, each row holding its planes one after another:
// plane p of row r starts at 48 + (r x planes + p) x bytesPerRow.

#include <array>
#include <cstdint>
#include <string>

struct RipFileHeader {
    static constexpr int kSize = 48;
    static constexpr int kMaxPlanes = 8;

    int32_t reserved0 = 0;    // carried over into derived files
    int32_t xDpi = 0;         // along the carriage
    int32_t yDpi = 0;         // along the media feed
    int32_t bytesPerRow = 0;  // one row of one plane
    int32_t rows = 0;
    int32_t usedWidth = 0;    // dots; the rest of a plane row is padding
    int32_t reserved24 = 0;   // carried over into derived files
    int32_t planes = 0;
    int32_t bitsPerDot = 0;   // 1 or 2; 0 reads as 1
    int32_t reserved36 = 0;
    int32_t reserved40 = 0;
    int32_t reserved44 = 0;

    static RipFileHeader FromBytes(const uint8_t* bytes);
    void ToBytes(uint8_t* bytes) const;

    // Bits per dot as every reader takes it: 0 reads as 1.
    int BitsPerDot() const { return bitsPerDot == 0 ? 1 : bitsPerDot; }
    // Bytes of one row with all its planes.
    int64_t LineBytes() const { return int64_t{planes} * bytesPerRow; }
    // Bytes of the whole raster; -1 when the product does not fit 64 bits.
    int64_t DataBytes() const;
    // Offset of row r (all planes).
    int64_t RowOffset(int64_t r) const { return kSize + r * LineBytes(); }
};

// The file plane of each ink channel: black, cyan, magenta, yellow read
// planes 3, 2, 1, 0; the further channels read their own plane.
inline constexpr std::array<int32_t, 8> kChannelPlaneOrder = {3, 2, 1, 0, 4, 5, 6, 7};

// The plane of channel c, -1 for a channel without one.
int ChannelPlane(int channel);

enum class RipHeaderField {
    None,
    Header,       // fewer than 48 bytes
    BytesPerRow,
    Rows,
    UsedWidth,
    Planes,
    BitsPerDot,
    DataSize,     // planes x rows x bytes per row
};

struct RipHeaderCheck {
    RipHeaderField field = RipHeaderField::None;
    std::string message;  // names the file and the field; empty when sound
    bool Ok() const { return field == RipHeaderField::None; }
};

// The header check every reader applies. headerBytes: how many header bytes
// came. fileSize: the whole file's length, or -1 for a stream whose length is
// not known yet; a file that cannot hold one whole row is refused (the sizes
// are then not the file's).
RipHeaderCheck CheckRipHeader(const RipFileHeader& header, int headerBytes,
                              const std::string& fileName, int64_t fileSize = -1);

// How a file's length compares with its header (for a header that passed
// CheckRipHeader).
enum class RipLength { Complete, Short, Long };
RipLength CompareRipLength(const RipFileHeader& header, int64_t fileSize);

// The preview maker's tolerance: up to 1 MiB shorter or longer than 48 + D.
bool RipLengthWithinTolerance(const RipFileHeader& header, int64_t fileSize);

// The message for a file shorter than its header says.
std::string ShortRipFileMessage(const std::string& fileName, const RipFileHeader& header,
                                int64_t fileSize);
