#pragma once

// The document's record of the RIP file it opened last, as the preview maker
// fills it.

#include <string>

struct RipPreviewInfo {
    int planes = 0;
    int usedWidth = 0;      // the header's value
    int rows = 0;
    int bytesPerRow = 0;    // one row of one plane
    int xDpi = 0;
    int yDpi = 0;
    int bitsPerDot = 1;     // at least 1
    int reserved = 0;       // set to 0
    std::string previewPath;
    std::string thumbnailName;  // the preview path less its extension, "tn.bmp"; no such file is made
    std::string ripPath;
};
