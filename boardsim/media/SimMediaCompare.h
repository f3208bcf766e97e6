#pragma once

// The rebuilt media against a RIP file: channel c against the file plane
// the loader gives it (black, cyan, magenta, yellow read planes 3, 2, 1, 0),
// dot for dot over the first rows asked for. Dots on the media outside the
// raster count as differences.

#include <cstdint>
#include <string>
#include <vector>

#include "boardsim/media/SimMediaImage.h"

namespace boardsim {

struct SimChannelDifference {
    int channel = 0;
    int64_t missing = 0;  // in the file, not on the media
    int64_t extra = 0;    // on the media, not in the file
    int firstRow = -1;    // of the first difference
    int firstColumn = -1;
};

struct SimMediaComparison {
    bool opened = false;
    std::string error;
    std::vector<SimChannelDifference> channels;  // one per compared channel
    int64_t outside = 0;
    int64_t fileDots = 0;
    int64_t mediaDots = 0;

    bool Equal() const;
    // "equal" or one line per channel that differs.
    std::string Text() const;
};

class SimMediaCompare {
public:
    // Compares channels 0 .. channels - 1 (-1: the image's colour channels
    // as given) over the first `rows` rows (-1 all).
    static SimMediaComparison WithFile(const SimMediaImage& image, const std::string& path,
                                       int channels, int rows = -1);
};

}  // namespace boardsim
