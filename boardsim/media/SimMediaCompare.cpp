#include "boardsim/media/SimMediaCompare.h"

#include <algorithm>
#include <fstream>

#include "engine/load/RipFileHeader.h"

namespace boardsim {

bool SimMediaComparison::Equal() const {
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
    const int last = rows < 0 ? h.rows : std::min(rows, h.rows);
    const std::size_t lineBytes = static_cast<std::size_t>(h.planes) * h.bytesPerRow;
    std::vector<uint8_t> line(lineBytes);
    result.channels.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int c = 0; c < count; ++c) result.channels[static_cast<std::size_t>(c)].channel = c;
    for (int y = 0; y < last; ++y) {
        if (!in.read(reinterpret_cast<char*>(line.data()), static_cast<std::streamsize>(lineBytes)))
            std::fill(line.begin(), line.end(), 0);
        for (int c = 0; c < count; ++c) {
            SimChannelDifference& d = result.channels[static_cast<std::size_t>(c)];
            const int plane = ChannelPlane(c);
            const uint8_t* file =
                plane >= 0 && plane < h.planes ? line.data() + static_cast<std::size_t>(plane) * h.bytesPerRow : nullptr;
            const uint8_t* media = image.Row(c, y);
            for (int b = 0; b < h.bytesPerRow; ++b) {
                const uint8_t f = file != nullptr ? file[b] : 0;
                const uint8_t m = media[b];
                result.fileDots += __builtin_popcount(f);
                result.mediaDots += __builtin_popcount(m);
                if (f == m) continue;
                d.missing += __builtin_popcount(static_cast<unsigned>(f & ~m));
                d.extra += __builtin_popcount(static_cast<unsigned>(m & ~f));
                if (d.firstRow < 0) {
                    d.firstRow = y;
                    d.firstColumn = 8 * b + __builtin_clz(static_cast<unsigned>(f ^ m)) - 24;
                }
            }
        }
    }
    return result;
}

}  // namespace boardsim
