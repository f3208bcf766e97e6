#pragma once

// Writes RIP job files with known pixels for the loader's tests: byte b of
// plane p of row r of file f is Pixel(f, r, p, b), never 0, so a blank line
// and a line of another row or file are told apart.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/load/RipFileHeader.h"

struct RipShape {
    int planes = 4;
    int bytesPerRow = 6;
    int rows = 20;
    int bitsPerDot = 1;
    int usedWidth = -1;  // -1: the whole row
    int xDpi = 360;
    int yDpi = 254;
    int fileId = 0;
    int64_t keepBytes = -1;   // cut the file to this many bytes
    int64_t extraBytes = 0;   // bytes of 0xEE after the raster

    RipFileHeader Header() const {
        RipFileHeader h;
        h.xDpi = xDpi;
        h.yDpi = yDpi;
        h.bytesPerRow = bytesPerRow;
        h.rows = rows;
        h.usedWidth = usedWidth < 0 ? bytesPerRow * 8 / std::max(bitsPerDot, 1) : usedWidth;
        h.planes = planes;
        h.bitsPerDot = bitsPerDot;
        h.reserved0 = 0x1234;
        return h;
    }
};

inline uint8_t Pixel(int file, int64_t row, int plane, int byte) {
    return static_cast<uint8_t>((row * 7 + plane * 61 + byte * 13 + file * 101) % 255 + 1);
}

inline std::vector<uint8_t> RipBytes(const RipShape& shape, const RipFileHeader& header) {
    std::vector<uint8_t> bytes(RipFileHeader::kSize);
    header.ToBytes(bytes.data());
    for (int r = 0; r < shape.rows; ++r) {
        for (int p = 0; p < shape.planes; ++p) {
            for (int b = 0; b < shape.bytesPerRow; ++b) bytes.push_back(Pixel(shape.fileId, r, p, b));
        }
    }
    bytes.insert(bytes.end(), static_cast<size_t>(shape.extraBytes), 0xEE);
    if (shape.keepBytes >= 0) bytes.resize(static_cast<size_t>(shape.keepBytes));
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string WriteRip(const std::string& path, const RipShape& shape) {
    WriteBytes(path, RipBytes(shape, shape.Header()));
    return path;
}

inline std::string WriteRip(const std::string& path, const RipShape& shape, const RipFileHeader& header) {
    WriteBytes(path, RipBytes(shape, header));
    return path;
}
