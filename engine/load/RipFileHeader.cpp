/*
 * Converts the 48-byte RIP header to and from its fields, judges whether the values can be used,
 * and compares the file's length with what they call for. FromBytes takes any values as they come,
 * so CheckRipHeader has to pass before the length functions are used: they rely on a positive row
 * size and a product that fits. Reading and writing go through the same field table, which keeps
 * the two in step.
 */
#include "engine/load/RipFileHeader.h"

#include <cinttypes>
#include <cstdio>

namespace {

// The header's fields in file order, four bytes each.
constexpr int32_t RipFileHeader::*kFields[] = {
    &RipFileHeader::reserved0,  &RipFileHeader::xDpi,       &RipFileHeader::yDpi,
    &RipFileHeader::bytesPerRow, &RipFileHeader::rows,      &RipFileHeader::usedWidth,
    &RipFileHeader::reserved24, &RipFileHeader::planes,     &RipFileHeader::bitsPerDot,
    &RipFileHeader::reserved36, &RipFileHeader::reserved40, &RipFileHeader::reserved44,
};
static_assert(sizeof(kFields) / sizeof(kFields[0]) * 4 == RipFileHeader::kSize);

constexpr int64_t kLengthTolerance = 1 << 20;

// Each format takes the file name, then one or two 64-bit numbers; a format that uses one simply
// ignores b. The 32-bit fields widen to match PRId64. Text beyond 511 characters is cut off.
std::string Format(const char* format, const std::string& fileName, int64_t a, int64_t b = 0) {
    char text[512];
    std::snprintf(text, sizeof text, format, fileName.c_str(), a, b);
    return text;
}

RipHeaderCheck Refuse(RipHeaderField field, std::string message) {
    return RipHeaderCheck{field, std::move(message)};
}

}  // namespace

// Needs 48 readable bytes. Values are built byte by byte, so the result does not depend on the
// machine's byte order: 2C 01 00 00 gives 300.
RipFileHeader RipFileHeader::FromBytes(const uint8_t* bytes) {
    RipFileHeader header;
    for (int i = 0; i < kSize / 4; ++i) {
        const uint8_t* b = bytes + 4 * i;
        const uint32_t v = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                           uint32_t{b[3]} << 24;
        header.*kFields[i] = static_cast<int32_t>(v);
    }
    return header;
}

// The exact inverse of FromBytes, reserved fields included, so a header read and written back is
// unchanged.
void RipFileHeader::ToBytes(uint8_t* bytes) const {
    for (int i = 0; i < kSize / 4; ++i) {
        const auto v = static_cast<uint32_t>(this->*kFields[i]);
        for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
}

int64_t RipFileHeader::DataBytes() const {
    int64_t line = 0;
    int64_t all = 0;
    // Multiplies in two checked steps and leaves room for the header, so callers can add kSize to
    // the result without overflow. Signs are not examined here; CheckRipHeader rules out negative
    // factors first.
    if (__builtin_mul_overflow(int64_t{planes}, int64_t{bytesPerRow}, &line) ||
        __builtin_mul_overflow(line, int64_t{rows}, &all) || all > INT64_MAX - kSize) {
        return -1;
    }
    return all;
}

int ChannelPlane(int channel) {
    if (channel < 0 || channel >= static_cast<int>(kChannelPlaneOrder.size())) return -1;
    return kChannelPlaneOrder[static_cast<size_t>(channel)];
}

// Reports the first failure only, and the order matters: a short header is refused before its
// fields are looked at, and the signs are settled before the sizes are multiplied.
RipHeaderCheck CheckRipHeader(const RipFileHeader& h, int headerBytes,
                              const std::string& fileName, int64_t fileSize) {
    if (headerBytes < RipFileHeader::kSize) {
        return Refuse(RipHeaderField::Header,
                      Format("RIP file \"%s\": header has %" PRId64 " of 48 bytes", fileName,
                             headerBytes));
    }
    if (h.planes < 1 || h.planes > RipFileHeader::kMaxPlanes) {
        return Refuse(RipHeaderField::Planes,
                      Format("RIP file \"%s\": planes %" PRId64 " outside 1-8", fileName,
                             h.planes));
    }
    if (h.bitsPerDot < 0 || h.bitsPerDot > 2) {
        return Refuse(RipHeaderField::BitsPerDot,
                      Format("RIP file \"%s\": bits per dot %" PRId64 " is not 1 or 2", fileName,
                             h.bitsPerDot));
    }
    if (h.bytesPerRow <= 0) {
        return Refuse(RipHeaderField::BytesPerRow,
                      Format("RIP file \"%s\": bytes per row and plane %" PRId64
                             " is not above 0",
                             fileName, h.bytesPerRow));
    }
    if (h.rows <= 0) {
        return Refuse(RipHeaderField::Rows,
                      Format("RIP file \"%s\": rows %" PRId64 " is not above 0", fileName,
                             h.rows));
    }
    if (h.usedWidth < 0) {
        return Refuse(RipHeaderField::UsedWidth,
                      Format("RIP file \"%s\": used width %" PRId64 " is below 0", fileName,
                             h.usedWidth));
    }
    // Planes, bytes per row and rows are all positive by now, so a negative result can only mean
    // overflow.
    if (h.DataBytes() < 0) {
        return Refuse(RipHeaderField::DataSize,
                      Format("RIP file \"%s\": planes x rows x bytes per row (%" PRId64
                             " x ...) does not fit 64 bits",
                             fileName, h.planes));
    }
    // Four planes of 1000 bytes need 4000 raster bytes, so a 4047-byte file is refused and a
    // 4048-byte file passes even if more rows are declared. Missing later rows are left to
    // CompareRipLength.
    if (fileSize >= 0 && fileSize - RipFileHeader::kSize < h.LineBytes()) {
        return Refuse(RipHeaderField::BytesPerRow,
                      Format("RIP file \"%s\": bytes per row and plane give rows of %" PRId64
                             " bytes, more than the file's %" PRId64 " raster bytes",
                             fileName, h.LineBytes(),
                             fileSize > RipFileHeader::kSize ? fileSize - RipFileHeader::kSize
                                                             : 0));
    }
    return {};
}

RipLength CompareRipLength(const RipFileHeader& header, int64_t fileSize) {
    const int64_t complete = RipFileHeader::kSize + header.DataBytes();
    if (fileSize < complete) return RipLength::Short;
    return fileSize > complete ? RipLength::Long : RipLength::Complete;
}

bool RipLengthWithinTolerance(const RipFileHeader& header, int64_t fileSize) {
    const int64_t complete = RipFileHeader::kSize + header.DataBytes();
    // For a small raster the lower bound would fall below zero, so it stops at 0; both bounds are
    // inclusive.
    int64_t lowest = complete - kLengthTolerance;
    if (lowest < 0) lowest = 0;
    return fileSize >= lowest && fileSize <= complete + kLengthTolerance;
}

std::string ShortRipFileMessage(const std::string& fileName, const RipFileHeader& header,
                                int64_t fileSize) {
    const int64_t raster = fileSize > RipFileHeader::kSize ? fileSize - RipFileHeader::kSize : 0;
    // Rows count from 0 and an incomplete row counts as missing: 10000 raster bytes at 4000 per
    // row give 2, the first row not fully held. The header must have passed the check, or this
    // could divide by zero.
    return Format("RIP file \"%s\": rows %" PRId64 " need more bytes than the file holds; "
                  "rows from %" PRId64 " on print blank",
                  fileName, header.rows, raster / header.LineBytes());
}
