/*
 * Compares a rebuilt media image with the raster of a RIP file, dot by dot. WithFile checks that
 * both have the same shape, then reads the file one raster row at a time and gives each channel's
 * plane to CompareRow, which adds to the dot totals and that channel's differences. Equal and Text
 * only interpret the filled result, so they are meant to be called afterwards.
 */
#include "boardsim/media/SimMediaCompare.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "boardsim/media/SimBitCount.h"
#include "engine/load/RipFileHeader.h"

namespace boardsim {

namespace {

// The first differing column of two rows' bytes from byte `from` on, most
// significant bit first.
int FirstDifference(const uint8_t* file, const uint8_t* media, std::size_t from, std::size_t size) {
    // The XOR leaves the differing bits, and it is not zero here, as __builtin_clz requires. The
    // count is for 32 bits, so 24 is taken off for a byte: a difference of 0x10 in byte 1 gives 8
    // + 27 - 24 = column 11.
    for (std::size_t b = from; b < size; ++b)
        if (file[b] != media[b])
            return static_cast<int>(8 * b) + __builtin_clz(static_cast<unsigned>(file[b] ^ media[b])) - 24;
    return -1;
}

// Missing dots are in the file only, extra dots in the media only: file 1100 against media 0110
// adds one of each.
void AddDifference(uint64_t file, uint64_t media, SimChannelDifference* d) {
    d->missing += BitsSet(file & ~media);
    d->extra += BitsSet(media & ~file);
}

// One channel's row of the file against the media's, a word at a time: rows
// are mostly blank or equal.
void CompareRow(const uint8_t* file, const uint8_t* media, std::size_t size, int y, SimChannelDifference* d,
                SimMediaComparison* result) {
    // Dots are counted before the early return, so that equal rows are in the totals too.
    result->fileDots += CountBits(file, size);
    result->mediaDots += CountBits(media, size);
    if (std::memcmp(file, media, size) == 0) return;
    // A negative firstRow means no difference so far. Rows come in rising order, so the first one
    // recorded is the topmost.
    if (d->firstRow < 0) {
        d->firstRow = y;
        d->firstColumn = FirstDifference(file, media, 0, size);
    }
    std::size_t b = 0;
    // A row of 20 bytes is compared as two words, then bytes 16 to 19 singly.
    for (; b + sizeof(uint64_t) <= size; b += sizeof(uint64_t)) {
        uint64_t f = 0, m = 0;
        std::memcpy(&f, file + b, sizeof f);
        std::memcpy(&m, media + b, sizeof m);
        if (f != m) AddDifference(f, m, d);
    }
    for (; b < size; ++b) AddDifference(file[b], media[b], d);
}

}  // namespace

bool SimMediaComparison::Equal() const {
    // A dot outside the raster makes the result unequal even when every compared row matches.
    if (!opened || outside != 0) return false;
    for (const SimChannelDifference& d : channels)
        if (d.missing != 0 || d.extra != 0) return false;
    return true;
}

std::string SimMediaComparison::Text() const {
    if (!opened) return "cannot compare: " + error;
    if (Equal()) return "equal (" + std::to_string(fileDots) + " dots)";
    std::string text;
    for (const SimChannelDifference& d : channels) {
        if (d.missing == 0 && d.extra == 0) continue;
        text += "channel " + std::to_string(d.channel) + ": " + std::to_string(d.missing) +
                " missing, " + std::to_string(d.extra) + " extra, first at row " +
                std::to_string(d.firstRow) + " column " + std::to_string(d.firstColumn) + "\n";
    }
    if (outside != 0) text += std::to_string(outside) + " dots outside the raster\n";
    return text;
}

SimMediaComparison SimMediaCompare::WithFile(const SimMediaImage& image, const std::string& path,
                                             int channels, int rows) {
    SimMediaComparison result;
    std::ifstream in(path, std::ios::binary);
    uint8_t head[RipFileHeader::kSize] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        result.error = "no RIP file header in " + path;
        return result;
    }
    const RipFileHeader h = RipFileHeader::FromBytes(head);
    const SimJobShape& shape = image.Shape();
    if (h.bytesPerRow != shape.bytesPerRow || h.planes <= 0 || h.rows != shape.rows) {
        result.error = "the file's raster is not the printed job's";
        return result;
    }
    result.opened = true;
    result.outside = image.Outside();
    const int count = std::min(channels, image.Channels());
    // A negative `rows` means the whole file; a larger count than the file has is cut to it.
    const int last = rows < 0 ? h.rows : std::min(rows, h.rows);
    // Each raster row holds its planes one after another: with 4 planes of 100 bytes a line is 400
    // bytes, and plane 2 starts at byte 200.
    const std::size_t lineBytes = static_cast<std::size_t>(h.planes) * h.bytesPerRow;
    std::vector<uint8_t> line(lineBytes);
    result.channels.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int c = 0; c < count; ++c) result.channels[static_cast<std::size_t>(c)].channel = c;
    const auto rowBytes = static_cast<std::size_t>(h.bytesPerRow);
    const std::vector<uint8_t> blank(rowBytes, 0);
    for (int y = 0; y < last; ++y) {
        // A row that cannot be read in full counts as blank, and so do those after it, because the
        // stream stays failed.
        if (!in.read(reinterpret_cast<char*>(line.data()), static_cast<std::streamsize>(lineBytes)))
            std::fill(line.begin(), line.end(), 0);
        for (int c = 0; c < count; ++c) {
            // A plane the file lacks is blank.
            const int plane = ChannelPlane(c);
            const uint8_t* file = plane >= 0 && plane < h.planes
                                      ? line.data() + static_cast<std::size_t>(plane) * rowBytes
                                      : blank.data();
            CompareRow(file, image.Row(c, y), rowBytes, y, &result.channels[static_cast<std::size_t>(c)],
                       &result);
        }
    }
    return result;
}

}  // namespace boardsim
